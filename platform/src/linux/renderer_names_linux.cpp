#include "kx/platform/renderer.hpp"

namespace kx::platform {

// The GPU slot is Vulkan here (lavapipe standing in for a missing hardware driver); the OpenGL
// slot binds its functions through the toolkit's gl3w loader.
std::string_view renderer_label(Renderer renderer) noexcept {
    return renderer == Renderer::Direct3D12 ? "vulkan (Vulkan / lavapipe)" : "gl3w (OpenGL)";
}

std::string_view renderer_library_name(Renderer renderer) noexcept {
    return renderer == Renderer::Direct3D12 ? "vulkan" : "gl3w";
}

}  // namespace kx::platform
