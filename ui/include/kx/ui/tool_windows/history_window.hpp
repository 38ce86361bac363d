// The history window: the saved results, newest first, each a button that brings its mode and
// inputs back into the form; a toolbar to export the history as CSV and to clear it.
#pragma once

#include <optional>
#include <string>

#include "kx/data/records.hpp"
#include "kx/ui/toolkit/ui.hpp"

namespace kx {

struct AppState;

// A row click: the entry's mode and a copy of its inputs, applied after the window is drawn.
struct RestoreRequest {
    std::string mode;
    InputState inputs;
};

// Makes the mode current with the inputs in place of its earlier ones, closes the history window
// and shows "Kayıt geri yüklendi". Saves nothing: the inputs reach the file with the next save.
void apply_restore_request(AppState& app, RestoreRequest request);

// "dd.mm HH:MM  ·  {mode title}  ·  {amount}": one row's text, the time in UTC (empty when out
// of range), the amount in the stored display settings.
std::string history_row_text(const HistEntry& entry, const PersistedState& persisted);

// Draws "Geçmiş · son 100 kayıt" while history_open (540 x 460, movable), runs the toolbar's
// actions at once and applies a clicked row afterwards.
void show_history_window(AppState& app, Ui& ui);

}  // namespace kx
