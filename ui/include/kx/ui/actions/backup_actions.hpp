// The data actions behind file dialogs: backups and the e-invoice import.
#pragma once

namespace kx {

struct AppState;

// Writes the whole persisted state to a backup file chosen in the save dialog.
void create_backup(AppState& app);

// Replaces the persisted state with a backup file chosen in the open dialog.
void restore_backup(AppState& app);

// Reads the tax-base amounts of an e-invoice CSV export into the batch calculator.
void import_efatura_csv(AppState& app);

}  // namespace kx
