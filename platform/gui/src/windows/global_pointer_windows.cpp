#include "sdl/global_pointer.hpp"

namespace kx::platform {

// On Windows SDL asks the system itself on every call.
GlobalPointer read_global_pointer(SDL_Window*) {
    GlobalPointer pointer;
    pointer.left_held = (SDL_GetGlobalMouseState(&pointer.x, &pointer.y) & SDL_BUTTON_LMASK) != 0;
    return pointer;
}

}  // namespace kx::platform
