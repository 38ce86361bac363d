// SHA-256 from the system's own cryptography (OpenSSL's libcrypto on Linux, CNG on Windows).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kx::platform {

// The SHA-256 digest of the bytes; none only when the system's cryptography fails to run.
std::optional<std::array<std::uint8_t, 32>> sha256(std::string_view bytes);

}  // namespace kx::platform
