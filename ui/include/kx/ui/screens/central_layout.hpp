// The central area of the main window, laid out in one, two or three columns by its width,
// and the footer strip below it.
#pragma once

#include "kx/ui/theme.hpp"
#include "kx/ui/toolkit/ui.hpp"

namespace kx {

struct AppState;

// The calculator screen in the region the frame gives it (full width, height central_height):
// three columns from 1040 points, two from 820, else one with a mode combo box.
void show_central(Ui& ui, bool compact, float w, AppState& app, const ThemeColors& colors,
                  bool dark, float central_height);

// The one-column content: the page background, the mode row (when asked for), the input column
// in a region of narrow_input_height, then the result column in its own scroll area. Without
// the mode row it is the right column of the two-column layout.
void show_narrow_layout(Ui& ui, bool dark, bool with_mode_row, AppState& app,
                        const ThemeColors& colors);

// The footer strip: the version on the left; the currency and the decimals on the right, clear
// of the resize grip in the corner. The strip is the current region, 24 points high.
void show_footer(Ui& ui, const ThemeColors& colors, AppState& app);

// Ends the footer's right-hand text this far from the strip's right edge: the grip's square.
inline constexpr float RESIZE_GRIP_SIZE = 18.0f;

}  // namespace kx
