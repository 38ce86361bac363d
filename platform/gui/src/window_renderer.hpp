// The seam between a native window and a GPU back end: one object per window draws that
// window's toolkit frames. Each operating system provides the back ends for its renderer slots.
#pragma once

#include <array>
#include <optional>

#include "kx/platform/main_window.hpp"

struct ImDrawData;

namespace kx::platform {

class WindowRenderer {
public:
    virtual ~WindowRenderer() = default;
    // Before ImGui::NewFrame of the window's context.
    virtual void new_frame() = 0;
    // Clears the window with the colour, draws the frame's data and presents it.
    virtual void render(ImDrawData* draw_data, const std::array<float, 4>& clear_color) = 0;
    // Uploads the window context's font atlas again after it was rebuilt.
    virtual void upload_fonts() = 0;
    // The adapter, on the GPU path; none on OpenGL.
    virtual std::optional<AdapterInfo> adapter() const = 0;
};

}  // namespace kx::platform
