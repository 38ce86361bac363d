// The seam between a native window and a GPU back end: one object per window draws that
// window's toolkit frames. Each operating system provides the back ends for its renderer slots.
#pragma once

#include <imgui.h>

#include <array>
#include <optional>

#include "frame_read_back.hpp"
#include "kx/platform/main_window.hpp"

namespace kx::platform {

// Each window's renderer keeps its backend's state in that window's toolkit context; the
// backend finds it through the current context. The scope makes the window's context current and
// gives the previous one back, so a renderer that is called, or destroyed, while another window's
// context is current neither reads nor frees that window's objects.
class ToolkitContextScope {
public:
    explicit ToolkitContextScope(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    ~ToolkitContextScope() { ImGui::SetCurrentContext(previous_); }
    ToolkitContextScope(const ToolkitContextScope&) = delete;
    ToolkitContextScope& operator=(const ToolkitContextScope&) = delete;

private:
    ImGuiContext* previous_;
};

// A renderer is created while its window's toolkit context is current and keeps that context.
class WindowRenderer {
public:
    virtual ~WindowRenderer() = default;
    // Before ImGui::NewFrame of the window's context.
    virtual void new_frame() = 0;
    // Clears the window with the colour, draws the frame's data and presents it. With a
    // read-back, its rectangles are read from the drawn picture first and the frame is presented
    // only when the read-back allows it.
    virtual void render(ImDrawData* draw_data, const std::array<float, 4>& clear_color,
                        const FrameReadBack* read_back) = 0;
    // Uploads the window context's font atlas again after it was rebuilt, then frees the atlas's
    // pixels (release_font_pixels).
    virtual void upload_fonts() = 0;
    // The adapter, on the GPU path; none on OpenGL.
    virtual std::optional<AdapterInfo> adapter() const = 0;
};

// The atlas's RGBA copy and its alpha pixels take four to five times the texture's size; once the
// texture holds them, the glyph positions are all a frame needs. The next rebuild makes them anew.
inline void release_font_pixels() {
    ImGui::GetIO().Fonts->ClearTexData();
}

}  // namespace kx::platform
