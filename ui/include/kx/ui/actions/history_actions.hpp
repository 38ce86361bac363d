// The history's file and list actions, started from the history window and the commands.
#pragma once

namespace kx {

struct AppState;

// Saves the history as gecmis.csv through the file-save dialog; reports through notices.
void export_history_csv(AppState& app);

// Empties the history, keeping it in undo_history for "Geri al"; reports through notices.
void clear_history(AppState& app);

}  // namespace kx
