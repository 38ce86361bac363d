// Reading number text written the Turkish way ("1.234,56"), the other way ("1,234.56") or
// either ("Auto") into an exact Dec128.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <kx/dec128.hpp>
#include <kx/numarq/number_parse_error.hpp>
#include <string_view>

namespace kx {

enum class SeparatorMode : std::uint8_t {
    CommaDecimal = 0,  // ',' is the decimal point, '.' groups thousands
    DotDecimal = 1,    // '.' is the decimal point, ',' groups thousands
    Auto = 2,          // decided from the text
};

// The most characters (code points, counted before trimming) a number text may have.
inline constexpr std::size_t MAX_NUMBER_CHARS = 64;

// Group separators in every mode: space, no-break space, thin space, narrow no-break space.
inline constexpr char32_t SPACE_GROUP_SEPARATORS[] = {U'\u0020', U'\u00A0', U'\u2009', U'\u202F'};

// Reads one number. Accepted around the digits: white space at both ends, leading '₺' marks,
// a leading or trailing "TL" in any letter case, one sign ('+' or '-'), and parentheses around
// the whole number meaning negative ("(5)" is -5, "(-5)" is 5). The value keeps the written
// scale ("1,50" has scale 2); a negative zero keeps its sign flag.
// Fails with, checked in this order: TooLong (more than 64 characters before trimming),
// Empty, PercentSign, NoDigits (nothing left after the currency marks or the sign),
// Scientific, InvalidChar (anything but digits, ',', '.' and the space group separators),
// NoDigits, then BadGrouping or Ambiguous from the separator rules, and BadGrouping when the
// integer part exceeds 2^96 - 1. Never throws; any bytes, also invalid UTF-8, are accepted.
std::expected<Dec128, NumberParseError> parse_number_text(std::string_view text,
                                                          SeparatorMode mode);

}  // namespace kx
