// The system calls that make a window, an OpenGL context, a Vulkan surface or a Direct3D 12
// device, and the Vulkan draw call, wrapped by the linker (--wrap, kx_refusing_system_calls) in a
// test program so that the test can have the system refuse them where the program makes them.
// A refused call fails as the system's own failure would: no window, context or surface, with
// SDL's error set; no device, with E_FAIL; a draw that draws nothing. Every other call goes
// through unchanged.
//
// XOpenDisplay is the connection SDL's X11 driver opens when SDL's video starts (SDL_InitSubSystem
// while no one holds it): a refused one finds no display to open, as when the display named in
// DISPLAY refuses the connection, and SDL goes on as it then would.
//
// A program refuses from the environment: KX_TEST_REFUSE="<call>:<n>" refuses the n-th call of
// that name in the process (counting from 1) and every later one, such as "SDL_CreateWindow:2"
// for every window after the first; "<call>:<n>-<m>" refuses the n-th to the m-th only, such as
// "XOpenDisplay:1-3" for a display that takes the fourth connection. Names: SDL_CreateWindow,
// SDL_GL_CreateContext, SDL_Vulkan_CreateSurface, vkCmdDrawIndexed and XOpenDisplay (Linux),
// D3D12CreateDevice (Windows).
#pragma once

#include <functional>
#include <limits>
#include <string_view>

namespace kx::test {

// From now on refuses the n-th call of that name, counted from this call on, and every later
// one up to the last (counted likewise); in place of the environment's refusal or an earlier
// one.
void refuse_calls_from(std::string_view call, int nth, int last = std::numeric_limits<int>::max());

// Lets every call through again.
void allow_all_calls();

// How many calls of the name given to refuse_calls_from were made since, refused or not.
int calls_seen();

// Runs the action once, right after the next SDL_CreateWindow has made and shown its window and
// before its caller has it: where a window manager acts on a window that has just mapped.
void after_next_window(std::function<void()> action);

}  // namespace kx::test
