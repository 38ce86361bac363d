// Which servers a transfer trusts and where it connects. The program's own build trusts only
// its built-in root certificates and connects to the address's host; test programs link a
// replacement of configure_server_trust that points the transfer at a local server.
#pragma once

#include <curl/curl.h>

namespace kx::platform::detail {

// Sets the trusted roots (and, in test programs only, the local endpoint) on a transfer.
// False when the library refuses them.
bool configure_server_trust(CURL* curl);

}  // namespace kx::platform::detail
