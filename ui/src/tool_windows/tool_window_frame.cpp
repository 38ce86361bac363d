#include "kx/ui/tool_windows/tool_window_frame.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>

#include "kx/ui/toolkit/screen_fit.hpp"

namespace kx {
namespace {

// The toolkit draws no shadows, so the shadow is painted as rings of falling opacity around the
// window's rectangle moved by the offset. Each pass is clipped to a strip beside or below the
// window, so no ring darkens the window itself.
void paint_shadow(const ToolWindowFrame& frame, ImVec2 min, ImVec2 max) {
    ImDrawList* list = ImGui::GetWindowDrawList();
    const ImVec2 screen_min = ImGui::GetMainViewport()->Pos;
    const ImVec2 screen_max(screen_min.x + ImGui::GetMainViewport()->Size.x,
                            screen_min.y + ImGui::GetMainViewport()->Size.y);
    const ImVec2 shadow_min(min.x + frame.shadow_offset.x, min.y + frame.shadow_offset.y);
    const ImVec2 shadow_max(max.x + frame.shadow_offset.x, max.y + frame.shadow_offset.y);
    const ImRect strips[] = {
        {ImVec2(screen_min.x, max.y), screen_max},                   // below
        {ImVec2(screen_min.x, screen_min.y), ImVec2(min.x, max.y)},  // left
        {ImVec2(max.x, screen_min.y), ImVec2(screen_max.x, max.y)},  // right
    };
    const float half = frame.shadow_blur / 2.0f;
    for (const ImRect& strip : strips) {
        if (strip.Min.x >= strip.Max.x || strip.Min.y >= strip.Max.y) continue;
        list->PushClipRect(strip.Min, strip.Max, false);
        for (float d = -half; d <= half; d += 1.0f) {
            // Opacity falls smoothly from full inside the blur band to none outside it.
            const float t = std::clamp((d + half) / frame.shadow_blur, 0.0f, 1.0f);
            const float k = 1.0f - t * t * (3.0f - 2.0f * t);
            const Rgba ring = scale_color(frame.shadow_color, k);
            if (ring.a == 0) continue;
            list->AddRect(ImVec2(shadow_min.x - d, shadow_min.y - d),
                          ImVec2(shadow_max.x + d, shadow_max.y + d), to_imgui_u32(ring),
                          std::max(0.0f, frame.rounding + d), 0, 1.0f);
        }
        list->PopClipRect();
    }
}

// Moves the body in from the window's edges: the left and top by moving the cursor, the right
// and bottom by narrowing the region that full-width items and scroll areas fill.
void inset_body() {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    ImGui::Indent(TOOL_WINDOW_INSET.x);
    window->DC.CursorPos.y += TOOL_WINDOW_INSET.y;
    window->ContentRegionRect.Max.x -= TOOL_WINDOW_INSET.x;
    window->ContentRegionRect.Max.y -= TOOL_WINDOW_INSET.y;
    window->WorkRect.Max.x -= TOOL_WINDOW_INSET.x;
    window->WorkRect.Max.y -= TOOL_WINDOW_INSET.y;
}

// The movable window with a title bar drawn in front of all others, if one is visible.
const ImGuiWindow* front_movable_window() {
    const ImVector<ImGuiWindow*>& windows = GImGui->Windows;
    for (int i = windows.Size - 1; i >= 0; --i) {
        const ImGuiWindow* window = windows[i];
        constexpr ImGuiWindowFlags not_cascaded =
            ImGuiWindowFlags_ChildWindow | ImGuiWindowFlags_Popup | ImGuiWindowFlags_Tooltip |
            ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoTitleBar;
        if ((window->Flags & not_cascaded) != 0 || window->IsFallbackWindow) continue;
        if (window->Active || window->WasActive) return window;
    }
    return nullptr;
}

// The toolkit's title bar holds the collapse button at its left end and the close button at its
// right end, each a font size square with the frame padding round it, and the title between
// them; narrower, the buttons overlap and the title is cut without a mark. The bar is drawn in
// the current font at its base size, whatever size text outside the window was last set to.
float title_bar_width(const char* title) {
    const ImGuiContext& g = *GImGui;
    const ImGuiStyle& style = g.Style;
    const float button = g.FontBaseSize + 2.0f * style.FramePadding.x;
    const char* end = ImGui::FindRenderedTextEnd(title);
    const float text = g.Font->CalcTextSizeA(g.FontBaseSize, FLT_MAX, 0.0f, title, end).x;
    return std::ceil(2.0f * button + text + 2.0f * style.ItemInnerSpacing.x);
}

ImVec2 tool_window_min_size(const char* title, ImVec2 head) {
    const ImGuiContext& g = *GImGui;
    const float title_bar_height = g.FontBaseSize + 2.0f * g.Style.FramePadding.y;
    return {std::max(title_bar_width(title), tool_window_width(head.x)),
            std::ceil(title_bar_height + head.y + 2.0f * TOOL_WINDOW_INSET.y)};
}

}  // namespace

ImVec2 cascade_position(const ImVec2* front_window, ImVec2 size, ImVec2 screen_min,
                        ImVec2 screen_max) {
    const ImVec2 origin(screen_min.x + CASCADE_ORIGIN.x, screen_min.y + CASCADE_ORIGIN.y);
    if (front_window == nullptr) return origin;
    const ImVec2 next(front_window->x + CASCADE_STEP.x, front_window->y + CASCADE_STEP.y);
    if (next.x + size.x > screen_max.x || next.y + size.y > screen_max.y) return origin;
    return next;
}

ImVec2 size_tool_window_within(const char* title, ImVec2 default_size, ImVec2 head, ImVec2 room) {
    const ImVec2 wanted_least = tool_window_min_size(title, head);
    const ImVec2 least(std::min(wanted_least.x, room.x), std::min(wanted_least.y, room.y));
    ImGui::SetNextWindowSizeConstraints(least, ImVec2(FLT_MAX, FLT_MAX));
    const ImGuiWindow* shown = ImGui::FindWindowByName(title);
    const ImVec2 wanted = shown != nullptr ? shown->SizeFull : default_size;
    const ImVec2 size(std::clamp(wanted.x, least.x, room.x), std::clamp(wanted.y, least.y, room.y));
    if (shown == nullptr) {
        ImGui::SetNextWindowSize(size, ImGuiCond_FirstUseEver);
    } else if (size.x != wanted.x || size.y != wanted.y) {
        ImGui::SetNextWindowSize(size);
    }
    return size;
}

void place_tool_window(const char* title, ImVec2 default_size, ImVec2 head) {
    const tk::ScreenRect area = tk::main_window_area();
    const ImGuiWindow* shown = ImGui::FindWindowByName(title);
    const ImVec2 size = size_tool_window_within(title, default_size, head, area.size);
    const bool position_asked =
        (GImGui->NextWindowData.Flags & ImGuiNextWindowDataFlags_HasPos) != 0;
    if (position_asked) return;
    ImVec2 wanted;
    if (shown != nullptr) {
        wanted = shown->Pos;
    } else {
        const ImVec2 area_max(area.position.x + area.size.x, area.position.y + area.size.y);
        const ImGuiWindow* front = front_movable_window();
        wanted = cascade_position(front != nullptr ? &front->Pos : nullptr, size, area.position,
                                  area_max);
    }
    const ImVec2 position = tk::fit_inside({wanted, size}, area).position;
    if (shown == nullptr || position.x != wanted.x || position.y != wanted.y) {
        ImGui::SetNextWindowPos(position);
    }
}

ToolWindowFrame tool_window_frame(const ThemeColors& colors) {
    return {.fill = colors.surface, .stroke = colors.border};
}

bool begin_tool_window(const char* title, bool* open, ImGuiWindowFlags flags,
                       const ToolWindowFrame& frame) {
    ImGui::PushStyleColor(ImGuiCol_WindowBg, to_imgui_vec4(frame.fill));
    ImGui::PushStyleColor(ImGuiCol_Border, to_imgui_vec4(frame.stroke));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, frame.stroke_width);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, frame.rounding);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    // The frame never scrolls: a body scrolls its list in an area of its own, and the least size
    // keeps what stands above the list in view. A scroll bar of the frame's would take the width
    // that row was given and cover its end.
    const bool visible = ImGui::Begin(
        title, open, flags | ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor(2);
    if (visible) {
        const ImVec2 min = ImGui::GetWindowPos();
        const ImVec2 size = ImGui::GetWindowSize();
        paint_shadow(frame, min, ImVec2(min.x + size.x, min.y + size.y));
        inset_body();
    }
    return visible;
}

void end_tool_window() {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    // A window that fits its content measures what was drawn: the margin on the right and at
    // the bottom counts as content, so it fits the body with the same inset all round.
    if ((window->Flags & ImGuiWindowFlags_AlwaysAutoResize) != 0) {
        window->DC.CursorMaxPos.x += TOOL_WINDOW_INSET.x;
        window->DC.CursorMaxPos.y += TOOL_WINDOW_INSET.y;
    }
    ImGui::End();
}

}  // namespace kx
