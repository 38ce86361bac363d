#include "kx/numarq/digit_split.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "kx/numarq/number_parse.hpp"
#include "kx/text.hpp"

namespace kx {

namespace {

NumberParseError bad_grouping(std::string_view error_text) {
    return NumberParseError{.kind = NumberParseErrorKind::BadGrouping,
                            .text = std::string(error_text)};
}

// The group separators of one split: the given ASCII characters and the space separators.
class SeparatorSet {
public:
    explicit SeparatorSet(std::string_view given) noexcept {
        add(' ');
        for (const char c : given) add(c);
    }

    bool contains_ascii(unsigned char byte) const noexcept {
        return (ascii_[byte >> 6] >> (byte & 63)) & 1;
    }

    bool contains(char32_t c) const noexcept {
        if (c < 0x80) return contains_ascii(static_cast<unsigned char>(c));
        return std::ranges::find(SPACE_GROUP_SEPARATORS, c) != std::end(SPACE_GROUP_SEPARATORS);
    }

    // True when the character at text[pos] is one of the set; moves pos past it. ASCII, nearly
    // every character of a number, is looked up without decoding.
    bool next_is_separator(std::string_view text, std::size_t& pos) const noexcept {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            ++pos;
            return contains_ascii(byte);
        }
        std::size_t next = pos;  // pos itself never has its address taken
        const char32_t c = next_non_ascii_code_point(text, next);
        pos = next;
        return contains(c);
    }

private:
    void add(char c) noexcept {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) ascii_[byte >> 6] |= std::uint64_t{1} << (byte & 63);
    }

    std::uint64_t ascii_[2] = {};
};

// A group ends: the first may have up to three characters (any number when it stays alone),
// every later one exactly three.
struct GroupCheck {
    std::size_t count = 0;
    std::size_t first_chars = 0;

    bool close(std::size_t chars) noexcept {
        if (chars == 0) return false;
        ++count;
        if (count == 1) {
            first_chars = chars;
            return true;
        }
        return chars == 3;
    }
    bool valid() const noexcept { return count == 1 || first_chars <= 3; }
};

// The integer part without its group separators written to out, checking the groups; the
// count written, or nothing for a bad grouping. Everything is taken by value: stores through
// out may alias any char, and locals that nobody can point to stay in registers.
std::optional<std::size_t> write_integer_digits(std::string_view integer_part,
                                                SeparatorSet separators, char* out) noexcept {
    std::size_t written = 0;
    GroupCheck groups;
    std::size_t chars_in_group = 0;
    std::size_t pos = 0;
    while (pos < integer_part.size()) {
        const std::size_t start = pos;
        if (separators.next_is_separator(integer_part, pos)) {
            if (!groups.close(chars_in_group)) return std::nullopt;
            chars_in_group = 0;
        } else {
            ++chars_in_group;
            const std::size_t length = pos - start;
            if (length == 1) {
                out[written] = integer_part[start];  // ASCII, nearly every character
            } else {
                std::memcpy(out + written, integer_part.data() + start, length);
            }
            written += length;
        }
    }
    if (!groups.close(chars_in_group) || !groups.valid()) return std::nullopt;
    return written;
}

// The fraction copied to out; false when it holds another decimal point or a group separator.
bool write_fraction_digits(std::string_view fraction, char decimal_point, SeparatorSet separators,
                           char* out) noexcept {
    std::size_t pos = 0;
    while (pos < fraction.size()) {
        const std::size_t start = pos;
        if (separators.next_is_separator(fraction, pos)) return false;
        const std::string_view character = fraction.substr(start, pos - start);
        if (character.find(decimal_point) != std::string_view::npos) return false;
        if (character.size() == 1) {
            out[start] = character[0];
        } else {
            std::memcpy(out + start, character.data(), character.size());
        }
    }
    return true;
}

bool join_integer_groups(std::string_view integer_part, const SeparatorSet& separators,
                         std::string& digits) {
    bool valid = true;
    digits.resize_and_overwrite(integer_part.size(), [&](char* out, std::size_t) {
        const auto written = write_integer_digits(integer_part, separators, out);
        valid = written.has_value();
        return written.value_or(0);
    });
    return valid;
}

bool copy_fraction(std::string_view fraction, char decimal_point, const SeparatorSet& separators,
                   std::string& digits) {
    bool valid = true;
    digits.resize_and_overwrite(fraction.size(), [&](char* out, std::size_t) {
        valid = write_fraction_digits(fraction, decimal_point, separators, out);
        return valid ? fraction.size() : 0;
    });
    return valid;
}

}  // namespace

DigitSplit split_number_digits(std::string_view body, std::optional<char> decimal_point,
                               std::string_view group_separators, std::string_view error_text) {
    const SeparatorSet separators(group_separators);
    std::string_view integer_part = body;
    // One result object for every way out, so that it is built in place and never moved.
    DigitSplit split(std::in_place);
    bool valid = true;
    if (decimal_point) {
        const std::size_t point = body.find(*decimal_point);
        if (point != std::string_view::npos) {
            integer_part = body.substr(0, point);
            const std::string_view fraction = body.substr(point + 1);
            valid = !fraction.empty() &&
                    copy_fraction(fraction, *decimal_point, separators, split->fraction);
        }
    }
    if (valid) {
        if (integer_part.empty()) {
            split->integer.push_back('0');
        } else {
            valid = join_integer_groups(integer_part, separators, split->integer);
        }
    }
    if (!valid) split = std::unexpected(bad_grouping(error_text));
    return split;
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
