#include "kx/ui/toolkit/combo_box.hpp"

#include <imgui.h>

#include "kx/ui/theme.hpp"

namespace kx::tk {

// The open list is a window of its own, begun inside the toolkit's combo box, and its border
// keeps the theme's border colour: so the outline is drawn over the closed frame afterwards
// instead of changing the border colour the toolkit draws with.
bool begin_combo(const char* id, const char* closed_text) {
    const ThemeColors& colors = installed_theme_colors();
    ImDrawList& list = *ImGui::GetWindowDrawList();
    const ImVec2 min = ImGui::GetCursorScreenPos();
    const ImVec2 max(min.x + ImGui::CalcItemWidth(), min.y + ImGui::GetFrameHeight());
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec4(colors.text));
    const bool open = ImGui::BeginCombo(id, closed_text);
    ImGui::PopStyleColor();
    if (open || ImGui::IsItemHovered()) {
        list.AddRect(min, max, to_imgui_u32(colors.accent), ImGui::GetStyle().FrameRounding, 0,
                     1.0f);
    }
    return open;
}

}  // namespace kx::tk
