#include "windows/utf16_text.hpp"

#include <kx/text.hpp>

namespace kx::platform {

namespace {

// An unpaired surrogate is written as its own three-byte form, so the result stays visibly
// invalid instead of turning into U+FFFD.
void append_code_point(std::string& out, char32_t c) {
    if (c < 0xD800 || c > 0xDFFF) {
        append_utf8(out, c);
        return;
    }
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

bool is_high_surrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool is_low_surrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

// Converted by hand: WideCharToMultiByte would turn an unpaired surrogate into U+FFFD and hide
// that the text was not valid.
std::string utf8_from_utf16(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = static_cast<char16_t>(text[i]);
        if (is_high_surrogate(c) && i + 1 < text.size()) {
            const char32_t low = static_cast<char16_t>(text[i + 1]);
            if (is_low_surrogate(low)) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        append_code_point(out, c);
    }
    return out;
}

}  // namespace kx::platform
