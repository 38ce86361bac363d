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
// window, which stays open with the save's notice.
void start_staged_copy(AppState& app, platform::Frame& frame, const std::filesystem::path& copy,
                       const std::string& reason) {
    if (persisted_changed(app)) save_state(app);
    if (persisted_changed(app)) return;
    const auto not_started = launch_staged_copy(copy);
    if (!not_started) {
        frame.close_window();
        return;
    }
    set_notice(app, "Güncelleme indirilemedi — ayrıntı: " + reason +
                        "; yeni sürümün kopyası açılamadı: " + *not_started);
}

void end_window_when_due(AppState& app, platform::Frame& frame) {
    if (!app.install_ending) return;
    if (std::chrono::steady_clock::now() < app.install_ending->due) {
        // Without input the runner draws a frame only now and then, later than the update
        // script waits before it moves the new program over this one.
        if (!app.install_ending->staged_copy) frame.request_repaint();
        return;
    }
    const InstallEnding ending = std::move(*app.install_ending);
    app.install_ending.reset();
    if (ending.staged_copy) {
        start_staged_copy(app, frame, *ending.staged_copy, ending.reason);
    } else {
        frame.close_window();
    }
}

}  // namespace

void handle_install_outcome(AppState& app, platform::Frame& frame) {
    end_window_when_due(app, frame);
    if (app.download_handled) return;
    const std::optional<InstallOutcome> outcome = app.download_slot->read();
    if (!outcome) return;
    app.download_handled = true;
    app.downloading = false;
    const auto now = std::chrono::steady_clock::now();
    if (outcome->restart_pending) {
        set_notice(app, "Güncelleme uygulanıyor; uygulama yeniden başlatılacak…");
        app.install_ending = InstallEnding{now + REPLACEMENT_NOTICE_TIME, std::nullopt, {}};
        frame.request_repaint();
        return;
    }
    if (outcome->staged_copy && !staged_copy_problem(*outcome->staged_copy)) {
        app.install_ending =
            InstallEnding{now + STAGED_COPY_START_DELAY, *outcome->staged_copy, outcome->failure};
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
