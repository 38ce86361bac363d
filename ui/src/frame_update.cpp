#include "kx/ui/frame_update.hpp"

#include <imgui.h>

#include "kx/ui/theme.hpp"

namespace kx {

void update_frame(AppState& app, platform::GuiContext& gui, platform::Frame&) {
    if (app.persisted.theme != app.applied_theme || app.persisted.font_scale != app.applied_zoom) {
        apply_theme(gui, app.persisted.theme, app.persisted.font_scale, false);
        app.applied_theme = app.persisted.theme;
        app.applied_zoom = app.persisted.font_scale;
    }

    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->Pos);
    ImGui::SetNextWindowSize(viewport->Size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    constexpr ImGuiWindowFlags page_flags =
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
        ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoBackground;
    ImGui::Begin("##sayfa", nullptr, page_flags);
    ImGui::PopStyleVar(3);
    const ImVec2 min = ImGui::GetWindowPos();
    const ImVec2 max(min.x + ImGui::GetWindowWidth(), min.y + ImGui::GetWindowHeight());
    paint_background(*ImGui::GetWindowDrawList(), min, max, !is_light_theme(app.persisted.theme));
    ImGui::End();
}

std::array<float, 4> pick_clear_color(const AppState& app) noexcept {
    return clear_color_for(app.persisted.theme);
}

}  // namespace kx
