// The main window's three bands, drawn every frame after the live result: the top bar in its
// panel, the central area with the calculator screen, the footer, and the resize grip.
#pragma once

#include "kx/ui/toolkit/ui.hpp"

namespace kx {

struct AppState;

// The main window's width W this frame (each edge rounded to 1/32 point).
float main_window_width();

// Asks the context for every font the bands draw, so that the first atlas already holds them.
void prepare_main_screen_fonts(platform::GuiContext& gui);

// Draws the bands into the page window that is current; it fills the main window with no
// padding.
void show_main_screen(AppState& app, Ui& ui);

}  // namespace kx
