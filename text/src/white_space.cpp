#include "kx/text.hpp"

namespace kx {

bool is_unicode_white_space(char32_t c) noexcept {
    switch (c) {
        case 0x0009:
        case 0x000A:
        case 0x000B:
        case 0x000C:
        case 0x000D:
        case 0x0020:
        case 0x0085:
        case 0x00A0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

namespace {

// Invalid bytes decode to U+FFFD, which is not white space, so they are always kept.
bool white_space_at(std::string_view text, std::size_t& pos) noexcept {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
        ++pos;
        return byte == ' ' || (byte >= '\t' && byte <= '\r');
    }
    return is_unicode_white_space(next_non_ascii_code_point(text, pos));
}

bool is_ascii_non_white(char byte) noexcept {
    const auto b = static_cast<unsigned char>(byte);
    return b < 0x80 && b != ' ' && (b < '\t' || b > '\r');
}

bool is_continuation(char byte) noexcept {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// True when the text ends with a white-space character, whose first byte is then put in
// start. Steps back over at most three continuation bytes to the lead byte; when the bytes from
// there do not decode to exactly one character reaching the end, the last byte is ill-formed.
bool ends_with_white_space(std::string_view text, std::size_t& start) noexcept {
    std::size_t lead = text.size() - 1;
    while (lead > 0 && text.size() - lead < 4 && is_continuation(text[lead])) --lead;
    std::size_t pos = lead;
    const bool white = white_space_at(text, pos);
    if (!white || pos != text.size()) return false;
    start = lead;
    return true;
}

}  // namespace

std::string_view trim_white_space_at_edges(std::string_view text) noexcept {
    if (text.empty() || (is_ascii_non_white(text.front()) && is_ascii_non_white(text.back()))) {
        return text;
    }
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!white_space_at(text, next)) break;
        begin = next;
    }
    text.remove_prefix(begin);
    std::size_t start = 0;
    while (!text.empty() && ends_with_white_space(text, start)) text = text.substr(0, start);
    return text;
}

bool has_white_space(std::string_view text) noexcept {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte > ' ' && byte < 0x80) {
            ++pos;  // printable ASCII, the usual case
        } else if (is_unicode_white_space(next_code_point(text, pos))) {
            return true;
        }
    }
    return false;
}

std::string remove_white_space(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Copies each run of characters between white space in one piece.
    std::size_t run_start = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        if (white_space_at(text, pos)) {
            out.append(text.substr(run_start, start - run_start));
            run_start = pos;
        }
    }
    out.append(text.substr(run_start));
    return out;
}

}  // namespace kx
