#include "kx/ui/tool_windows/palette_window.hpp"

#include <imgui.h>

#include "kx/ui/app_state.hpp"
#include "kx/ui/shell/palette.hpp"
#include "kx/ui/tool_windows/tool_window_frame.hpp"

namespace kx {

void show_palette_window(AppState& app, Ui& ui) {
    if (!app.palette_open) return;
    const ThemeColors& colors = theme_colors(app.persisted.theme);
    const ImGuiViewport* screen = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(ImVec2(screen->Pos.x + screen->Size.x / 2.0f, screen->Pos.y + 70.0f),
                            ImGuiCond_Always, ImVec2(0.5f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(500.0f, 440.0f), ImGuiCond_FirstUseEver);

    sync_palette_selection(app);
    bool open = true;
    std::optional<std::size_t> clicked;
    if (begin_tool_window("Komut Paleti · Ctrl+K", &open, ImGuiWindowFlags_NoMove,
                          tool_window_frame(colors))) {
        if (app.palette_focus) {
            ImGui::SetKeyboardFocusHere();
            app.palette_focus = false;
        }
        clicked = show_palette(app, ui, colors);
    }
    end_tool_window();

    if (!open) {
        app.palette_open = false;
        release_palette_focus();
    }
    if (clicked) {
        const Command command = app.palette[*clicked].command;
        run_command(app, command);
        app.palette_open = false;
        release_palette_focus();
    }
}

}  // namespace kx
