// The drawing back ends the main window can start with, and how they are named to the user.
#pragma once

#include <cstdint>
#include <string_view>

namespace kx::platform {

// The first slot is the preferred GPU path (Direct3D 12 on Windows, Vulkan on Linux), which
// takes a software adapter when there is no hardware one; the second is the OpenGL fall-back.
enum class Renderer : std::uint8_t { Direct3D12 = 0, OpenGL = 1 };

// The renderer's label for messages, standard error and the self-test report: the short name of
// the library behind it, a space, and what it drives in parentheses, e.g. "gl3w (OpenGL)".
std::string_view renderer_label(Renderer renderer) noexcept;

// The lower-case short name of the library behind the renderer (the word before the space in
// the label); choosing a renderer by name accepts it.
std::string_view renderer_library_name(Renderer renderer) noexcept;

}  // namespace kx::platform
