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
    return is_unicode_white_space(next_code_point(text, pos));
}

}  // namespace

std::string_view trim_white_space(std::string_view text) noexcept {
    std::size_t begin = text.size();
    std::size_t end = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        if (!white_space_at(text, pos)) {
            if (begin == text.size()) begin = start;
            end = pos;
        }
    }
    if (begin >= end) return text.substr(0, 0);
    return text.substr(begin, end - begin);
}

std::string remove_white_space(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        if (!white_space_at(text, pos)) out.append(text.substr(start, pos - start));
    }
    return out;
}

}  // namespace kx
