// The history's file and list actions, started from the history window and the commands.
#pragma once

#include <string_view>
#include <vector>

#include "kx/data/records.hpp"
#include "kx/platform/file_dialogs.hpp"

namespace kx {

struct AppState;

// Saves the history as gecmis.csv through the file-save dialog (Tarih in UTC, Mod, Sonuç,
// Detay, newest first); reports through notices. The native dialogs stand in where no dialogs
// are given.
void export_history_csv(AppState& app, platform::FileDialogs& dialogs);
void export_history_csv(AppState& app);

// Empties the history, keeping it in undo_history for "Geri al"; reports through notices.
void clear_history(AppState& app);

// The history after "Geri al": the entries saved since the clear stay in front, the cleared
// ones whose ids are not among them follow in their order, the whole cut to 100 entries. So an
// undo after new results were saved loses none of them.
std::vector<HistEntry> merge_cleared_history(std::vector<HistEntry> current,
                                             std::vector<HistEntry> cleared);

// The title of the mode in the mode table, or "Bilinmeyen mod" for an id it does not know.
std::string_view mode_title(std::string_view mode) noexcept;

}  // namespace kx
