// The widget inside the main window, for an opening whose own window could not be created or
// drawn: a movable window with the own window's title and inner size, drawn with the main
// window's context.
#pragma once

#include "kx/platform/main_window.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/toolkit/ui.hpp"

namespace kx::widget {

// One frame of the widget in that window. options: how the own window would have been asked
// for in this frame; its outer position, when present, is where the opening puts the window,
// else it goes to the middle of the main window. Positions reach the widget, and the data file,
// in desktop points, as its own window's would.
void show_widget_in_main_window(AppState& app, Ui& main_ui,
                                const platform::SecondWindowOptions& options);

}  // namespace kx::widget
