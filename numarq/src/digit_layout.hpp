// How a number body divides into its integer part and its fraction, before the digits are
// copied out. The digit split copies them into texts; the parser reads them straight into a
// value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <kx/numarq/digit_split.hpp>
#include <kx/numarq/number_parse_error.hpp>
#include <kx/text.hpp>
#include <optional>
#include <string_view>

namespace kx::numarq_detail {

// The group separators of one split: the given ASCII characters and the space separators.
class SeparatorSet {
public:
    explicit SeparatorSet(std::string_view given) noexcept;

    // True when the character at text[pos] is one of the set; moves pos past it. ASCII, nearly
    // every character of a number, is looked up without decoding.
    bool next_is_separator(std::string_view text, std::size_t& pos) const noexcept {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            ++pos;
            // Digits and the usual separators all lie below 64.
            if (byte < 64) return (low_ >> byte) & 1;
            return (high_ >> (byte - 64)) & 1;
        }
        // Copies of pos and of the set's bits, so that neither has its address taken and both
        // stay in registers in the callers' loops.
        std::size_t next = pos;
        const char32_t c = next_non_ascii_code_point(text, next);
        pos = next;
        return is_space_group_separator(c);
    }

private:
    // Outside ASCII the set holds the space separators only.
    static bool is_space_group_separator(char32_t c) noexcept;

    std::uint64_t low_ = 0;   // the characters 0..63
    std::uint64_t high_ = 0;  // the characters 64..127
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

// A body split at its decimal point, with the fraction checked. The groups of the integer part
// are checked while its digits are read, so that the parser reads the value in the same pass.
struct DigitLayout {
    std::string_view integer_part;  // may hold group separators; empty reads as 0
    std::string_view fraction;      // empty when none
    SeparatorSet separators;

    // Hands every character of the integer part that is not a group separator, as the view of
    // its bytes, to take, in order ("0" for an empty integer part), and gives take back; nothing
    // when the groups are wrong (BadGrouping). take is held by value so that its state, like
    // the rest of the loop, stays in registers.
    template <class Take>
    std::optional<Take> read_integer(Take take) const {
        if (integer_part.empty()) {
            take(std::string_view("0"));
            return take;
        }
        const std::string_view part = integer_part;
        const SeparatorSet set = separators;
        GroupCheck groups;
        std::size_t chars_in_group = 0;
        std::size_t pos = 0;
        while (pos < part.size()) {
            const std::size_t start = pos;
            if (set.next_is_separator(part, pos)) {
                if (!groups.close(chars_in_group)) return std::nullopt;
                chars_in_group = 0;
            } else {
                ++chars_in_group;
                take(part.substr(start, pos - start));
            }
        }
        if (!groups.close(chars_in_group) || !groups.valid()) return std::nullopt;
        return take;
    }
};

using LayoutResult = std::expected<DigitLayout, NumberParseError>;

// The checks of split_number_digits, same arguments and errors, but those of the integer
// groups, which DigitLayout::read_integer makes.
LayoutResult layout_digits(std::string_view body, std::optional<char> decimal_point,
                           std::string_view group_separators, std::string_view error_text);

// The separator choice of resolve_auto_separators, same arguments and errors, the integer
// groups left to DigitLayout::read_integer.
LayoutResult layout_auto_digits(std::string_view body, std::string_view error_text);

// The integer digits (the integer part without its separators, "0" when it is empty) and the
// fraction digits as texts, or BadGrouping quoting error_text when the groups are wrong.
DigitSplit copy_digits(const DigitLayout& layout, std::string_view error_text);

}  // namespace kx::numarq_detail
