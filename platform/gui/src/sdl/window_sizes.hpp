// The sizes a window is asked for are points; SDL takes pixels, which the zoom turns them into.
#pragma once

#include <SDL.h>

#include <array>

namespace kx::platform {

int points_to_pixels(float points, float zoom);

// The fewest whole pixels that hold the points at the zoom, and at least 1.
int minimum_pixels(float points, float zoom);

// Sets the window's minimum inner size; SDL grows a window that is smaller than that.
void set_minimum_inner_size(SDL_Window* window, std::array<float, 2> points, float zoom);

// A minimum inner size in points, held by the window in pixels: set again whenever the zoom has
// changed since it was last set.
class ZoomedMinimumSize {
public:
    explicit ZoomedMinimumSize(std::array<float, 2> points) : points_(points) {}
    void follow(SDL_Window* window, float zoom);

private:
    std::array<float, 2> points_;
    float applied_zoom_ = 0;
};

}  // namespace kx::platform
