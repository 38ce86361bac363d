// The system calls that make a window, an OpenGL context, a Vulkan surface or a Direct3D 12
// device, and the Vulkan draw call, wrapped by the linker (--wrap, kx_refusing_system_calls) in a
// test program so that the test can have the system refuse them where the program makes them.
// A refused call fails as the system's own failure would: no window, context or surface, with
// SDL's error set; no device, with E_FAIL; a draw that draws nothing. Every other call goes
// through unchanged.
//
// A program refuses from the environment: KX_TEST_REFUSE="<call>:<n>" refuses the n-th call of
// that name in the process (counting from 1) and every later one, such as "SDL_CreateWindow:2"
// for every window after the first. Names: SDL_CreateWindow, SDL_GL_CreateContext,
// SDL_Vulkan_CreateSurface and vkCmdDrawIndexed (Linux), D3D12CreateDevice (Windows).
#pragma once

#include <string_view>

namespace kx::test {

// From now on refuses the n-th call of that name, counted from this call on, and every later
// one; in place of the environment's refusal or an earlier one.
void refuse_calls_from(std::string_view call, int nth);

// Lets every call through again.
void allow_all_calls();

}  // namespace kx::test
