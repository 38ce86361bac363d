#include "kx/platform/renderer.hpp"

namespace kx::platform {

// The GPU slot is the toolkit's dx12 backend on a hardware adapter or WARP; the OpenGL slot
// binds its functions through the toolkit's gl3w loader.
std::string_view renderer_label(Renderer renderer) noexcept {
    return renderer == Renderer::Direct3D12 ? "dx12 (DirectX 12 / WARP)" : "gl3w (OpenGL)";
}

std::string_view renderer_library_name(Renderer renderer) noexcept {
    return renderer == Renderer::Direct3D12 ? "dx12" : "gl3w";
}

}  // namespace kx::platform
