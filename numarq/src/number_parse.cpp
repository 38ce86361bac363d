#include "kx/numarq/number_parse.hpp"

#include <algorithm>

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
std::string_view strip_currency_marks(std::string_view text) noexcept {
    while (text.starts_with(lira_sign)) text.remove_prefix(lira_sign.size());
    if (is_tl(text.substr(0, 2))) text.remove_prefix(2);
    const std::string_view trimmed = trim_white_space(text);
    text.remove_prefix(static_cast<std::size_t>(trimmed.data() - text.data()));
    if (text.size() >= 2 && is_tl(text.substr(text.size() - 2))) text.remove_suffix(2);
    return trim_white_space(text);
}

bool is_number_char(char32_t c) noexcept {
    return (c >= U'0' && c <= U'9') || c == U',' || c == U'.' ||
           std::ranges::find(SPACE_GROUP_SEPARATORS, c) != std::end(SPACE_GROUP_SEPARATORS);
}

std::optional<char32_t> first_invalid_char(std::string_view body) noexcept {
    std::size_t pos = 0;
    while (pos < body.size()) {
        const char32_t c = next_code_point(body, pos);
        if (!is_number_char(c)) return c;
    }
    return std::nullopt;
}

bool has_digit(std::string_view text) noexcept {
    return std::ranges::any_of(text, [](char c) { return c >= '0' && c <= '9'; });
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

ParseResult convert_digits(const NumberDigits& digits, std::string_view text) {
    std::string normalized = digits.integer;
    if (!digits.fraction.empty()) normalized.append(".").append(digits.fraction);
    auto value = parse_normalized_decimal(normalized);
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
    if (text.find('%') != std::string_view::npos) {
        return refuse(NumberParseErrorKind::PercentSign, text);
    }

    std::string_view body = strip_currency_marks(text);
    if (body.empty()) return refuse(NumberParseErrorKind::NoDigits, text);
    if (body.find_first_of("eE") != std::string_view::npos) {
        return refuse(NumberParseErrorKind::Scientific, text);
    }
    bool negative = false;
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
    if (!has_digit(body)) return refuse(NumberParseErrorKind::NoDigits, text);

    const DigitSplit digits = split_by_mode(body, mode, text);
    if (!digits) return std::unexpected(digits.error());
    auto value = convert_digits(*digits, text);
    if (value && negative) return -*value;
    return value;
}

}  // namespace kx
