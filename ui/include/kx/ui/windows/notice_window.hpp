// The notice in the bottom-right corner, with "Geri al" while a cleared history can come back.
#pragma once

#include "kx/ui/toolkit/ui.hpp"

namespace kx {

struct AppState;

// Draws the notice while it lasts, in a window without title bar, 16 points from the bottom
// right corner of the screen. A click on "Geri al" puts the cleared history back, shows
// "Geçmiş geri getirildi" and saves.
void show_notice_window(AppState& app, Ui& ui);

// "Geri al": the history becomes the copy taken when it was cleared (the copy is used up), the
// notice "Geçmiş geri getirildi" is set, then the state is saved. Nothing without a copy.
void undo_history_clear(AppState& app);

}  // namespace kx
