/*
 * Submits every tool window once per frame, in a fixed order. Each is called unconditionally, so
 * checking whether a window is open is left to its own function.
 */
#include "kx/ui/tool_windows/show_windows.hpp"

#include "kx/ui/app_state.hpp"
#include "kx/ui/tool_windows/archive_window.hpp"
#include "kx/ui/tool_windows/cariler_window.hpp"
#include "kx/ui/tool_windows/history_window.hpp"
#include "kx/ui/tool_windows/notice_window.hpp"
#include "kx/ui/tool_windows/palette_window.hpp"
#include "kx/ui/tool_windows/print_preview_window.hpp"
#include "kx/ui/tool_windows/settings_window.hpp"
#include "kx/ui/tool_windows/takvim_window.hpp"

namespace kx {

void show_windows(AppState& app, Ui& ui) {
    show_history_window(app, ui);
    show_settings_window(app, ui);
    show_takvim_window(app, ui);
    show_cariler_window(app, ui);
    show_donem_arsivi_window(app, ui);
    show_palette_window(app, ui);
    show_print_preview_window(app, ui);
    show_notice_window(app, ui);
}

}  // namespace kx
