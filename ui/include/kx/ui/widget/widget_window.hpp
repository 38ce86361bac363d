// The widget: a small calculator in a second native window of its own, shown while the stored
// switch `aktif` is on.
#pragma once

#include "kx/platform/main_window.hpp"
#include "kx/ui/app_state.hpp"

namespace kx {

inline constexpr const char* WIDGET_TITLE = "Kestrane \u00B7 Widget";

// The widget window for this frame of the main window: shown and drawn while `aktif` is on;
// while it is off, the next opening is prepared (stored position sent again, keypad on the
// first field). A close request of the system clears `aktif` and saves.
void show_widget_window(AppState& app, platform::Frame& main_frame);

// How the widget window is to look this frame: its title, the inner size of its form, the
// minimum size, no system frame, the on-top level, and the stored position when the window is
// to be put back there.
platform::SecondWindowOptions widget_window_options(const AppState& app);

}  // namespace kx
