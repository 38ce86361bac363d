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

// The frame itself has no inner margin, so the body keeps this distance from its edges.
inline const ImVec2 TOOL_WINDOW_INSET{12.0f, 10.0f};

// The width of a tool window whose body is the given width.
inline float tool_window_width(float body_width) {
    return body_width + 2.0f * TOOL_WINDOW_INSET.x;
}

// How far each newly shown movable window sits right of and below the one in front of it, so
// that the earlier window's title and left edge stay in sight.
inline const ImVec2 CASCADE_STEP{36.0f, 36.0f};
// Where the first of them goes, from the screen area's top-left corner.
inline const ImVec2 CASCADE_ORIGIN{60.0f, 60.0f};

// Where a movable window of the given size first appears: one cascade step from the window in
// front (none: the cascade's origin), or back at the origin when that step would carry it past
// the screen area's right or bottom edge.
ImVec2 cascade_position(const ImVec2* front_window, ImVec2 size, ImVec2 screen_min,
                        ImVec2 screen_max);

// Begins a floating window in the frame (ImGui::Begin with the frame's colours and spacing,
// and its shadow behind it) and insets its body. The frame itself never scrolls. Always pair with end_tool_window, whatever it
// returns; true when the body is to be drawn (the window is not collapsed or clipped away).
bool begin_tool_window(const char* title, bool* open, ImGuiWindowFlags flags,
                       const ToolWindowFrame& frame);
void end_tool_window();

// Sizes a tool window no larger than room: the first time it is shown its default size, after
// that the size the user gave it. A drag of its edge stops at its least size (or at room, where
// that is smaller): its title bar with the collapse and close buttons apart and the whole title
// between them, and its head within the body's margins. The head is what the body shows above
// its list and keeps whole, its own buttons, tabs or field: their row's width and height.
// Gives the size.
ImVec2 size_tool_window_within(const char* title, ImVec2 default_size, ImVec2 head, ImVec2 room);

// Places a movable tool window wholly on the main window: the first time it is shown at its
// default size in the cascade, after that where the user left it, either shrunk and moved where
// the main window is too small for it; a placement already asked for this frame wins. It keeps
// to its least size, as size_tool_window_within says.
void place_tool_window(const char* title, ImVec2 default_size, ImVec2 head);

// Draws a movable tool window with its title bar and close button while open is set; body()
// draws its content, head first. A click on the close button clears open.
template <class Body>
void show_tool_window(const char* title, bool& open, ImVec2 default_size, ImVec2 head,
                      const ThemeColors& colors, Body&& body) {
    if (!open) return;
    place_tool_window(title, default_size, head);
    bool keep_open = true;
    if (begin_tool_window(title, &keep_open, 0, tool_window_frame(colors))) body();
    end_tool_window();
    open = keep_open;
}

}  // namespace kx
