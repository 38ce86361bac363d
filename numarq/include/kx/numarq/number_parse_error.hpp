// The ways a number text can be refused, and the Turkish message of each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

enum class NumberParseErrorKind : std::uint8_t {
    Empty,        // nothing but white space
    TooLong,      // more than MAX_NUMBER_CHARS characters; `count` holds how many
    InvalidChar,  // `character` is the first character that cannot be part of a number
    PercentSign,  // a '%' anywhere
    Scientific,   // an 'e' or 'E' in the number body
    BadGrouping,  // separators or groups in the wrong places, or an integer part too large
    Ambiguous,    // `grouped_reading` and `decimal_reading` are both plausible
    NoDigits,     // no ASCII digit at all
};

// `text` is always the whole input trimmed of white space at both ends (empty for Empty and
// TooLong); the other members are set only for the kinds that name them.
struct NumberParseError {
    NumberParseErrorKind kind = NumberParseErrorKind::Empty;
    std::string text{};
    std::size_t count = 0;
    char32_t character = 0;
    std::string grouped_reading{};
    std::string decimal_reading{};

    friend bool operator==(const NumberParseError&, const NumberParseError&) = default;
};

// Appends the Turkish message of the error to sink, e.g. "Girdide rakam yok: ','".
// Bytes of the quoted text that are not valid UTF-8 are written as U+FFFD, so the message is
// always valid UTF-8.
void describe_number_error(const NumberParseError& error, std::string& sink);

// The message as a new text.
std::string describe_number_error(const NumberParseError& error);

}  // namespace kx
