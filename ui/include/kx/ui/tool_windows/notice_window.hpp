// The notice in the bottom-right corner, with "Geri al" while a cleared history can come back.
#pragma once

#include "kx/ui/toolkit/ui.hpp"

namespace kx {

struct AppState;

// Draws the notice while it lasts, in a window without title bar, 16 points from the bottom
// right corner of the screen, and notes in the notice the first frame that shows it whole (a
// frame whose window has yet to take the notice's size keeps it out of sight). A click on
// "Geri al" puts the cleared history back, shows "Geçmiş geri getirildi" and saves.
void show_notice_window(AppState& app, Ui& ui);

// "Geri al": the copy taken when the history was cleared comes back behind the entries saved
// since (merge_cleared_history; the copy is used up), the notice "Geçmiş geri getirildi" is
// set, then the state is saved. Nothing without a copy.
void undo_history_clear(AppState& app);

}  // namespace kx
