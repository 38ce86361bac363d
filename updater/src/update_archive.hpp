// Taking the one new executable out of a release archive held in memory.
#pragma once

#include <expected>
#include <functional>
#include <string>
#include <string_view>

namespace kx {

// Visits every entry in central-directory order. Each entry is opened first, so a damaged or
// encrypted entry fails whatever its name. Names holding "/", "\" or ".." are skipped (only the
// top level counts, never a folder); so are names that is_candidate rejects. The single
// remaining entry is read whole, with its CRC-32 and sizes checked. Fails for an unreadable
// archive, a second candidate, no candidate, or a candidate that is not a regular file, empty,
// damaged, compressed with a method not read here, or larger than MAX_UPDATE_BYTES.
std::expected<std::string, std::string> take_update_executable(
    std::string_view archive, const std::function<bool(std::string_view name)>& is_candidate);

}  // namespace kx
