/*
 * Draws the palette window and then the notice window in each frame.
 */
#include "kx/ui/windows/show_windows.hpp"

#include "kx/ui/app_state.hpp"
#include "kx/ui/windows/notice_window.hpp"
#include "kx/ui/windows/palette_window.hpp"

namespace kx {

void show_windows(AppState& app, Ui& ui) {
    show_palette_window(app, ui);
    show_notice_window(app, ui);
}

}  // namespace kx
