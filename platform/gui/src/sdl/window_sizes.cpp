#include "sdl/window_sizes.hpp"

#include <algorithm>
#include <cmath>

#include "sdl/native_window.hpp"

namespace kx::platform {
namespace {

std::array<int, 2> minimum_pixel_size(std::array<float, 2> points, float zoom) {
    return {minimum_pixels(points[0], zoom), minimum_pixels(points[1], zoom)};
}

}  // namespace

int points_to_pixels(float points, float zoom) {
    return static_cast<int>(std::lround(points * zoom));
}

int minimum_pixels(float points, float zoom) {
    // Rounded up, but not for the float's error in a product that is whole (760 x 0.85); SDL
    // refuses a minimum of 0, which would leave the previous one in force.
    constexpr float float_error = 1e-3f;
    return std::max(1, static_cast<int>(std::ceil(points * zoom - float_error)));
}

std::optional<std::array<int, 2>> grown_to_minimum(std::array<int, 2> size,
                                                   std::array<int, 2> minimum) {
    if (size[0] >= minimum[0] && size[1] >= minimum[1]) return std::nullopt;
    return std::array<int, 2>{std::max(size[0], minimum[0]), std::max(size[1], minimum[1])};
}

void set_minimum_inner_size(NativeWindow& window, std::array<float, 2> points, float zoom) {
    window.minimum_size = minimum_pixel_size(points, zoom);
    SDL_SetWindowMinimumSize(window.handle.window, window.minimum_size[0], window.minimum_size[1]);
}

void ZoomedMinimumSize::follow(NativeWindow& window, float zoom) {
    if (zoom == applied_zoom_) return;
    window.minimum_size = minimum_pixel_size(points_, zoom);
    set_minimum_keeping_size(window.handle.window, window.minimum_size);
    applied_zoom_ = zoom;
}

}  // namespace kx::platform
