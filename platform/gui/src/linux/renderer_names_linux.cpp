#include "kx/platform/renderer.hpp"

namespace kx::platform {

// The GPU slot draws through the Vulkan loader library here (lavapipe standing in for a missing
// hardware driver); the OpenGL slot binds its functions through the toolkit's gl3w loader. The
// short names are library names, so a bare "vulkan" still tries both slots.
std::string_view renderer_label(Renderer renderer) noexcept {
    return renderer == Renderer::Direct3D12 ? "libvulkan (Vulkan / lavapipe)" : "gl3w (OpenGL)";
}

std::string_view renderer_library_name(Renderer renderer) noexcept {
    return renderer == Renderer::Direct3D12 ? "libvulkan" : "gl3w";
}

}  // namespace kx::platform
