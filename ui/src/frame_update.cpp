/*
 * Runs one frame of the app. It reads keys, handles shortcuts and applies a changed theme or zoom.
 * It updates the live result and handles update announcements or install outcomes. It then draws
 * the full-viewport page and handles the copy shortcut. Tool windows are drawn only while no
 * first-screen check is due, and the widget window is drawn last. A further repaint is asked for
 * when a notice still waits to be drawn.
 */
#include "kx/ui/frame_update.hpp"

#include <imgui.h>

#include <chrono>
#include <cmath>

#include "kx/ui/screens/main_screen.hpp"
#include "kx/ui/shell/live_calculation.hpp"
#include "kx/ui/shell/shortcuts.hpp"
#include "kx/ui/shell/update_polling.hpp"
#include "kx/ui/theme.hpp"
#include "kx/ui/tool_windows/show_windows.hpp"
#include "kx/ui/toolkit/ui.hpp"
#include "kx/ui/widget/widget_window.hpp"

namespace kx {
namespace {

// The double-precision machine epsilon: a zoom that differs by less is the same zoom.
constexpr double kZoomTolerance = 2.220446049250313e-16;

void apply_changed_theme(AppState& app, platform::GuiContext& gui) {
    // Nothing is redone while the theme is unchanged and the zoom differs by no more than the
    // tolerance.
    if (app.persisted.theme == app.applied_theme &&
        !(std::abs(app.applied_zoom - app.persisted.font_scale) > kZoomTolerance)) {
        return;
    }
    apply_theme(gui, app.persisted.theme, app.persisted.font_scale, false);
    app.applied_theme = app.persisted.theme;
    app.applied_zoom = app.persisted.font_scale;
}

void draw_page(AppState& app, Ui& ui) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->Pos);
    ImGui::SetNextWindowSize(viewport->Size);
    // These three styles are popped right after Begin, so they shape only the page window and not
    // what it contains.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    constexpr ImGuiWindowFlags page_flags =
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
        ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoBackground;
    // The page has no background of its own; paint_background draws one across the window.
    ImGui::Begin("##sayfa", nullptr, page_flags);
    ImGui::PopStyleVar(3);
    const ImVec2 min = ImGui::GetWindowPos();
    const ImVec2 max(min.x + ImGui::GetWindowWidth(), min.y + ImGui::GetWindowHeight());
    paint_background(*ImGui::GetWindowDrawList(), min, max, !is_light_theme(app.persisted.theme));
    show_main_screen(app, ui);
    ImGui::End();
}

}  // namespace

void update_frame(AppState& app, platform::GuiContext& gui, platform::Frame& frame) {
    const FrameKeys keys = read_frame_keys(frame);
    handle_shortcuts(app, keys);
    apply_changed_theme(app, gui);
    update_live_result(app);
    // An install outcome is handled only in frames where no found release was announced.
    if (!announce_found_release(app)) handle_install_outcome(app, frame);

    Ui ui{gui, frame};
    draw_page(app, ui);
    handle_copy_shortcut(app, keys);
    // While the first-screen check is due, the tool windows are not drawn.
    if (!app.first_screen_check_due) show_windows(app, ui);

    show_widget_window(app, ui);
    // A notice held out of sight in this frame, or set after its window was drawn (by the
    // widget), shows in the next frame, which would otherwise wait for input.
    if (notice_awaits_frame(app.notice, std::chrono::steady_clock::now())) frame.request_repaint();
}

// The clear colour depends on the theme alone.
std::array<float, 4> pick_clear_color(const AppState& app) noexcept {
    return clear_color_for(app.persisted.theme);
}

}  // namespace kx
