#include "kx/numarq/number_parse.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "kx/numarq/digit_split.hpp"
#include "kx/text.hpp"

namespace kx {

namespace {

constexpr std::string_view lira_sign = "\u20BA";

using ParseResult = std::expected<Dec128, NumberParseError>;

std::unexpected<NumberParseError> refuse(NumberParseErrorKind kind, std::string_view text) {
    return std::unexpected(NumberParseError{.kind = kind, .text = std::string(text)});
}

std::size_t count_code_points(std::string_view text) noexcept {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        next_code_point(text, pos);
        ++count;
    }
    return count;
}

bool is_tl(std::string_view two) noexcept {
    return two.size() == 2 && (two[0] == 'T' || two[0] == 't') && (two[1] == 'L' || two[1] == 'l');
}

// Removes the lira marks a user may type around an amount: "₺1.234,56", "TL 1.234", "5 tl".
// The text comes trimmed, so white space needs trimming again only where a mark went.
std::string_view strip_currency_marks(std::string_view text) noexcept {
    bool stripped = false;
    while (text.starts_with(lira_sign)) {
        text.remove_prefix(lira_sign.size());
        stripped = true;
    }
    if (is_tl(text.substr(0, 2))) {
        text.remove_prefix(2);
        stripped = true;
    }
    if (stripped) {
        const std::string_view trimmed = trim_white_space(text);
        text.remove_prefix(static_cast<std::size_t>(trimmed.data() - text.data()));
    }
    if (text.size() >= 2 && is_tl(text.substr(text.size() - 2))) {
        text.remove_suffix(2);
        stripped = true;
    }
    return stripped ? trim_white_space(text) : text;
}

constexpr bool is_number_char(char32_t c) noexcept {
    if ((c >= U'0' && c <= U'9') || c == U',' || c == U'.') return true;
    return std::ranges::find(SPACE_GROUP_SEPARATORS, c) != std::end(SPACE_GROUP_SEPARATORS);
}

std::optional<char32_t> first_invalid_char(std::string_view body) noexcept {
    std::size_t pos = 0;
    while (pos < body.size()) {
        const char32_t c = next_code_point(body, pos);
        if (!is_number_char(c)) return c;
    }
    return std::nullopt;
}

// What one pass over the trimmed text tells. Currency marks, signs and parentheses hold no
// digit, 'e' or '%', so these hold for the number body as well; and a text of number
// characters only has nothing to strip, so the body is the text itself.
struct TextTraits {
    bool percent = false;
    bool exponent = false;
    bool digit = false;
    bool number_chars_only = true;
};

enum TraitBit : std::uint8_t {
    digit_bit = 1,
    percent_bit = 2,
    exponent_bit = 4,
    not_number_bit = 8,
};

// The traits of each ASCII character, so that the usual all-ASCII text costs one look-up a byte.
constexpr std::array<std::uint8_t, 0x80> ascii_traits = [] {
    std::array<std::uint8_t, 0x80> traits{};
    for (char32_t c = 0; c < 0x80; ++c) {
        std::uint8_t bits = is_number_char(c) ? 0 : not_number_bit;
        if (c >= U'0' && c <= U'9') bits |= digit_bit;
        if (c == U'%') bits |= percent_bit;
        if (c == U'e' || c == U'E') bits |= exponent_bit;
        traits[c] = bits;
    }
    return traits;
}();

TextTraits read_traits(std::string_view text) noexcept {
    std::uint8_t bits = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            bits |= ascii_traits[byte];
            ++pos;
        } else if (!is_number_char(next_non_ascii_code_point(text, pos))) {
            bits |= not_number_bit;  // no digit, '%' or 'e' is outside ASCII
        }
    }
    return TextTraits{.percent = (bits & percent_bit) != 0,
                      .exponent = (bits & exponent_bit) != 0,
                      .digit = (bits & digit_bit) != 0,
                      .number_chars_only = (bits & not_number_bit) == 0};
}

DigitSplit split_by_mode(std::string_view body, SeparatorMode mode, std::string_view text) {
    switch (mode) {
        case SeparatorMode::CommaDecimal:
            return split_number_digits(body, ',', ".", text);
        case SeparatorMode::DotDecimal:
            return split_number_digits(body, '.', ",", text);
        case SeparatorMode::Auto:
            break;
    }
    return resolve_auto_separators(body, text);
}

