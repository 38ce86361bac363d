// What the update threads left in their slots, read once per frame on the UI thread.
#pragma once

#include <chrono>
#include <optional>

#include "kx/updater/staged_copy.hpp"

namespace kx::platform {
class Frame;
}

namespace kx {

struct AppState;

// How long the reason of an install that staged a copy but could not put it in place is shown
// before that copy starts and this window closes.
inline constexpr std::chrono::seconds STAGED_COPY_START_DELAY{5};

// How long the notice that the replacement is under way stays before this window closes: long
// enough to be read, and well inside the update script's first pause of about two seconds, after
// which it asks this process to end, waits until it has ended and only then moves the new
// program over it.
inline constexpr std::chrono::milliseconds REPLACEMENT_NOTICE_TIME{1000};

// Announces a release found by a check once per content of the update slot ("Yeni sürüm mevcut
// — üst panelden 'İndir ve kur' yapabilirsiniz"). Gives true when it announced in this frame;
// an install outcome then waits for the next frame.
bool announce_found_release(AppState& app);

// Handles an install outcome once. When the replacement is under way: the notice "Güncelleme
// uygulanıyor; uygulama yeniden başlatılacak…", and REPLACEMENT_NOTICE_TIME after the first
// frame that shows it whole the window closes (its close saves what is unsaved); each frame
// meanwhile asks for the next, so the close comes on time without input. When the install failed
// but this attempt staged a verified copy, still a file there: the notice "Yeni sürüm indirildi
// ama yerine konamadı: {} — geçici klasördeki kopyası açılıyor…" with the install's reason, and
// STAGED_COPY_START_DELAY after the first frame that shows it whole, in a frame of its own, the
// copy starts after a save and this window closes, so two instances never save over each
// other's data file. From the outcome to the last frame, app.install_ending holds the plan (the
// install button stays disabled, as another install would remove the copy or race the
// replacement); it goes only when the copy cannot start and the window stays. Otherwise the notice
// "Güncelleme indirilemedi — ayrıntı: {}" with the reason the install gave. Every failure the
// install reports happened before the update script started, so the script's log
// (%TEMP%\kx-guncelle.log, which only the script writes) is not named: it holds nothing of it.
void handle_install_outcome(AppState& app, platform::Frame& frame);

// A staged copy tells at its start, for longer than a notice usually stays, that it runs from
// the temporary folder and why the program it was staged for could not be replaced.
void tell_staged_copy_origin(AppState& app, const std::optional<StagedCopyRecord>& record);

}  // namespace kx
