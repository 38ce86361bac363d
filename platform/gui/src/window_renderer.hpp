// The seam between a native window and a GPU back end: one object per window draws that
// window's toolkit frames. Each operating system provides the back ends for its renderer slots.
#pragma once

#include <imgui.h>

#include <array>
#include <optional>

#include "frame_read_back.hpp"
#include "kx/platform/main_window.hpp"

namespace kx::platform {

// Each window's renderer keeps its backend's state in that window's toolkit context, which the
// backend finds as the current one: the window makes its context current before it creates,
// calls or destroys its renderer (NativeWindow).
class WindowRenderer {
public:
    virtual ~WindowRenderer() = default;
    // Before ImGui::NewFrame of the window's context.
    virtual void new_frame() = 0;
    // Clears the window with the colour, draws the frame's data and presents it; true when it
    // was presented. With a read-back, its rectangles are read from the drawn picture first and
    // the frame is presented only when the read-back allows it; one held back leaves the
    // renderer ready for the next frame all the same.
    virtual bool render(ImDrawData* draw_data, const std::array<float, 4>& clear_color,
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
