// Certificates in PEM text turned into a store the system's chain builder can use.
#pragma once

#include <windows.h>
#include <wincrypt.h>

#include <string_view>

namespace kx::platform::detail {

// An in-memory store with every "BEGIN CERTIFICATE" block of the text that decodes; nullptr
// when no store can be opened or no certificate decodes. The caller keeps it for the process.
HCERTSTORE store_from_pem(std::string_view pem);

}  // namespace kx::platform::detail
