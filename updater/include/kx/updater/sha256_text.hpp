// SHA-256 digests written as text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kx {

using Sha256Digest = std::array<std::uint8_t, 32>;

// Reads a digest from its text: the first run of non-white-space characters after trimming
// (so a digest file's "<hex>  name" line gives its hex), ASCII lower-cased, one leading
// "sha256:" removed, then exactly 64 hexadecimal digits. Nothing otherwise.
std::optional<Sha256Digest> parse_sha256_text(std::string_view text);

}  // namespace kx
