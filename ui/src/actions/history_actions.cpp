/*
 * Exports the history to CSV through save_csv_file, clears it into an undo copy, and merges a
 * cleared copy back. Clearing moves the history into app.undo_history, sets a long notice and
 * saves. Merging puts entries saved since the clear first, then adds cleared ones whose ids are
 * new, up to HISTORY_CAP.
 */
#include "kx/ui/actions/history_actions.hpp"

#include <unordered_set>

#include "kx/data/csv_writer.hpp"
#include "kx/data/limits.hpp"
#include "kx/platform/date_time.hpp"
#include "kx/ui/actions/save_csv_file.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/shell/mode_table.hpp"

namespace kx {

namespace {

std::string history_csv_text(const std::vector<HistEntry>& history) {
    std::vector<std::vector<std::string>> rows;
    // One more row for the header.
    rows.reserve(history.size() + 1);
    rows.push_back({"Tarih", "Mod", "Sonuç", "Detay"});
    for (const HistEntry& entry : history) {
        // Times are written as UTC date-times; an unknown mode id becomes "Bilinmeyen mod" through
        // mode_title.
        rows.push_back({platform::format_utc_date_time(entry.timestamp),
                        std::string(mode_title(entry.mode)), entry.ana, entry.detay});
    }
    return write_csv(rows);
}

}  // namespace

std::string_view mode_title(std::string_view mode) noexcept {
    const ModeSpec* spec = find_mode(mode);
    return spec != nullptr ? spec->title : std::string_view("Bilinmeyen mod");
}

void export_history_csv(AppState& app, platform::FileDialogs& dialogs) {
    if (app.persisted.history.empty()) {
        set_notice(app, "Aktarılacak geçmiş kaydı yok");
        return;
    }
    save_csv_file(app, dialogs, history_csv_text(app.persisted.history), "gecmis.csv",
                  "Geçmiş CSV dışa aktarıldı");
}

void export_history_csv(AppState& app) {
    export_history_csv(app, platform::native_file_dialogs());
}

void clear_history(AppState& app) {
    if (app.persisted.history.empty()) {
        set_notice(app, "Geçmiş zaten boş");
        return;
    }
    // After the move the source is only valid in an unspecified state; the clear below leaves it
    // empty for certain.
    app.undo_history = std::move(app.persisted.history);
    app.persisted.history.clear();
    // Longer than set_notice's three seconds: the notice carries the undo button.
    set_notice(app, "Geçmiş temizlendi — 'Geri al' ile getirebilirsiniz", 12);
    save_state(app);
}

// Example: current ids {c}, cleared ids {a, c}, cap not reached: the result is c then a. If
// current already holds HISTORY_CAP entries, nothing is added.
std::vector<HistEntry> merge_cleared_history(std::vector<HistEntry> current,
                                             std::vector<HistEntry> cleared) {
    std::unordered_set<std::string> saved_since;
    for (const HistEntry& entry : current) saved_since.insert(entry.id);
    for (HistEntry& entry : cleared) {
        if (current.size() >= HISTORY_CAP) break;
        if (!saved_since.contains(entry.id)) current.push_back(std::move(entry));
    }
    return current;
}

}  // namespace kx
