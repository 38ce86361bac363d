#include "kx/ui/screens/main_screen.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include "kx/ui/app_state.hpp"
#include "kx/ui/screens/central_layout.hpp"
#include "kx/ui/screens/input_column.hpp"
#include "kx/ui/screens/result_panel.hpp"
#include "kx/ui/screens/size_rules.hpp"
#include "kx/ui/screens/top_bar.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/text.hpp"

namespace kx {
namespace {

// Every font of all text the top bar, the calculator screen and the footer draw with, but for the
// display fonts of the brand and the mode title; only the size and the family matter here.
constexpr tk::TextStyle kScreenFonts[] = {
    tk::text_style(12.0f, {}),   tk::text_style(13.5f, {}),   tk::text_style(14.5f, {}),
    tk::text_style(15.5f, {}),   tk::text_style(16.0f, {}),   tk::text_style(18.0f, {}),
    tk::text_style(18.5f, {}),   tk::number_style(12.0f, {}), tk::number_style(14.5f, {}),
    tk::number_style(15.5f, {}), tk::number_style(58.0f, {}),
};

// The frameless window's only resize handle: a square in the bottom-right corner of the
// footer, where the pointer finds it. Drawn inside the footer region so that the footer's fill
// does not cover it.
void show_resize_grip(Ui& ui, const ThemeColors& colors) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImVec2 max(window->Pos.x + window->Size.x, window->Pos.y + window->Size.y);
    const ImVec2 min(max.x - RESIZE_GRIP_SIZE, max.y - RESIZE_GRIP_SIZE);
    ImGui::PushClipRect(window->Pos, max, false);
    ImGui::SetCursorScreenPos(min);
    ImGui::InvisibleButton("##boyut-tutamagi", ImVec2(RESIZE_GRIP_SIZE, RESIZE_GRIP_SIZE));
    if (ImGui::IsItemActivated()) ui.frame.begin_resize(platform::ResizeEdge::BottomRight);
    if (ImGui::IsItemHovered() || ImGui::IsItemActive()) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeNWSE);
    }
    ImGui::GetWindowDrawList()->AddLine(ImVec2(max.x - 2.0f, max.y - 14.0f),
                                        ImVec2(max.x - 14.0f, max.y - 2.0f),
                                        to_imgui_u32(colors.muted), 2.0f);
    ImGui::PopClipRect();
}

}  // namespace

float main_window_width() {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    return window_width(viewport->Pos.x, viewport->Pos.x + viewport->Size.x);
}

void prepare_main_screen_fonts(platform::GuiContext& gui) {
    tk::prepare_fonts(gui, kScreenFonts);
    prepare_result_fonts(gui);
    prepare_brand_fonts(gui);
    prepare_mode_title_fonts(gui);
}

void show_main_screen(AppState& app, Ui& ui) {
    prepare_main_screen_fonts(ui.gui);
    const ThemeColors& colors = theme_colors(app.persisted.theme);
    const bool dark = !is_light_theme(app.persisted.theme);
    const float w = main_window_width();
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float full_width = ImGui::GetContentRegionAvail().x;

    // The bands follow each other without the toolkit's item spacing between them.
    {
        const tk::Margins margins{TOP_BAR_MARGIN_X, TOP_BAR_MARGIN_X, 12, 12};
        tk::Box panel({colors.surface, colors.border, 0.0f, margins, true});
        show_top_bar(app, ui);
    }
    const float panel_bottom = ImGui::GetItemRectMax().y;
    ImGui::SetCursorScreenPos(ImVec2(origin.x, panel_bottom));
    const float height = central_height(ImGui::GetContentRegionAvail().y);

    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::BeginChild("##orta-alan", ImVec2(full_width, height), false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                          ImGuiWindowFlags_NoBackground);
    ImGui::PopStyleVar();
    show_central(ui, is_compact(w), w, app, colors, dark, height);
    ImGui::EndChild();

    ImGui::SetCursorScreenPos(ImVec2(origin.x, panel_bottom + height));
    {
        tk::Region footer("##altbilgi", ImVec2(full_width, 24.0f),
                          {colors.surface, colors.border, 0.0f, {14, 14, 2, 2}, true});
        show_footer(ui, colors, app);
        show_resize_grip(ui, colors);
    }
}

}  // namespace kx
