// The steps of parse_number_text that turn a number body (sign, parentheses and currency marks
// already removed) into plain digits, exposed for callers with their own separator rules.
#pragma once

#include <cstddef>
#include <expected>
#include <kx/dec128.hpp>
#include <kx/numarq/number_parse_error.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

struct NumberDigits {
    std::string integer{};   // at least one digit ("0" for an empty integer part)
    std::string fraction{};  // empty when the number has no fraction

    friend bool operator==(const NumberDigits&, const NumberDigits&) = default;
};

using DigitSplit = std::expected<NumberDigits, NumberParseError>;

// Splits body at decimal_point (none: the whole body is the integer part) and removes the
// group separators (the given ASCII characters plus SPACE_GROUP_SEPARATORS) from the integer
// part. BadGrouping (quoting error_text) for two decimal points, an empty fraction, a group
// separator in the fraction, an empty group, or, with more than one group, a first group of
// more than 3 characters or a later group of other than 3. A single group may be any length
// and leading zeros stay.
DigitSplit split_number_digits(std::string_view body, std::optional<char> decimal_point,
                               std::string_view group_separators, std::string_view error_text);

// The separator choice of SeparatorMode::Auto: with both '.' and ',' the one that occurs
// last is the decimal point; with only one kind, resolve_single_separator decides; with
// neither, both group thousands.
DigitSplit resolve_auto_separators(std::string_view body, std::string_view error_text);

// For a body holding `separator` ('.' or ',') `occurrences` times and not the other kind:
// more than once, it groups thousands; once with exactly three bytes after it, Ambiguous with
// the readings "{before}{after}" and "{before}.{after}"; otherwise it is the decimal point.
DigitSplit resolve_single_separator(std::string_view body, char separator, std::size_t occurrences,
                                    std::string_view error_text);

// Converts "digits" or "digits.digits" exactly (Dec128::parse, the written scale kept).
// Only when that fails and the text holds an 'e' or 'E' is scientific notation tried.
std::expected<Dec128, DecError> parse_normalized_decimal(std::string_view text) noexcept;

// BadGrouping quoting text; the conversion error itself is not reported further.
NumberParseError make_grouping_error(std::string_view text, DecError conversion_error);

}  // namespace kx
