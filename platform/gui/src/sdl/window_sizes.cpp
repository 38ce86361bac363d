#include "sdl/window_sizes.hpp"

#include <algorithm>
#include <cmath>

namespace kx::platform {

int points_to_pixels(float points, float zoom) {
    return static_cast<int>(std::lround(points * zoom));
}

void set_minimum_inner_size(SDL_Window* window, std::array<float, 2> points, float zoom) {
    // SDL refuses a minimum of 0, which would leave the previous one in force.
    SDL_SetWindowMinimumSize(window, std::max(1, points_to_pixels(points[0], zoom)),
                             std::max(1, points_to_pixels(points[1], zoom)));
}

void ZoomedMinimumSize::follow(SDL_Window* window, float zoom) {
    if (zoom == applied_zoom_) return;
    set_minimum_inner_size(window, points_, zoom);
    applied_zoom_ = zoom;
}

}  // namespace kx::platform
