// The kinds of button of the program's own screens. Each kind looks alike everywhere, in
// both themes; what a click does is the caller's business.
#pragma once

#include <imgui.h>

#include <string_view>

#include "kx/ui/theme.hpp"
#include "kx/ui/toolkit/text.hpp"
#include "kx/ui/toolkit/ui.hpp"

namespace kx::tk {

// A button's fixed look: its label in a text style, the fill and 1-point stroke it keeps in
// every state (the toolkit only adds its hover expansion), its corner radius and minimum size.
// The label is a fixed text of the program; it doubles as the button's id within the window.
struct StyledButton {
    std::string_view label;
    TextStyle text;
    Rgba fill;
    Rgba stroke;
    float rounding = 6.0f;
    ImVec2 min_size;
    float text_align = 0.5f;  // 0 puts the label at the left inner margin, 0.5 centres it
    // Takes the theme's own fills and strokes for rest, hover and press instead of fill and
    // stroke (the look of the toolkit's plain buttons).
    bool ordinary = false;
};

// The standard button: 15.5 points, text2 on surface2, border stroke, radius 6, 64 x 34.
StyledButton add_secondary_button(std::string_view label, const ThemeColors& colors);

// The accent button: 15.5 points, white on the given colour, radius 6, 74 x 32.
StyledButton add_primary_button(std::string_view label, Rgba color);

// The theme's ordinary button: its label at 14 points in text, on the theme's own fills and
// strokes for rest, hover and press, and as large as its label with the inner margins.
StyledButton add_ordinary_button(std::string_view label, const ThemeColors& colors);

// The size the button takes: its label with the toolkit's inner margins, at least its minimum.
ImVec2 button_size(Ui& ui, const StyledButton& button);

// Draws the button at the cursor; a disabled one takes the toolkit's disabled look and never
// reports a click. Returns true when it was clicked in this frame.
bool place_button(Ui& ui, const StyledButton& button, bool enabled = true);

// The look of a window button, for measuring it before it is placed.
StyledButton title_button_look(std::string_view label, const ThemeColors& colors, bool close);

// A window button of the title bar, at least 44 x 44, radius 5, surface2 with a border stroke;
// the close button's symbol is larger (18 points) and red, the others 16 points in text2. Shows
// the tooltip while the pointer rests on it. Returns true on a click.
bool add_title_button(Ui& ui, std::string_view label, std::string_view tooltip,
                      const ThemeColors& colors, bool close);

// A small icon button (the widget's header), at least 44 x 44, radius 5, 14-point text: red with
// danger, else cyan while active, else text2. Active: filled with the accent scaled by 0.18 and
// stroked in the accent; otherwise surface2 and the border colour. The accent and border are
// those of the dark or the light set by the dark flag. Shows the tooltip; true on a click.
bool add_icon_button(Ui& ui, std::string_view label, std::string_view tooltip,
                     const ThemeColors& colors, bool dark, bool active, bool danger);

// The tooltip text of the item drawn last, while the pointer rests on it.
void item_tooltip(std::string_view text);

}  // namespace kx::tk
