// What the update threads left in their slots, read once per frame on the UI thread.
#pragma once

namespace kx {

struct AppState;

// Announces a release found by a check once per content of the update slot ("Yeni sürüm mevcut
// — üst panelden 'İndir ve kur' yapabilirsiniz"). Gives true when it announced in this frame;
// an install outcome then waits for the next frame.
bool announce_found_release(AppState& app);

}  // namespace kx
