// What the widget's keypad does to the text of its target field.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kx::widget {

// One keypad press: a Unicode scalar value types that character; the two values above the
// Unicode range are the editing keys.
using WidgetKey = std::uint32_t;
inline constexpr WidgetKey KEY_BACKSPACE = 0x110000;
inline constexpr WidgetKey KEY_CLEAR = 0x110001;

// Applies the presses in order: a character is appended as UTF-8, Backspace removes the last
// character (every byte of it; nothing when the text is empty), Clear empties the text.
void apply_keys(std::string& text, std::span<const WidgetKey> keys);

}  // namespace kx::widget
