#include "sdl/window_sizes.hpp"

namespace kx::platform {

// SDL's Windows driver holds the minimum in the limits it gives the system for the window, and
// the size it sends with it goes first: a size another program or the user gives reaches the
// window through its messages, which SDL reads afterwards, and that one stays.
void set_minimum_keeping_size(SDL_Window* window, std::array<int, 2> minimum) {
    SDL_SetWindowMinimumSize(window, minimum[0], minimum[1]);
}

}  // namespace kx::platform
