// Every floating window of the main window, drawn once per frame after the screens.
#pragma once

#include "kx/ui/toolkit/ui.hpp"

namespace kx {

struct AppState;

// Draws the open tool windows in their fixed order, then the notice, and applies what their
// bodies report.
void show_windows(AppState& app, Ui& ui);

}  // namespace kx
