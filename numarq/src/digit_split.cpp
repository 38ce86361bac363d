/*
 * Splits a number body in two stages. A layout stage checks the decimal point, the fraction and
 * the separator choice and yields a DigitLayout of views into the body. copy_digits then walks the
 * integer part through DigitLayout::read_integer, which checks the groups while it copies the
 * digits out. Each public split or resolve function pairs one layout function with copy_split,
 * which passes a layout error on unchanged. parse_normalized_decimal converts the resulting plain
 * text and falls back to scientific notation.
 */
#include "kx/numarq/digit_split.hpp"

#include <algorithm>
#include <cstdint>

#include "digit_layout.hpp"
#include "kx/numarq/number_parse.hpp"
#include "kx/text.hpp"

namespace kx {

namespace numarq_detail {

namespace {

// The error quotes the caller's text, not the body, so the message shows what was typed.
NumberParseError bad_grouping(std::string_view error_text) {
    return NumberParseError{.kind = NumberParseErrorKind::BadGrouping,
                            .text = std::string(error_text)};
}

// A fraction holds neither another decimal point nor a group separator.
bool fraction_valid(std::string_view fraction, char decimal_point,
                    SeparatorSet separators) noexcept {
    // next_is_separator moves pos past a whole character, one byte for ASCII or a full code point
    // otherwise. Every byte of that character is then compared with the decimal point. Example:
    // the fraction "5.6" with point ',' and separator '.' fails at the '.'.
    std::size_t pos = 0;
    while (pos < fraction.size()) {
        const std::size_t start = pos;
        if (separators.next_is_separator(fraction, pos)) return false;
        if (fraction[start] == decimal_point) return false;
        // The rest of a longer sequence, in case the point is not ASCII.
        for (std::size_t i = start + 1; i < pos; ++i) {
            if (fraction[i] == decimal_point) return false;
        }
    }
    return true;
}

LayoutResult single_separator_layout(std::string_view body, char separator, std::size_t occurrences,
                                     std::string_view error_text) {
    const char other = separator == '.' ? ',' : '.';
    const char both[] = {separator, other};
    // With several of one kind, every occurrence groups thousands and no fraction exists, e.g.
    // "1.234.567" reads as 1234567.
    if (occurrences > 1) {
        return layout_digits(body, std::nullopt, std::string_view(both, 2), error_text);
    }
    const std::size_t at = body.find(separator);
    // Example: "1.234" has exactly three bytes after its only '.', so it is Ambiguous, with the
    // readings "1234" and "1.234". "1.5" is not, and reads as a decimal point.
    if (occurrences == 1 && at != std::string_view::npos && body.size() - at - 1 == 3) {
        const std::string_view before = body.substr(0, at);
        const std::string_view after = body.substr(at + 1);
        NumberParseError error{.kind = NumberParseErrorKind::Ambiguous,
                               .text = std::string(error_text)};
        error.grouped_reading.append(before).append(after);
        error.decimal_reading.append(before).append(".").append(after);
        return std::unexpected(std::move(error));
    }
    // Otherwise the lone separator is the decimal point and the other kind may still group, which
    // the layout rejects in the fraction.
    return layout_digits(body, separator, std::string_view(&other, 1), error_text);
}

DigitSplit copy_split(const LayoutResult& layout, std::string_view error_text) {
    if (!layout) return std::unexpected(layout.error());
    return copy_digits(*layout, error_text);
}

}  // namespace

// Space is always in the set, whatever is given. Given bytes of 0x80 and above are ignored,
// because non-ASCII characters are matched only against the space separators.
SeparatorSet::SeparatorSet(std::string_view given) noexcept {
    low_ = std::uint64_t{1} << ' ';
    for (const char c : given) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 64) {
            low_ |= std::uint64_t{1} << byte;
        } else if (byte < 0x80) {
            high_ |= std::uint64_t{1} << (byte - 64);
        }
    }
}

// A linear search over the four space code points.
bool SeparatorSet::is_space_group_separator(char32_t c) noexcept {
    return std::ranges::find(SPACE_GROUP_SEPARATORS, c) != std::end(SPACE_GROUP_SEPARATORS);
}

