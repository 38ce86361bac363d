// The print preview: a summary text as it would be printed, with a button to copy it.
#pragma once

#include "kx/ui/toolkit/ui.hpp"

namespace kx {

struct AppState;

// Draws the window titled preview_title while preview_open (560 x 400, movable); its toolkit
// state (position, size, collapsed) belongs to that title. "Panoya kopyala" puts preview_text
// on the clipboard and shows "Özet panoya kopyalandı", whatever the clipboard made of it.
void show_print_preview_window(AppState& app, Ui& ui);

}  // namespace kx
