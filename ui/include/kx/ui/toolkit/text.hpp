// Text in the program's own styles: a size in points, an explicit colour, the strong look and
// the number (monospace) family. Outside text is always drawn as it is, never as a format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kx/text.hpp"
#include "kx/ui/theme.hpp"
#include "kx/ui/toolkit/ui.hpp"

struct ImFont;
struct ImDrawList;
struct ImVec2;

namespace kx::tk {

struct TextStyle {
    float size = 14.0f;  // points
    Rgba color;
    bool strong = false;  // drawn a second time a fraction of a point to the right
    bool number = false;  // the monospace family, whose first font is the number font
    // Large text of a few fixed words (the brand, titles): its font holds only the characters
    // prepared or drawn with it (platform::GlyphSet::Drawn).
    bool display = false;
    // Number text of an amount at any size, as an amount shrunk to fit is: its font holds what
    // amounts show, as the fonts of large amounts do (AMOUNT_TEXT_SIZE).
    bool amount = false;
};

// No text is drawn smaller (the widget's captions).
inline constexpr float SMALLEST_TEXT_SIZE = 10.0f;

// Number text this large is an amount: its font holds only the digits and signs of an amount
// and the characters amounts were drawn with (platform::GlyphSet::Amounts).
inline constexpr float AMOUNT_TEXT_SIZE = 25.0f;

inline constexpr TextStyle text_style(float size, Rgba color) {
    return {size, color, false, false};
}
inline constexpr TextStyle strong_style(float size, Rgba color) {
    return {size, color, true, false};
}
inline constexpr TextStyle number_style(float size, Rgba color) {
    return {size, color, false, true};
}
inline constexpr TextStyle display_style(float size, Rgba color) {
    return {size, color, true, false, true};
}
inline constexpr TextStyle amount_style(float size, Rgba color) {
    return {size, color, false, true, false, true};
}

// The style's font; null before the context's fonts were first built.
ImFont* style_font(platform::GuiContext& gui, const TextStyle& style);
ImFont* style_font(Ui& ui, const TextStyle& style);

// Asks the context for the font of every given style, so that the font atlas is built once with
// all of them instead of once more for each size a later frame first shows. Before the first
// frame, they are all in the first atlas.
void prepare_fonts(platform::GuiContext& gui, std::span<const TextStyle> styles);
void prepare_fonts(Ui& ui, std::span<const TextStyle> styles);
// Asks for the style's font and has it hold the text's characters, for a font that holds only
// what it is given (amounts, display text): drawn in the first frame, the text needs no second
// atlas.
void prepare_text(platform::GuiContext& gui, const TextStyle& style, std::string_view text);

// Makes the style's font and colour current for the toolkit's own widgets until it ends.
class StyleScope {
public:
    StyleScope(Ui& ui, const TextStyle& style);
    ~StyleScope();
    StyleScope(const StyleScope&) = delete;
    StyleScope& operator=(const StyleScope&) = delete;

private:
    bool font_pushed_;
};

// Width and height of the text in the style, in points.
float text_width(Ui& ui, std::string_view text, const TextStyle& style);
float text_height(Ui& ui, const TextStyle& style);

// Paints the text with its top-left corner at pos (screen points), without taking room in the
// layout: for labels inside something already placed, such as a button.
void draw_text_at(Ui& ui, ImDrawList& list, ImVec2 pos, std::string_view text,
                  const TextStyle& style);

// One label at the cursor.
void text(Ui& ui, std::string_view text, const TextStyle& style);

// The toolkit's default text: the current font size and text colour, neither strong nor in the
// number family.
TextStyle default_text_style();

// A label that breaks its lines to stay within the given width, or the available width when
// it is 0, where break_lines breaks them; a word cut there ends in "…" and shows whole as a
// tooltip while the pointer rests on its line. The label is as wide as its widest line, so a
// window that fits its content shrinks to it.
void text_wrapped(Ui& ui, std::string_view text, const TextStyle& style, float width = 0.0f);

// A label placed at the right end of the current row, after what the row already holds.
void text_right(Ui& ui, std::string_view text, const TextStyle& style);

enum class Align : std::uint8_t { Left, Center, Right };

// A label in a cell of the given width (and the line's height), cut with "…" when it does not
// fit; a cut label shows its whole text as a tooltip while the pointer rests on it.
void text_in_width(Ui& ui, std::string_view text, const TextStyle& style, float width,
                   Align align = Align::Left);

// How far a text that would rather shrink than be cut may shrink: down to min_size, step points
// at a time. Each size on the way is a font of its own in the atlas, so a text that starts
// large takes larger steps.
struct Shrink {
    float min_size;
    float step = 1.0f;
};

// The sizes a text steps down through to fit a width (text_fitted_in_width): the style's own,
// then a step smaller each time, down to the smallest size (never below it, and that size itself
// last). Only the size differs from the style.
std::vector<TextStyle> shrink_steps(const TextStyle& style, Shrink shrink);

// The first of shrink_steps at which the text fits the width; the last when none does.
TextStyle fitted_style(Ui& ui, std::string_view text, const TextStyle& style, float width,
                       Shrink shrink);

// text_in_width for a text that would rather shrink than be cut, such as an amount: drawn in
// fitted_style on the line of the style's own size, centred on it, and cut with "…" (showing
// whole as a tooltip) only when it does not fit even at the smallest size.
void text_fitted_in_width(Ui& ui, std::string_view text, const TextStyle& style, float width,
                          Shrink shrink, Align align = Align::Left);

// Paints a label on the item placed last (a button, a selectable, a combo box), within the box
// from min to max in screen points, centred vertically: cut with "…" when it does not fit, and
// then showing its whole text as a tooltip while the pointer rests on that item. The text is
// only painted, never read as an id or a format, so outside text shows as it is.
void text_in_box(Ui& ui, std::string_view text, const TextStyle& style, ImVec2 min, ImVec2 max,
                 Align align = Align::Left);

// text_in_box within the frame of the item placed last, inside its horizontal frame padding and
// short of right_reserve points at its right end (a combo box's arrow).
void text_on_item(Ui& ui, std::string_view text, const TextStyle& style, Align align = Align::Left,
                  float right_reserve = 0.0f);

// A selectable row of the given size (the toolkit's rules for a zero width or height) showing
// outside text, painted as text_in_box paints it from the cursor on. With span, the row takes
// the given width in the layout (a popup grows to it) but reacts and lights up across the whole
// available width. Its id is fixed: the caller tells rows apart by their index on the id stack.
// Returns true when it was clicked.
bool text_selectable(Ui& ui, std::string_view text, const TextStyle& style, bool selected,
                     ImVec2 size, bool span = false);

// How much of a text fits a width: the longest start of it, cut at a character boundary, that
// with the ellipsis after it is no wider than width for the given measure; all of it when it
// fits as it is (then cut is false). A length of 0 with cut set: not even one character fits.
struct Fit {
    std::size_t length = 0;
    bool cut = false;
};

inline constexpr std::string_view ELLIPSIS = "\u2026";

template <class Measure>
Fit fit_text(std::string_view text, float width, Measure&& measure) {
    if (measure(text) <= width) return {text.size(), false};
    const float room = width - measure(ELLIPSIS);
    // Prefix widths only grow with the length, so a binary search over byte positions finds the
    // cut: a long text costs a few measures, not one per character. low always ends a character
    // and fits; no character end beyond high fits.
    std::size_t low = 0, high = text.size();
    while (low < high) {
        std::size_t mid = low + (high - low + 1) / 2;
        while (mid > low && mid < text.size() &&
               (static_cast<unsigned char>(text[mid]) & 0xC0) == 0x80) {
            --mid;
        }
        if (mid == low) {
            mid = low;
            (void)next_code_point(text, mid);
            if (mid > high) break;
        }
        if (measure(text.substr(0, mid)) <= room) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return {low, true};
}

}  // namespace kx::tk
