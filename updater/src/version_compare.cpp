/*
 * Splits version text into numeric parts and compares them part by part. White space and any run
 * of leading "v" or "V" are dropped first. The separators ".", "-", "+" and "_" then split the
 * text, and a part that is not a plain decimal number, or that overflows, counts as 0.
 */
#include "kx/updater/version_compare.hpp"

#include <algorithm>
#include <limits>

#include "kx/text.hpp"

namespace kx {

namespace {

bool is_separator(char c) { return c == '.' || c == '-' || c == '+' || c == '_'; }

// One part of a version; 0 for anything that is not a plain 64-bit decimal number.
std::uint64_t read_version_part(std::string_view part) {
    if (part.empty()) return 0;
    std::uint64_t value = 0;
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    for (const char c : part) {
        if (c < '0' || c > '9') return 0;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (max - digit) / 10) return 0;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace

std::string_view without_leading_v(std::string_view text) {
    while (!text.empty() && (text.front() == 'v' || text.front() == 'V')) text.remove_prefix(1);
    return text;
}

std::vector<std::uint64_t> parse_version(std::string_view text) {
    const std::string_view rest = without_leading_v(trim_white_space(text));
    std::vector<std::uint64_t> parts;
    std::size_t start = 0;
    // The pass at i == size closes the last part. Adjacent separators give an empty part, read as
    // 0, so "1..2" gives {1, 0, 2} and empty text gives {0}.
    for (std::size_t i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || is_separator(rest[i])) {
            parts.push_back(read_version_part(rest.substr(start, i - start)));
            start = i + 1;
        }
    }
    return parts;
}

bool is_newer_version(std::string_view candidate, std::string_view current) {
    const auto a = parse_version(candidate);
    const auto b = parse_version(current);
    // The shorter list is padded with zeros, so "1.2" and "1.2.0" are equal and neither is newer,
    // while "1.2-beta" reads as {1, 2, 0}.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::uint64_t x = i < a.size() ? a[i] : 0;
        const std::uint64_t y = i < b.size() ? b[i] : 0;
        if (x != y) return x > y;
    }
    return false;
}

}  // namespace kx