// Appends the digits to magnitude; false on any other character.
template <class Magnitude>
bool append_digits(std::string_view digits, Magnitude& magnitude) noexcept {
    for (const char c : digits) {
        const unsigned digit = unsigned(c) - unsigned('0');
        if (digit > 9) return false;
        magnitude = magnitude * 10 + digit;
    }
    return true;
}

// The value of the digits with fraction-size places, when the digits fit whatever they are: 19
// in 64 bits, 28 below 2^96. Longer ones need the decimal type's rounding and overflow rules,
// which it applies to the normalised text.
template <class Magnitude>
std::optional<Dec128> direct_value(const NumberDigits& digits) noexcept {
    Magnitude magnitude = 0;
    if (!append_digits(digits.integer, magnitude) || !append_digits(digits.fraction, magnitude)) {
        return std::nullopt;
    }
    return Dec128::from_parts(false, magnitude, unsigned(digits.fraction.size()));
}

std::optional<Dec128> direct_value(const NumberDigits& digits) noexcept {
    const std::size_t count = digits.integer.size() + digits.fraction.size();
    if (count <= 19) return direct_value<std::uint64_t>(digits);
    if (count <= 28) return direct_value<unsigned __int128>(digits);
    return std::nullopt;
}

ParseResult convert_digits(const NumberDigits& digits, std::string_view text) {
    if (const auto value = direct_value(digits)) return *value;
    // The digits come from at most MAX_NUMBER_CHARS characters, so a small buffer holds them.
    char normalized[MAX_NUMBER_CHARS + 2];
    const std::size_t length =
        digits.integer.size() + (digits.fraction.empty() ? 0 : 1 + digits.fraction.size());
    if (length > sizeof normalized)
        return std::unexpected(make_grouping_error(text, DecError::Overflow));
    char* out = std::ranges::copy(digits.integer, normalized).out;
    if (!digits.fraction.empty()) {
        *out++ = '.';
        std::ranges::copy(digits.fraction, out);
    }
    auto value = parse_normalized_decimal(std::string_view(normalized, length));
    if (!value) return std::unexpected(make_grouping_error(text, value.error()));
    return *value;
}

}  // namespace

ParseResult parse_number_text(std::string_view input, SeparatorMode mode) {
    // Every code point takes at least one byte, so short texts need no counting.
    if (input.size() > MAX_NUMBER_CHARS) {
        const std::size_t count = count_code_points(input);
        if (count > MAX_NUMBER_CHARS) {
            return std::unexpected(
                NumberParseError{.kind = NumberParseErrorKind::TooLong, .count = count});
        }
    }
    const std::string_view text = trim_white_space(input);
    if (text.empty()) return std::unexpected(NumberParseError{});
    const TextTraits traits = read_traits(text);
    if (traits.percent) return refuse(NumberParseErrorKind::PercentSign, text);

    std::string_view body = text;
    bool negative = false;
    if (!traits.number_chars_only) {
        body = strip_currency_marks(text);
        if (body.empty()) return refuse(NumberParseErrorKind::NoDigits, text);
        if (traits.exponent) return refuse(NumberParseErrorKind::Scientific, text);
        if (body.size() >= 3 && body.front() == '(' && body.back() == ')') {
            body = body.substr(1, body.size() - 2);
            negative = true;
        }
        if (body.starts_with('+')) {
            body.remove_prefix(1);
        } else if (body.starts_with('-')) {
            body.remove_prefix(1);
            negative = !negative;
        }
        if (body.empty()) return refuse(NumberParseErrorKind::NoDigits, text);
        if (const auto bad = first_invalid_char(body)) {
            return std::unexpected(NumberParseError{.kind = NumberParseErrorKind::InvalidChar,
                                                    .text = std::string(text),
                                                    .character = *bad});
        }
    }
    if (!traits.digit) return refuse(NumberParseErrorKind::NoDigits, text);

    const DigitSplit digits = split_by_mode(body, mode, text);
    if (!digits) return std::unexpected(digits.error());
    auto value = convert_digits(*digits, text);
    if (value && negative) return -*value;
    return value;
}

}  // namespace kx
