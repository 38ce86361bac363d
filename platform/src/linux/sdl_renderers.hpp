// The two renderer slots on Linux, each drawing one SDL window.
#pragma once

#include <SDL.h>

#include <expected>
#include <memory>
#include <string>

#include "window_renderer.hpp"

namespace kx::platform {

// The SDL window flag the renderer needs at window creation; for OpenGL it also sets the
// context attributes, which SDL reads when the window is created.
Uint32 prepare_window_for(Renderer renderer);

// The GPU slot: Vulkan on the window's surface, a hardware adapter when there is one, else a
// CPU one (lavapipe). The Vulkan loader's own variables (VK_DRIVER_FILES, VK_ICD_FILENAMES)
// choose the drivers it sees. Fails with the failing call and its result.
std::expected<std::unique_ptr<WindowRenderer>, std::string> create_vulkan_renderer(
    SDL_Window* window);

// The OpenGL 3 slot on an SDL OpenGL context of the window.
std::expected<std::unique_ptr<WindowRenderer>, std::string> create_opengl_renderer(
    SDL_Window* window);

}  // namespace kx::platform
