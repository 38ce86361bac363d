/*
 * Decodes, checks, counts, encodes and repairs UTF-8 text. One decoder, decode_at, judges every
 * sequence, and validation, the longest well-formed prefix and the step to the next code point all
 * walk the text with it, so they agree on which bytes are ill-formed. An ill-formed stretch is
 * consumed one byte at a time: the step returns U+FFFD and moves one byte, and repair writes one
 * U+FFFD per byte it drops. Encoding turns surrogates and values above U+10FFFF into U+FFFD.
 */
#include "kx/text.hpp"

namespace kx {

namespace {

constexpr char32_t replacement_char = U'\uFFFD';

bool is_continuation(unsigned char byte) noexcept {
    // A continuation byte has the bit form 10xxxxxx.
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed sequence starting at text[pos] and its code point, or 0 when
// the bytes there are not well-formed UTF-8 (overlong forms, surrogates and code points above
// U+10FFFF are rejected by the ranges allowed for the second byte).
std::size_t decode_at(std::string_view text, std::size_t pos, char32_t& out) noexcept {
    // Precondition: pos < text.size(), since text[pos] is read unchecked.
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    unsigned char second_min = 0x80;
    unsigned char second_max = 0xBF;
    // C0 and C1 could only start overlong two-byte forms, so they fall through to the rejecting
    // branch with F5 to FF and stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        // After E0 a second byte below A0 would encode a value below U+0800; after ED one above 9F
        // would encode a surrogate.
        if (lead == 0xE0) second_min = 0xA0;
        if (lead == 0xED) second_max = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        // After F0 a second byte below 90 is overlong; after F4 one above 8F would exceed
        // U+10FFFF.
        if (lead == 0xF0) second_min = 0x90;
        if (lead == 0xF4) second_max = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is ill-formed; with pos < size the subtraction
    // cannot wrap.
    if (text.size() - pos < length) return 0;
    const auto second = static_cast<unsigned char>(text[pos + 1]);
    if (second < second_min || second > second_max) return 0;
    // For E2 82 AC: value starts at 2, becomes (2 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C =
    // 0x20AC.
    value = (value << 6) | (second & 0x3F);
    for (std::size_t i = 2; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!is_continuation(byte)) return 0;
        value = (value << 6) | (byte & 0x3F);
    }
    out = value;
    return length;
}

}  // namespace

char32_t next_non_ascii_code_point(std::string_view text, std::size_t& pos) noexcept {
    char32_t c = 0;
    const std::size_t length = decode_at(text, pos, c);
    // Only the lead byte is consumed, so the next byte gets its own try: F0 9F E2 82 fails at E2,
    // then 9F, the cut-off E2 82 and 82 fail in turn, giving four U+FFFD.
    if (length == 0) {
        ++pos;
        return replacement_char;
    }
    pos += length;
    return c;
}

bool is_valid_utf8(std::string_view text) noexcept {
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = 0;
        const std::size_t length = decode_at(text, pos, c);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

// For "ab€" followed by FF and "z" this gives 5: the two letters and the three bytes of €.
std::size_t valid_utf8_prefix(std::string_view text) noexcept {
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = 0;
        const std::size_t length = decode_at(text, pos, c);
        if (length == 0) break;
        pos += length;
    }
    return pos;
}

std::size_t count_code_points(std::string_view text) noexcept {
    std::size_t count = 0;
    // One count per step of next_code_point, so an ill-formed byte counts as one code point, just
    // as the walk sees it.
    for (std::size_t pos = 0; pos < text.size(); ++count) next_code_point(text, pos);
    return count;
}

void append_utf8(std::string& out, char32_t c) {
    // Surrogates and values beyond U+10FFFF have no well-formed encoding.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = replacement_char;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // For U+00E7: 0xC0 | 3 = C3, then 0x80 | 0x27 = A7.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string to_valid_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t valid = valid_utf8_prefix(text);
        out.append(text.substr(0, valid));
        // Stops once the rest is well-formed, including an empty rest.
        if (valid == text.size()) break;
        append_utf8(out, replacement_char);
        // Drops exactly the one ill-formed byte and resumes after it, so "x" then E2 82 gives x
        // and two U+FFFD, because E2 82 is cut off and 82 alone is a stray continuation.
        text.remove_prefix(valid + 1);
    }
    return out;
}

}  // namespace kx
