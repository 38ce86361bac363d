/*
 * Shows the command palette as a window centred horizontally near the top of the main window area,
 * sized to fit inside that area. It syncs the selection before drawing and moves keyboard focus
 * into the palette once when palette_focus is set. A clicked command runs only after the window's
 * frame ends, and the palette then closes, as it does when its close button is used.
 */
#include "kx/ui/tool_windows/palette_window.hpp"

#include <imgui.h>

#include <algorithm>

#include "kx/ui/app_state.hpp"
#include "kx/ui/shell/palette.hpp"
#include "kx/ui/tool_windows/tool_window_frame.hpp"
#include "kx/ui/toolkit/screen_fit.hpp"

namespace kx {
namespace {

constexpr const char* kTitle = "Komut Paleti · Ctrl+K";
// The palette hangs this far below the top of the main window.
constexpr float kTopGap = 70.0f;

}  // namespace

void show_palette_window(AppState& app, Ui& ui) {
    if (!app.palette_open) return;
    const ThemeColors& colors = theme_colors(app.persisted.theme);
    const tk::ScreenRect screen = tk::main_window_area();
    ImGui::SetNextWindowPos(
        ImVec2(screen.position.x + screen.size.x / 2.0f, screen.position.y + kTopGap),
        ImGuiCond_Always, ImVec2(0.5f, 0.0f));
    // Its head is the search field, as wide as the window makes it.
    const ImVec2 head(0.0f, ImGui::GetFrameHeight());
    // The height limit leaves out the top gap and never goes below zero when the area is shorter
    // than the gap.
    size_tool_window_within(kTitle, ImVec2(500.0f, 440.0f), head,
                            ImVec2(screen.size.x, std::max(screen.size.y - kTopGap, 0.0f)));

    sync_palette_selection(app);
    bool open = true;
    std::optional<std::size_t> clicked;
    if (begin_tool_window(kTitle, &open, ImGuiWindowFlags_NoMove, tool_window_frame(colors))) {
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
        // The index comes from show_palette in this same frame and picks the entry in app.palette.
        const Command command = app.palette[*clicked].command;
        run_command(app, command);
        app.palette_open = false;
        release_palette_focus();
    }
}

}  // namespace kx
