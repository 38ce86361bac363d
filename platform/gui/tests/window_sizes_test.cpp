// A minimum size in points, turned into the window's pixels at every zoom the settings allow, and
// what a window of a given size does when it gets one.
#include "sdl/window_sizes.hpp"

#include <gtest/gtest.h>

namespace kx::platform {
namespace {

// The pixels hold at least the points: a minimum that rounding made smaller would let the window
// cut what it was meant to show whole. A product that is whole in exact arithmetic stays as it
// is, though the zoom in a float is a hair off it.
TEST(MinimumPixels, NeverBelowThePointsAtTheZoom) {
    const struct {
        float points, zoom;
        int pixels;
    } cases[] = {
        {760, 0.85f, 646}, {480, 0.85f, 408},      {760, 1.0f, 760},       {760, 1.25f, 950},
        {220, 1.15f, 253}, {273.482f, 0.85f, 233}, {273.482f, 1.25f, 342}, {0, 1.25f, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(minimum_pixels(c.points, c.zoom), c.pixels) << c.points << " at " << c.zoom;
    }
    for (int step = 0; step <= 8; ++step) {
        const float zoom = 0.85f + static_cast<float>(step) * 0.05f;
        EXPECT_GE(static_cast<float>(minimum_pixels(273.482f, zoom)) / zoom, 273.482f) << zoom;
    }
}

// A size at or above the minimum is the window manager's or the user's and stays as it is; a
// window smaller grows to the minimum only on the side where it is smaller.
TEST(GrownToMinimum, GrowsOnlyTheSidesBelowTheMinimum) {
    using Size = std::array<int, 2>;
    const struct {
        Size size;
        std::optional<Size> grown;
    } cases[] = {
        {{950, 600}, std::nullopt},     {{1000, 700}, std::nullopt},  {{800, 500}, Size{950, 600}},
        {{1100, 500}, Size{1100, 600}}, {{900, 700}, Size{950, 700}}, {{359, 180}, Size{950, 600}},
    };
    const Size minimum{950, 600};
    for (const auto& c : cases) {
        EXPECT_EQ(grown_to_minimum(c.size, minimum), c.grown) << c.size[0] << "x" << c.size[1];
    }
}

}  // namespace
}  // namespace kx::platform
