#include "widget/widget_keypad.hpp"

#include "kx/text.hpp"

namespace kx::widget {
namespace {

bool is_continuation(unsigned char byte) noexcept {
    return (byte & 0xC0) == 0x80;
}

std::size_t sequence_length(unsigned char lead) noexcept {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// Removing a lone byte of a character would leave text that no save can write.
void remove_last_character(std::string& text) {
    if (text.empty()) return;
    std::size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 &&
           is_continuation(static_cast<unsigned char>(text[start]))) {
        --start;
    }
    const std::size_t length = sequence_length(static_cast<unsigned char>(text[start]));
    // A broken tail goes byte by byte.
    text.erase(length == text.size() - start ? start : text.size() - 1);
}

}  // namespace

void apply_keys(std::string& text, std::span<const WidgetKey> keys) {
    for (const WidgetKey key : keys) {
        if (key == KEY_BACKSPACE) {
            remove_last_character(text);
        } else if (key == KEY_CLEAR) {
            text.clear();
        } else {
            append_utf8(text, static_cast<char32_t>(key));
        }
    }
}

}  // namespace kx::widget
