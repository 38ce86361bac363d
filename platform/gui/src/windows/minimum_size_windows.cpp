#include "sdl/window_sizes.hpp"

namespace kx::platform {

// SDL's Windows driver holds the minimum in the limits it gives the system for the window, which
// the system applies to every size the user or another program gives. The size SDL sends with it
// cannot undo such a size: that one reaches the window through its messages, which this thread
// reads only after SDL's own call, and so it is applied last.
void set_minimum_keeping_size(SDL_Window* window, std::array<int, 2> minimum) {
    SDL_SetWindowMinimumSize(window, minimum[0], minimum[1]);
}

}  // namespace kx::platform
