// Keeping the floating windows of the main window whole on it, whatever its size: a window
// larger than the main window's area is shrunk to it, one lying partly off it is moved back.
#pragma once

#include <imgui.h>

namespace kx::tk {

// A rectangle of the screen in points: its top-left corner and its size.
struct ScreenRect {
    ImVec2 position;
    ImVec2 size;
};

// The main window's content area.
ScreenRect main_window_area();

// Where a window takes to lie wholly in area: no larger than the area, and moved no further
// than it must be.
ScreenRect fit_inside(ScreenRect window, ScreenRect area);

}  // namespace kx::tk
