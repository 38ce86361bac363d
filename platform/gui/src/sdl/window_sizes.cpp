#include "sdl/window_sizes.hpp"

#include <algorithm>
#include <cmath>

namespace kx::platform {

int points_to_pixels(float points, float zoom) {
    return static_cast<int>(std::lround(points * zoom));
}

int minimum_pixels(float points, float zoom) {
    // Rounded up, but not for the float's error in a product that is whole (760 x 0.85); SDL
    // refuses a minimum of 0, which would leave the previous one in force.
    constexpr float float_error = 1e-3f;
    return std::max(1, static_cast<int>(std::ceil(points * zoom - float_error)));
}

void set_minimum_inner_size(SDL_Window* window, std::array<float, 2> points, float zoom) {
    SDL_SetWindowMinimumSize(window, minimum_pixels(points[0], zoom),
                             minimum_pixels(points[1], zoom));
}

void ZoomedMinimumSize::follow(SDL_Window* window, float zoom) {
    if (zoom == applied_zoom_) return;
    set_minimum_inner_size(window, points_, zoom);
    applied_zoom_ = zoom;
}

}  // namespace kx::platform
