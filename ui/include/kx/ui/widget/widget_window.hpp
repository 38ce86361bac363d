// The widget: a small calculator in a second native window of its own, shown while the stored
// switch `aktif` is on.
#pragma once

#include "kx/platform/main_window.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/toolkit/ui.hpp"

namespace kx {

inline constexpr const char* WIDGET_TITLE = "Kestrane \u00B7 Widget";

// The widget window for this frame of the main window (main_ui): shown and drawn while `aktif`
// is on; while it is off, the next opening is prepared (stored position sent again, keypad on
// the first field, its own window tried again). A close request of the system clears `aktif` and
// saves. When its own window cannot be created or drawn, the widget shows in a window of the
// same title inside the main window for the rest of the opening.
void show_widget_window(AppState& app, Ui& main_ui);

// How the widget window is to look this frame: its title, the inner size of its form, the
// minimum size, no system frame, the on-top level, and the stored position when the window is
// to be put back there.
platform::SecondWindowOptions widget_window_options(const AppState& app);

}  // namespace kx
