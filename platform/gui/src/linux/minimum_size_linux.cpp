#include <SDL_syswm.h>

#include "linux/x11_library.hpp"
#include "sdl/window_sizes.hpp"

namespace kx::platform {

// SDL's X11 driver, asked for a minimum, also sends the window the size and place it last heard
// of: a size given from outside that has reached the X server but not yet SDL's event queue
// (a window manager's or a script's, right after the window maps) would be undone. The minimum
// goes into the window's size hints here, and the only size sent is one grown from the size the
// server has.
void set_minimum_keeping_size(SDL_Window* window, std::array<int, 2> minimum) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    const X11Functions* x11 = x11_library();
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        x11 == nullptr) {
        SDL_SetWindowMinimumSize(window, minimum[0], minimum[1]);
        return;
    }
    Display* const display = info.info.x11.display;
    const Window x_window = info.info.x11.window;
    XSizeHints* const hints = x11->XAllocSizeHints();
    if (hints == nullptr) return;
    long supplied = 0;
    x11->XGetWMNormalHints(display, x_window, hints, &supplied);
    hints->min_width = minimum[0];
    hints->min_height = minimum[1];
    hints->flags |= PMinSize;
    x11->XSetWMNormalHints(display, x_window, hints);
    x11->XFree(hints);
    XWindowAttributes now{};
    if (x11->XGetWindowAttributes(display, x_window, &now) == 0) return;
    if (const auto grown = grown_to_minimum({now.width, now.height}, minimum)) {
        SDL_SetWindowSize(window, (*grown)[0], (*grown)[1]);
    }
}

}  // namespace kx::platform
