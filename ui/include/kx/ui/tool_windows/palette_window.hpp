// The command palette's floating window.
#pragma once

#include "kx/ui/toolkit/ui.hpp"

namespace kx {

struct AppState;

// Draws "Komut Paleti · Ctrl+K" while palette_open: 500 x 440, its top centre 70 points below
// the top centre of the screen, not movable. Gives the search field the focus when palette_focus
// asks for it, keeps the selection in step with the query, releases the focus when its close
// button shuts it, and runs a clicked entry's command and closes the palette.
void show_palette_window(AppState& app, Ui& ui);

}  // namespace kx
