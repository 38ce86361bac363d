// Unicode text helpers shared by every module: the White_Space set, trimming, default
// lower-casing. Text is UTF-8 throughout; a byte sequence that is not valid UTF-8 is never
// white space and is kept as it is.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace kx {

// '0' to '9', whatever the locale (std::isdigit depends on it, and is undefined for the bytes of
// a UTF-8 sequence).
constexpr bool is_ascii_digit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// True for the 25 code points of the Unicode White_Space property (U+0009..U+000D, U+0020,
// U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
// U+200B and U+FEFF are not white space.
bool is_unicode_white_space(char32_t c) noexcept;

// trim_white_space for a text that may start or end with white space.
std::string_view trim_white_space_at_edges(std::string_view text) noexcept;

// The text without White_Space characters at both ends. A text whose first and last bytes are
// printable ASCII, nearly every one, is returned without a call.
inline std::string_view trim_white_space(std::string_view text) noexcept {
    const auto printable = [](char c) { return c > ' ' && c < 0x7F; };
    if (!text.empty() && printable(text.front()) && printable(text.back())) return text;
    return trim_white_space_at_edges(text);
}

// True when the text holds a White_Space character anywhere.
bool has_white_space(std::string_view text) noexcept;

// The text with every White_Space character removed, wherever it stands.
std::string remove_white_space(std::string_view text);

// Unicode default (language-independent) lower-casing: "Ç" -> "ç", "I" -> "i",
// "İ" -> "i̇" (i + U+0307). Invalid UTF-8 bytes are kept unchanged.
std::string to_lower_unicode(std::string_view text);

// Unicode default (language-independent) upper-casing: "ğ" -> "Ğ", "i" -> "I", "ı" -> "I",
// "ß" -> "SS", so "Diğer" reads "DIĞER". Invalid UTF-8 bytes are kept unchanged.
std::string to_upper_root(std::string_view text);

// Lower-cases the ASCII letters A-Z only.
std::string to_lower_ascii(std::string_view text);

// True when the bytes are well-formed UTF-8 (no overlongs, surrogates or code points above
// U+10FFFF).
bool is_valid_utf8(std::string_view text) noexcept;

// The number of leading bytes that form well-formed UTF-8 (text.size() when all of it does).
std::size_t valid_utf8_prefix(std::string_view text) noexcept;

// next_code_point for a byte at or above 0x80.
char32_t next_non_ascii_code_point(std::string_view text, std::size_t& pos) noexcept;

// Reads the code point at text[pos]. Returns the code point and advances pos past it; an invalid
// sequence yields U+FFFD and advances by one byte. pos must be < text.size(). ASCII is decoded
// inline, since nearly every number text is ASCII.
inline char32_t next_code_point(std::string_view text, std::size_t& pos) noexcept {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
        ++pos;
        return byte;
    }
    // A copy, so that pos itself never has its address taken and stays in a register.
    std::size_t next = pos;
    const char32_t c = next_non_ascii_code_point(text, next);
    pos = next;
    return c;
}

// The number of code points next_code_point reads from the text: each invalid byte counts as one.
// "₺" -> 1, "a\xFF" -> 2, "" -> 0.
std::size_t count_code_points(std::string_view text) noexcept;

// Appends c encoded as UTF-8; a surrogate or a value above U+10FFFF is written as U+FFFD.
void append_utf8(std::string& out, char32_t c);

// The text with every byte that is not part of well-formed UTF-8 replaced by U+FFFD, for
// quoting user text in messages.
std::string to_valid_utf8(std::string_view text);

// A path as text for a message or a label: its UTF-8 form, where a byte that is not part of
// well-formed UTF-8 (a Linux file name may hold any) is written as U+FFFD.
std::string path_text(const std::filesystem::path& path);

}  // namespace kx
