// The data actions behind file dialogs: backups and the e-invoice import.
#pragma once

#include <cstddef>

#include "kx/data/einvoice_import.hpp"
#include "kx/data/records.hpp"
#include "kx/platform/file_dialogs.hpp"

namespace kx {

struct AppState;

// Backups and e-invoice exports larger than this are refused unread: the real files stay far
// below it, and a wrong choice (a disk image, a video) must not exhaust memory.
inline constexpr std::size_t MAX_USER_FILE_BYTES = 32 * 1024 * 1024;

// Writes the whole persisted state, as it is in memory, to a backup file chosen in the save
// dialog; "Yedek dosyası oluşturuldu" or "Yedek alınamadı: {}". The native dialogs stand in
// where no dialogs are given.
void create_backup(AppState& app, platform::FileDialogs& dialogs);
void create_backup(AppState& app);

// Replaces the persisted state with a backup file chosen in the open dialog, after copying the
// data file aside as veri-yukleme-oncesi.json, and saves it. A file that cannot be read, is not
// one JSON value or is not a backup changes nothing but the notice.
void restore_backup(AppState& app, platform::FileDialogs& dialogs);
void restore_backup(AppState& app);

// Reads the tax-base amounts of an e-invoice CSV export chosen in the open dialog into the
// batch calculator's lines, switches to the batch mode and saves. A file that cannot be read or
// is not UTF-8 text ("Dosya okunamadı"), or holds no amount ("Matrah bulunamadı"), changes
// nothing but the notice.
void import_efatura_csv(AppState& app, platform::FileDialogs& dialogs);
void import_efatura_csv(AppState& app);

// Gives every mode of the table its input record with its choice defaults; records under other
// ids stay as they are.
void complete_mode_inputs(PersistedState& state);

// The batch form's lines become the amounts, one a line, its sub-mode "kdv", and an empty
// default rate "20"; other slots stay as they are.
void fill_batch_lines(InputState& batch, const MatrahList& amounts);

}  // namespace kx
