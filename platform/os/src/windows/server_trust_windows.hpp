// Which servers a transfer trusts and where it connects. The program's own build trusts only
// its built-in root certificates and connects to the address's host; test programs link a
// replacement of both functions that points the transfer at a local server.
#pragma once

#include <windows.h>
#include <wincrypt.h>

#include <string>

#include "kx/platform/url.hpp"

namespace kx::platform::detail {

struct Endpoint {
    std::wstring host;
    unsigned short port = 0;
};

// Where a request for url connects.
Endpoint connection_endpoint(const Url& url);

// The store of the only root certificates a server's chain may end in; nullptr when it cannot
// be built (every transfer then fails). Built once, kept for the process.
HCERTSTORE trusted_roots();

}  // namespace kx::platform::detail
