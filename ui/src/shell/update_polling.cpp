#include "kx/ui/shell/update_polling.hpp"

#include "kx/platform/files.hpp"
#include "kx/platform/main_window.hpp"
#include "kx/platform/process.hpp"
#include "kx/text.hpp"
#include "kx/ui/app_state.hpp"

namespace kx {

bool announce_found_release(AppState& app) {
    if (app.update_announced || !app.update_slot->holds_value()) return false;
    app.update_announced = true;
    set_notice(app, "Yeni sürüm mevcut — üst panelden 'İndir ve kur' yapabilirsiniz");
    return true;
}

namespace {

// Why the verified copy an install staged cannot be started: gone, or no longer a file.
std::optional<std::string> staged_copy_problem(const std::filesystem::path& copy) {
    const auto kind = platform::file_kind(copy);
    if (!kind) return kind.error().text();
    if (*kind != platform::FileKind::File) return "dosya değil";
    return std::nullopt;
}

// Starts that copy; why it did not start otherwise.
std::optional<std::string> launch_staged_copy(const std::filesystem::path& copy) {
    if (auto problem = staged_copy_problem(copy)) return problem;
    if (auto started = platform::start_hidden_process(copy, {}, {}); !started) {
        return started.error().text();
    }
    return std::nullopt;
}

// Saved before the new instance starts, so it reads what the user typed. When that save fails
// the copy stays unstarted: it would miss those changes, and find the data folder held by this
// window, which stays open with the save's notice. True when the copy started.
bool start_staged_copy(AppState& app, const std::filesystem::path& copy,
                       const std::string& reason) {
    if (persisted_changed(app)) save_state(app);
    if (persisted_changed(app)) return false;
    const auto not_started = launch_staged_copy(copy);
    if (!not_started) return true;
    set_notice(app, "Güncelleme indirilemedi — ayrıntı: " + reason +
                        "; yeni sürümün kopyası açılamadı: " + *not_started);
    return false;
}

// The ending stays to the last frame, so the install button stays held; it goes only when the
// window stays after all, the copy unstarted, and another try is the user's to make.
void end_window_when_due(AppState& app, platform::Frame& frame) {
    if (!app.install_ending || app.install_ending->closing) return;
    InstallEnding& ending = *app.install_ending;
    // The notice's time counts from the first frame that shows it whole, which a loaded machine
    // may draw well after the outcome came.
    if (!ending.due && app.notice.seen_at) ending.due = *app.notice.seen_at + ending.notice_time;
    if (!ending.due || std::chrono::steady_clock::now() < *ending.due) {
        // Without input the runner draws a frame only now and then, later than the update
        // script waits before it moves the new program over this one.
        if (!ending.staged_copy) frame.request_repaint();
        return;
    }
    if (ending.staged_copy && !start_staged_copy(app, *ending.staged_copy, ending.reason)) {
        app.install_ending.reset();
        return;
    }
    ending.closing = true;
    frame.close_window();
}

}  // namespace

void handle_install_outcome(AppState& app, platform::Frame& frame) {
    end_window_when_due(app, frame);
    if (app.download_handled) return;
    const std::optional<InstallOutcome> outcome = app.download_slot->read();
    if (!outcome) return;
    app.download_handled = true;
    app.downloading = false;
    if (outcome->restart_pending) {
        set_notice(app, "Güncelleme uygulanıyor; uygulama yeniden başlatılacak…");
        app.install_ending = InstallEnding{REPLACEMENT_NOTICE_TIME, std::nullopt, std::nullopt, {}};
        return;
    }
    if (outcome->staged_copy && !staged_copy_problem(*outcome->staged_copy)) {
        app.install_ending = InstallEnding{STAGED_COPY_START_DELAY, std::nullopt,
                                           *outcome->staged_copy, outcome->failure};
        // Seen until the window closes.
        set_notice(app,
                   "Yeni sürüm indirildi ama yerine konamadı: " + outcome->failure +
                       " — geçici klasördeki kopyası açılıyor…",
                   STAGED_COPY_START_DELAY.count() + 1);
        return;
    }
    set_notice(app, "Güncelleme indirilemedi — ayrıntı: " + outcome->failure);
}

void tell_staged_copy_origin(AppState& app, const std::optional<StagedCopyRecord>& record) {
    if (!record) return;
    set_notice(app,
               "Yeni sürüm geçici klasörden çalışıyor — " +
                   path_text(record->target.folder / record->target.name) +
                   " yerine konamadı: " + record->reason,
               15);
}

}  // namespace kx
