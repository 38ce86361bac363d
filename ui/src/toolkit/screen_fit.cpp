/*
 * Gives the main viewport's rectangle and keeps a window's rectangle inside such an area.
 */
#include "kx/ui/toolkit/screen_fit.hpp"

#include <algorithm>

namespace kx::tk {

ScreenRect main_window_area() {
    const ImGuiViewport* main = ImGui::GetMainViewport();
    return {main->Pos, main->Size};
}

// In an area at 0 that is 400 wide, a window 500 wide becomes 400 wide at 0, and one 100 wide at
// 350 moves to 300.
ScreenRect fit_inside(ScreenRect window, ScreenRect area) {
    const ImVec2 size(std::min(window.size.x, area.size.x), std::min(window.size.y, area.size.y));
    const ImVec2 last(area.position.x + area.size.x - size.x,
                      area.position.y + area.size.y - size.y);
    return {ImVec2(std::clamp(window.position.x, area.position.x, last.x),
                   std::clamp(window.position.y, area.position.y, last.y)),
            size};
}

}  // namespace kx::tk
