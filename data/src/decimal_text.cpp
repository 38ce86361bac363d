/*
 * Reads amount text with a strict check for plain decimal notation and a lenient parser that also
 * takes a comma mark and scientific notation.
 */
#include "kx/data/decimal_text.hpp"

#include <algorithm>
#include <kx/text.hpp>

namespace kx {

bool is_plain_amount_text(std::string_view text) noexcept {
    if (text.starts_with('-')) text.remove_prefix(1);
    const auto integer_end = std::ranges::find_if_not(text, is_ascii_digit);
    if (integer_end == text.begin()) return false;
    if (integer_end == text.end()) return true;
    // Only one point may follow the integer digits: "12." fails on the empty fraction and "1.2.3"
    // on its non-digits.
    if (*integer_end != '.') return false;
    const std::string_view fraction(integer_end + 1, text.end());
    return !fraction.empty() && std::ranges::all_of(fraction, is_ascii_digit);
}

std::optional<Dec128> parse_decimal_lenient(std::string_view text) {
    const std::string_view trimmed = trim_white_space(text);
    if (trimmed.empty()) return std::nullopt;
    std::string plain(trimmed);
    // Every comma becomes a point, so "1,5" reads as 1.5; no thousands grouping is understood
    // here.
    std::ranges::replace(plain, ',', '.');
    if (auto value = Dec128::parse(plain)) return *value;
    if (plain.find_first_of("eE") != std::string::npos) {
        if (auto value = Dec128::parse_scientific(plain)) return *value;
    }
    return std::nullopt;
}

}  // namespace kx
