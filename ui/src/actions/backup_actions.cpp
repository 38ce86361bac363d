#include "kx/ui/actions/backup_actions.hpp"

#include <filesystem>
#include <optional>
#include <utility>

#include "kx/data/data_file.hpp"
#include "kx/data/persisted_state.hpp"
#include "kx/data/safe_save.hpp"
#include "kx/data/user_file.hpp"
#include "kx/platform/files.hpp"
#include "kx/text.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/shell/calc_request.hpp"
#include "kx/ui/shell/input_map.hpp"
#include "kx/ui/shell/mode_table.hpp"

namespace kx {

namespace {

const platform::FileFilter JSON_FILTER[] = {{"JSON", {"json"}}};
const platform::FileFilter CSV_FILTER[] = {{"CSV", {"csv", "txt"}}};

// The path the user chose; nothing when the dialog was cancelled or could not be shown, the
// latter with its message as the notice.
std::optional<std::filesystem::path> chosen_path(AppState& app,
                                                 platform::FileDialogResult result) {
    if (!result) {
        set_notice(app, result.error());
        return std::nullopt;
    }
    return std::move(*result);
}

std::optional<std::string> read_chosen_file(AppState& app, const std::filesystem::path& path) {
    auto bytes = platform::read_file_capped(path, MAX_USER_FILE_BYTES);
    if (!bytes) {
        set_notice(app, "Dosya okunamadı");
        return std::nullopt;
    }
    return std::move(*bytes);
}

}  // namespace

void complete_mode_inputs(PersistedState& state) {
    for (const ModeSpec& mode : MODE_TABLE) {
        fill_input_defaults(insert_default_input(state.inputs, mode.id), mode.id);
    }
}

void fill_batch_lines(InputState& batch, const MatrahList& amounts) {
    batch.ek1.clear();
    for (const std::string& amount : amounts) {
        if (!batch.ek1.empty()) batch.ek1 += '\n';
        batch.ek1 += amount;
    }
    batch.secim = "kdv";
    if (batch.oran.empty()) batch.oran = "20";
}

void create_backup(AppState& app, platform::FileDialogs& dialogs) {
    // The document is taken before the dialog: it holds what the user saw when asking for it.
    const auto text = print_state_document(app.persisted);
    const auto path = chosen_path(app, dialogs.save_file(JSON_FILTER, "kestrane-yedek.json"));
    if (!path) return;
    if (!text) {
        set_notice(app, "Yedek alınamadı: " + text.error());
        return;
    }
    if (auto written = write_user_file(*path, *text); !written) {
        set_notice(app, "Yedek alınamadı: " + written.error());
        return;
    }
    set_notice(app, "Yedek dosyası oluşturuldu");
}

void restore_backup(AppState& app, platform::FileDialogs& dialogs) {
    const auto path = chosen_path(app, dialogs.open_file(JSON_FILTER));
    if (!path) return;
    const auto bytes = read_chosen_file(app, *path);
    if (!bytes) return;
    auto state = read_backup_file_bytes(*bytes);
    if (!state) {
        set_notice(app, state.error());
        return;
    }
    const auto aside = copy_data_file_aside(app.data_path, COPY_BEFORE_RESTORE);
    complete_mode_inputs(*state);
    app.persisted = std::move(*state);
    // A failed safety copy stays in the final notice: the user may want the old file kept.
    set_notice(app, aside ? std::string("Yedek yüklendi")
                          : "Yedek yüklendi — mevcut veri kopyalanamadı: " + aside.error());
    save_state(app);
}

void import_efatura_csv(AppState& app, platform::FileDialogs& dialogs) {
    const auto path = chosen_path(app, dialogs.open_file(CSV_FILTER));
    if (!path) return;
    const auto bytes = read_chosen_file(app, *path);
    if (!bytes) return;
    // The export is read as UTF-8 text; one in another encoding is refused rather than read
    // with its letters garbled.
    if (!is_valid_utf8(*bytes)) {
        set_notice(app, "Dosya okunamadı");
        return;
    }
    const MatrahList amounts = extract_matrah_amounts(*bytes);
    if (amounts.empty()) {
        set_notice(app, "Matrah bulunamadı");
        return;
    }
    app.current_mode = "batch";
    fill_batch_lines(get_current_input(app), amounts);
    set_notice(app, std::to_string(amounts.size()) + " matrah içe aktarıldı");
    save_state(app);
}

void create_backup(AppState& app) {
    create_backup(app, platform::native_file_dialogs());
}

void restore_backup(AppState& app) {
    restore_backup(app, platform::native_file_dialogs());
}

void import_efatura_csv(AppState& app) {
    import_efatura_csv(app, platform::native_file_dialogs());
}

}  // namespace kx
