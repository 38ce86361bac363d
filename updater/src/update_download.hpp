// Fetching the release archive into memory and checking it before anything looks inside.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "kx/updater/update_slots.hpp"

namespace kx {

// The longest a whole download may take, however steadily a server trickles its bytes.
inline constexpr std::chrono::milliseconds UPDATE_DOWNLOAD_DEADLINE = std::chrono::minutes(10);

// A Content-Length value read as an unsigned 64-bit decimal number (ASCII digits after an
// optional "+"); none for an empty value, other characters, a lone sign or an overflow.
std::optional<std::uint64_t> read_content_length(std::string_view value);

// The archive at info.zip_url, only when every check passed: the address and the final address
// after redirects are allowed update addresses, the digest text reads as a SHA-256 digest (an
// empty one fails before any request), the status is below 400, the announced and the actual
// length stay within MAX_UPDATE_BYTES (never more than one byte beyond it is read), the whole
// transfer ends within deadline, and the body's SHA-256 equals the digest. Otherwise the
// reason, in Turkish, with the HTTP client's own text where the transfer failed, and
// OUT_OF_MEMORY when the body could not be held.
std::expected<std::string, std::string> download_verified_archive(
    const UpdateInfo& info, std::chrono::milliseconds deadline = UPDATE_DOWNLOAD_DEADLINE);

}  // namespace kx
