#include "kx/ui/shell/update_polling.hpp"

#include "kx/platform/files.hpp"
#include "kx/platform/main_window.hpp"
#include "kx/platform/process.hpp"
#include "kx/ui/app_state.hpp"

namespace kx {

bool announce_found_release(AppState& app) {
    if (app.update_announced || !app.update_slot->holds_value()) return false;
    app.update_announced = true;
    set_notice(app, "Yeni sürüm mevcut — üst panelden 'İndir ve kur' yapabilirsiniz");
    return true;
}

namespace {

// Starts the verified copy an install staged; false when it is not a regular file any more or
// does not start.
bool start_staged_copy(const std::filesystem::path& copy) {
    const auto kind = platform::file_kind(copy);
    if (!kind || *kind != platform::FileKind::File) return false;
    return platform::start_hidden_process(copy, {}, {}).has_value();
}

}  // namespace

void handle_install_outcome(AppState& app, platform::Frame& frame) {
    if (app.download_handled) return;
    const std::optional<InstallOutcome> outcome = app.download_slot->read();
    if (!outcome) return;
    app.download_handled = true;
    app.downloading = false;
    if (outcome->restart_pending) {
        set_notice(app, "Güncelleme uygulanıyor; uygulama yeniden başlatılacak…");
        frame.close_window();
        return;
    }
    // Saved before the new instance starts, so it reads what the user typed.
    if (outcome->staged_copy && persisted_changed(app)) save_state(app);
    if (outcome->staged_copy && start_staged_copy(*outcome->staged_copy)) {
        set_notice(app, "Yeni sürüm indirildi — lütfen mevcut pencereyi kapatın.");
        frame.close_window();
        return;
    }
    set_notice(app, "Güncelleme indirilemedi — ayrıntı: " + outcome->failure);
}

}  // namespace kx
