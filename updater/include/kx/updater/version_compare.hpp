// Version numbers of releases, compared part by part.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kx {

// The text after its leading "v" and "V" letters, however many and in whatever mix.
std::string_view without_leading_v(std::string_view text);

// The numeric parts of a version text: trimmed of white space, every leading "v"/"V" removed,
// split at ".", "-", "+" and "_" (empty parts kept: "5..7" has three parts, "" has one). A part
// that is empty, holds anything but ASCII digits or exceeds 2^64 - 1 counts as 0. Never empty.
std::vector<std::uint64_t> parse_version(std::string_view text);

// True when candidate's parts are greater than current's at the first pair that differs, a
// missing part counting as 0 ("5.7.10-beta" equals "5.7.10"; "5.7.10.1" is newer).
bool is_newer_version(std::string_view candidate, std::string_view current);

}  // namespace kx
