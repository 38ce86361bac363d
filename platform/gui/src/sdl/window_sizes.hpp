// The sizes a window is asked for are points; SDL takes pixels, which the zoom turns them into.
#pragma once

#include <SDL.h>

#include <array>
#include <optional>

namespace kx::platform {

struct NativeWindow;

int points_to_pixels(float points, float zoom);

// The fewest whole pixels that hold the points at the zoom, and at least 1.
int minimum_pixels(float points, float zoom);

// The size a window of the given size must take to hold the minimum: each side below the
// minimum's grows to it, the other keeps its length; none when the window holds it already.
std::optional<std::array<int, 2>> grown_to_minimum(std::array<int, 2> size,
                                                   std::array<int, 2> minimum);

// Sets the window's minimum inner size through SDL, which also sends the window the size it last
// heard of, grown to the minimum: for a window whose size the program sets itself.
void set_minimum_inner_size(NativeWindow& window, std::array<float, 2> points, float zoom);

// Sets the window's minimum inner size in pixels and leaves a size that a window manager or the
// user gave it alone, though SDL may not have heard of it yet: only a window that is smaller
// than the minimum, as the window system has it now, is resized, to grown_to_minimum.
void set_minimum_keeping_size(SDL_Window* window, std::array<int, 2> minimum);

// A minimum inner size in points, held by the window in pixels: set again, keeping the window's
// size, whenever the zoom has changed since it was last set.
class ZoomedMinimumSize {
public:
    explicit ZoomedMinimumSize(std::array<float, 2> points) : points_(points) {}
    void follow(NativeWindow& window, float zoom);

private:
    std::array<float, 2> points_;
    float applied_zoom_ = 0;
};

}  // namespace kx::platform