// Only the first decimal point splits the body. A second one lands in the fraction, where
// fraction_valid rejects it. A trailing point such as "12," leaves an empty fraction, which is
// BadGrouping. When the point is absent, the whole body stays the integer part.
LayoutResult layout_digits(std::string_view body, std::optional<char> decimal_point,
                           std::string_view group_separators, std::string_view error_text) {
    const SeparatorSet separators(group_separators);
    std::string_view integer_part = body;
    std::string_view fraction;
    bool valid = true;
    if (decimal_point) {
        const std::size_t point = body.find(*decimal_point);
        if (point != std::string_view::npos) {
            integer_part = body.substr(0, point);
            fraction = body.substr(point + 1);
            valid = !fraction.empty() && fraction_valid(fraction, *decimal_point, separators);
        }
    }
    if (!valid) return std::unexpected(bad_grouping(error_text));
    return DigitLayout{
        .integer_part = integer_part, .fraction = fraction, .separators = separators};
}

// Example: in "1.234,56" the last ',' comes after the last '.', so ',' is the decimal point; in
// "1,234.56" it is '.'. Both counts are positive here, so neither rfind returns npos.
LayoutResult layout_auto_digits(std::string_view body, std::string_view error_text) {
    const auto points = static_cast<std::size_t>(std::ranges::count(body, '.'));
    const auto commas = static_cast<std::size_t>(std::ranges::count(body, ','));
    if (points > 0 && commas > 0) {
        const bool comma_last = body.rfind(',') > body.rfind('.');
        return comma_last ? layout_digits(body, ',', ".", error_text)
                          : layout_digits(body, '.', ",", error_text);
    }
    if (points > 0) return single_separator_layout(body, '.', points, error_text);
    if (commas > 0) return single_separator_layout(body, ',', commas, error_text);
    // With no '.' or ',' at all, only spaces can group, e.g. "1 234".
    return layout_digits(body, std::nullopt, ".,", error_text);
}

DigitSplit copy_digits(const DigitLayout& layout, std::string_view error_text) {
    // One result object for every way out, so that it is built in place and never moved.
    DigitSplit split(std::in_place);
    std::string& integer = split->integer;
    // The integer part's length is an upper bound on the digits copied, so appending never
    // reallocates.
    integer.reserve(layout.integer_part.size());
    const auto copied =
        layout.read_integer([&integer](std::string_view character) { integer.append(character); });
    if (copied) {
        split->fraction.assign(layout.fraction);
    } else {
        // A failed group check replaces the digits read so far with BadGrouping.
        split = std::unexpected(bad_grouping(error_text));
    }
    return split;
}

}  // namespace numarq_detail

DigitSplit split_number_digits(std::string_view body, std::optional<char> decimal_point,
                               std::string_view group_separators, std::string_view error_text) {
    // Layout errors pass through unchanged; group errors come from copy_digits.
    return numarq_detail::copy_split(
        numarq_detail::layout_digits(body, decimal_point, group_separators, error_text),
        error_text);
}

DigitSplit resolve_single_separator(std::string_view body, char separator, std::size_t occurrences,
                                    std::string_view error_text) {
    return numarq_detail::copy_split(
        numarq_detail::single_separator_layout(body, separator, occurrences, error_text),
        error_text);
}

DigitSplit resolve_auto_separators(std::string_view body, std::string_view error_text) {
    return numarq_detail::copy_split(numarq_detail::layout_auto_digits(body, error_text),
                                     error_text);
}

std::expected<Dec128, DecError> parse_normalized_decimal(std::string_view text) noexcept {
    auto value = Dec128::parse(text);
    // Scientific notation is tried only after the plain parse fails and an 'e' or 'E' is present.
    // Otherwise the plain parse's own result or error is returned.
    if (!value && text.find_first_of("eE") != std::string_view::npos) {
        return Dec128::parse_scientific(text);
    }
    return value;
}

// The conversion error is accepted but not used; only the text is quoted.
NumberParseError make_grouping_error(std::string_view text, DecError) {
    return numarq_detail::bad_grouping(text);
}

}  // namespace kx
