// The one frame of every floating window of the main window.
#pragma once

#include <imgui.h>

#include "kx/ui/theme.hpp"

namespace kx {

// Stroke 1 point in border, fill surface, corner radius 10, no inner or outer margin; a shadow
// offset (0, 14) with blur 36 in black at alpha 140.
struct ToolWindowFrame {
    Rgba fill;
    Rgba stroke;
    float stroke_width = 1.0f;
    float rounding = 10.0f;
    ImVec2 shadow_offset{0.0f, 14.0f};
    float shadow_blur = 36.0f;
    Rgba shadow_color{0, 0, 0, 140};
};

ToolWindowFrame tool_window_frame(const ThemeColors& colors);

// Begins a floating window in the frame (ImGui::Begin with the frame's colours and spacing,
// and its shadow behind it). Always pair with end_tool_window, whatever it returns; true when
// the body is to be drawn (the window is not collapsed or clipped away).
bool begin_tool_window(const char* title, bool* open, ImGuiWindowFlags flags,
                       const ToolWindowFrame& frame);
void end_tool_window();

}  // namespace kx
