/*
 * Shows the print preview window with the title and text held in app state. It has a button that
 * copies the text to the clipboard, and shows the text wrapped in a scroll area below it.
 */
#include "kx/ui/tool_windows/print_preview_window.hpp"

#include <imgui.h>

#include <string>

#include "kx/ui/app_state.hpp"
#include "kx/ui/tool_windows/tool_window_frame.hpp"
#include "kx/ui/toolkit/buttons.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/text.hpp"

namespace kx {

void show_print_preview_window(AppState& app, Ui& ui) {
    if (!app.preview_open) return;
    const ThemeColors& colors = theme_colors(app.persisted.theme);
    // Title and text are copied into locals, so the lambda draws and copies the values read at the
    // start of this call.
    const std::string title = app.preview_title;
    const std::string text = app.preview_text;
    const tk::StyledButton copy = tk::add_secondary_button("Panoya kopyala", colors);
    show_tool_window(title.c_str(), app.preview_open, ImVec2(560.0f, 400.0f),
                     tk::button_size(ui, copy), colors, [&] {
                         if (tk::place_button(ui, copy)) {
                             ImGui::SetClipboardText(text.c_str());
                             set_notice(app, "Özet panoya kopyalandı");
                         }
                         tk::space(6);
                         tk::separator_line(colors.border);
                         const tk::ScrollArea scroll("##onizleme");
                         tk::text_wrapped(ui, text, tk::default_text_style());
                     });
}

}  // namespace kx
