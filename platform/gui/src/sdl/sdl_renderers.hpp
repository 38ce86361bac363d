// The two renderer slots, each drawing one SDL window; the GPU slot is each system's own.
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

// The SDL window flag the GPU slot needs (SDL_WINDOW_VULKAN on Linux, none on Windows).
Uint32 gpu_window_flag();

// The GPU slot, a hardware adapter when there is one, else a software one. Linux: Vulkan on the
// window's surface, lavapipe as the CPU adapter; the Vulkan loader's own variables
// (VK_DRIVER_FILES, VK_ICD_FILENAMES) choose the drivers it sees. Windows: Direct3D 12 on the
// window's swap chain, WARP as the CPU adapter. Fails with the failing call and its result.
std::expected<std::unique_ptr<WindowRenderer>, std::string> create_gpu_renderer(
    SDL_Window* window);

// The OpenGL 3 slot on an SDL OpenGL context of the window.
std::expected<std::unique_ptr<WindowRenderer>, std::string> create_opengl_renderer(
    SDL_Window* window);

}  // namespace kx::platform
