// The pointer on the desktop as the system sees it at this moment, for moving and resizing a
// frameless window by hand.
#pragma once

#include <SDL.h>

namespace kx::platform {

struct GlobalPointer {
    int x = 0, y = 0;  // desktop pixels
    bool left_held = false;
};

// Asked of the window system now: SDL's own global state can lag behind (on X11 it is refreshed
// only by input extension events that a virtual or remote display may never send).
GlobalPointer read_global_pointer(SDL_Window* window);

}  // namespace kx::platform
