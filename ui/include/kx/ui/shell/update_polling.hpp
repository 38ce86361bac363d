// What the update threads left in their slots, read once per frame on the UI thread.
#pragma once

namespace kx::platform {
class Frame;
}

namespace kx {

struct AppState;

// Announces a release found by a check once per content of the update slot ("Yeni sürüm mevcut
// — üst panelden 'İndir ve kur' yapabilirsiniz"). Gives true when it announced in this frame;
// an install outcome then waits for the next frame.
bool announce_found_release(AppState& app);

// Handles an install outcome once. When the replacement is under way: the notice "Güncelleme
// uygulanıyor; uygulama yeniden başlatılacak…" and the window closes (its close saves what is
// unsaved). When the install failed but this attempt staged a verified copy: that copy is started
// after a save, the notice "Yeni sürüm indirildi — lütfen mevcut pencereyi kapatın." is set and
// this window closes too, so two instances never save over each other's data file. Otherwise
// the notice "Güncelleme indirilemedi — ayrıntı: {}" with the reason the install gave. Every
// failure the install reports happened before the update script started, so the script's log
// (%TEMP%\kx-guncelle.log, which only the script writes) is not named: it holds nothing of it.
void handle_install_outcome(AppState& app, platform::Frame& frame);

}  // namespace kx
