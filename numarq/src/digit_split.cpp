#include "kx/numarq/digit_split.hpp"

#include <algorithm>

#include "kx/numarq/number_parse.hpp"
#include "kx/text.hpp"

namespace kx {

namespace {

NumberParseError bad_grouping(std::string_view error_text) {
    return NumberParseError{.kind = NumberParseErrorKind::BadGrouping,
                            .text = std::string(error_text)};
}

bool is_group_separator(char32_t c, std::string_view group_separators) noexcept {
    if (c < 0x80 && group_separators.find(static_cast<char>(c)) != std::string_view::npos) {
        return true;
    }
    return std::ranges::find(SPACE_GROUP_SEPARATORS, c) != std::end(SPACE_GROUP_SEPARATORS);
}

bool holds_group_separator(std::string_view text, std::string_view group_separators) noexcept {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (is_group_separator(next_code_point(text, pos), group_separators)) return true;
    }
    return false;
}

// Joins the groups of an integer part, checking that every group after the first has exactly
// three characters and the first at most three; a lone group may be any length.
std::optional<std::string> join_integer_groups(std::string_view integer_part,
                                               std::string_view group_separators) {
    std::string digits;
    digits.reserve(integer_part.size());
    std::size_t group_count = 0;
    std::size_t first_group_chars = 0;
    std::size_t chars_in_group = 0;
    std::size_t pos = 0;
    while (pos <= integer_part.size()) {
        const std::size_t start = pos;
        const bool at_end = pos == integer_part.size();
        const char32_t c = at_end ? U'\0' : next_code_point(integer_part, pos);
        if (at_end || is_group_separator(c, group_separators)) {
            if (chars_in_group == 0) return std::nullopt;
            ++group_count;
            if (group_count == 1) {
                first_group_chars = chars_in_group;
            } else if (chars_in_group != 3) {
                return std::nullopt;
            }
            chars_in_group = 0;
            if (at_end) break;
        } else {
            ++chars_in_group;
            digits.append(integer_part.substr(start, pos - start));
        }
    }
    if (group_count > 1 && first_group_chars > 3) return std::nullopt;
    return digits;
}

}  // namespace

DigitSplit split_number_digits(std::string_view body, std::optional<char> decimal_point,
                               std::string_view group_separators, std::string_view error_text) {
    std::string_view integer_part = body;
    std::string_view fraction;
    if (decimal_point) {
        const std::size_t point = body.find(*decimal_point);
        if (point != std::string_view::npos) {
            integer_part = body.substr(0, point);
            fraction = body.substr(point + 1);
            if (fraction.empty() || fraction.find(*decimal_point) != std::string_view::npos ||
                holds_group_separator(fraction, group_separators)) {
                return std::unexpected(bad_grouping(error_text));
            }
        }
    }
    if (integer_part.empty())
        return NumberDigits{.integer = "0", .fraction = std::string(fraction)};
    auto integer = join_integer_groups(integer_part, group_separators);
    if (!integer) return std::unexpected(bad_grouping(error_text));
    return NumberDigits{.integer = std::move(*integer), .fraction = std::string(fraction)};
}

DigitSplit resolve_single_separator(std::string_view body, char separator, std::size_t occurrences,
                                    std::string_view error_text) {
    const char other = separator == '.' ? ',' : '.';
    const char both[] = {separator, other};
    if (occurrences > 1) {
        return split_number_digits(body, std::nullopt, std::string_view(both, 2), error_text);
    }
    const std::size_t at = body.find(separator);
    if (occurrences == 1 && at != std::string_view::npos && body.size() - at - 1 == 3) {
        const std::string_view before = body.substr(0, at);
        const std::string_view after = body.substr(at + 1);
        NumberParseError error{.kind = NumberParseErrorKind::Ambiguous,
                               .text = std::string(error_text)};
        error.grouped_reading.append(before).append(after);
        error.decimal_reading.append(before).append(".").append(after);
        return std::unexpected(std::move(error));
    }
    return split_number_digits(body, separator, std::string_view(&other, 1), error_text);
}

DigitSplit resolve_auto_separators(std::string_view body, std::string_view error_text) {
    const auto points = static_cast<std::size_t>(std::ranges::count(body, '.'));
    const auto commas = static_cast<std::size_t>(std::ranges::count(body, ','));
    if (points > 0 && commas > 0) {
        const bool comma_last = body.rfind(',') > body.rfind('.');
        return comma_last ? split_number_digits(body, ',', ".", error_text)
                          : split_number_digits(body, '.', ",", error_text);
    }
    if (points > 0) return resolve_single_separator(body, '.', points, error_text);
    if (commas > 0) return resolve_single_separator(body, ',', commas, error_text);
    return split_number_digits(body, std::nullopt, ".,", error_text);
}

std::expected<Dec128, DecError> parse_normalized_decimal(std::string_view text) noexcept {
    auto value = Dec128::parse(text);
    if (!value && text.find_first_of("eE") != std::string_view::npos) {
        return Dec128::parse_scientific(text);
    }
    return value;
}

NumberParseError make_grouping_error(std::string_view text, DecError) {
    return bad_grouping(text);
}

}  // namespace kx
