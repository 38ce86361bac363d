#include "kx/numarq/number_parse.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "digit_layout.hpp"
#include "kx/numarq/digit_split.hpp"
#include "kx/text.hpp"

namespace kx {

namespace {

constexpr std::string_view lira_sign = "\u20BA";

using ParseResult = std::expected<Dec128, NumberParseError>;
using numarq_detail::copy_digits;
using numarq_detail::DigitLayout;
using numarq_detail::layout_auto_digits;
using numarq_detail::layout_digits;
using numarq_detail::LayoutResult;
using numarq_detail::SeparatorSet;

std::unexpected<NumberParseError> refuse(NumberParseErrorKind kind, std::string_view text) {
    return std::unexpected(NumberParseError{.kind = kind, .text = std::string(text)});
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
    non_ascii_bit = 16,
};

// The traits of each byte, so that the usual all-ASCII text costs one look-up a byte; a byte
// outside ASCII only says that the text needs decoding.
constexpr std::array<std::uint8_t, 0x100> byte_traits = [] {
    std::array<std::uint8_t, 0x100> traits{};
    for (char32_t c = 0; c < 0x100; ++c) {
        std::uint8_t bits = c >= 0x80 ? non_ascii_bit : is_number_char(c) ? 0 : not_number_bit;
        if (c >= U'0' && c <= U'9') bits |= digit_bit;
        if (c == U'%') bits |= percent_bit;
        if (c == U'e' || c == U'E') bits |= exponent_bit;
        traits[c] = bits;
    }
    return traits;
}();

TextTraits read_traits(std::string_view text) noexcept {
    std::uint8_t bits = 0;
    for (const char c : text) bits |= byte_traits[static_cast<unsigned char>(c)];
    if ((bits & non_ascii_bit) != 0) {
        // No digit, '%' or 'e' is outside ASCII; only whether every character may stand in a
        // number needs the characters decoded.
        std::size_t pos = 0;
        while (pos < text.size()) {
            const char32_t c = next_code_point(text, pos);
            if (c >= 0x80 && !is_number_char(c)) bits |= not_number_bit;
        }
    }
    return TextTraits{.percent = (bits & percent_bit) != 0,
                      .exponent = (bits & exponent_bit) != 0,
                      .digit = (bits & digit_bit) != 0,
                      .number_chars_only = (bits & not_number_bit) == 0};
}

LayoutResult layout_by_mode(std::string_view body, SeparatorMode mode, std::string_view text) {
    switch (mode) {
        case SeparatorMode::CommaDecimal:
            return layout_digits(body, ',', ".", text);
        case SeparatorMode::DotDecimal:
            return layout_digits(body, '.', ",", text);
        case SeparatorMode::Auto:
            break;
    }
    return layout_auto_digits(body, text);
}

// The general way: the normalised text, "digits" or "digits.digits", read by the decimal type.
ParseResult convert_normalized(const DigitLayout& layout, std::string_view text) {
    const DigitSplit digits = copy_digits(layout, text);
    if (!digits) return std::unexpected(digits.error());
    // The digits come from at most MAX_NUMBER_CHARS characters, so a small buffer holds them.
    char normalized[MAX_NUMBER_CHARS + 2];
    const std::size_t length =
        digits->integer.size() + (digits->fraction.empty() ? 0 : 1 + digits->fraction.size());
    if (length > sizeof normalized)
        return std::unexpected(make_grouping_error(text, DecError::Overflow));
    char* out = std::ranges::copy(digits->integer, normalized).out;
    if (!digits->fraction.empty()) {
        *out++ = '.';
        std::ranges::copy(digits->fraction, out);
    }
    auto value = parse_normalized_decimal(std::string_view(normalized, length));
    if (!value) return std::unexpected(make_grouping_error(text, value.error()));
    return *value;
}

// The magnitude of a run of digits, while it is exact in 64 bits whatever the digits are (19 of
// them). Longer runs, and any other character, are left to the normalised text and the decimal
// type's own rounding and overflow rules.
struct DigitValue {
    static constexpr std::size_t max_digits = 19;
    static constexpr std::size_t not_a_digit = max_digits + 1;

    std::uint64_t magnitude = 0;  // wraps only once count is past max_digits
    std::size_t count = 0;        // digits taken, or past max_digits once inexact

    void operator()(std::string_view character) noexcept {
        const unsigned digit = unsigned(character[0]) - unsigned('0');
        count += character.size() == 1 && digit <= 9 ? 1 : not_a_digit;
        magnitude = magnitude * 10 + digit;
    }
};

ParseResult convert_digits(const DigitLayout& layout, std::string_view text) {
    const auto integer = layout.read_integer(DigitValue{});
    if (!integer) return std::unexpected(make_grouping_error(text, DecError::InvalidText));
    DigitValue digits = *integer;
    for (std::size_t i = 0; i < layout.fraction.size(); ++i) digits(layout.fraction.substr(i, 1));
    if (digits.count <= DigitValue::max_digits) {
        if (auto value =
                Dec128::from_parts(false, digits.magnitude, unsigned(layout.fraction.size()))) {
            return *value;
        }
    }
    return convert_normalized(layout, text);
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

    const LayoutResult layout = layout_by_mode(body, mode, text);
    if (!layout) return std::unexpected(layout.error());
    ParseResult value = convert_digits(*layout, text);
    if (value && negative) *value = -*value;
    return value;
}

}  // namespace kx
