/*
 * Reads the pointer's screen position and whether the left button is held. On X11, with the X11
 * library loaded, it asks the X server directly, and otherwise it uses SDL's global mouse state.
 */
#include <SDL_syswm.h>

#include "linux/x11_library.hpp"
#include "sdl/global_pointer.hpp"

namespace kx::platform {

GlobalPointer read_global_pointer(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    const X11Functions* x11 = x11_library();
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
        x11 != nullptr) {
        Window root = 0, child = 0;
        int root_x = 0, root_y = 0, window_x = 0, window_y = 0;
        unsigned int mask = 0;
        if (x11->XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &root_x,
                               &root_y, &window_x, &window_y, &mask) != 0) {
            // root_x and root_y are relative to the root window, so they are screen coordinates;
            // the window-relative pair is not used.
            return {root_x, root_y, (mask & Button1Mask) != 0};
        }
    }
    // Reached when the window is not on X11, the X11 functions are unavailable, or XQueryPointer
    // returns zero.
    GlobalPointer pointer;
    pointer.left_held = (SDL_GetGlobalMouseState(&pointer.x, &pointer.y) & SDL_BUTTON_LMASK) != 0;
    return pointer;
}

}  // namespace kx::platform
