// Reading a drawn frame back before it is presented, shared by every renderer: which pixels to
// read, and how the rows a GPU hands back become pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "kx/platform/main_window.hpp"

namespace kx::platform {

// A rectangle of the window's drawable in pixels, from its top-left corner, inside it.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What a renderer reads back from one frame after drawing it and before presenting it.
struct FrameReadBack {
    std::vector<PixelRect> rects;
    // Gets one picture per rectangle, in order (none when the renderer cannot read back); the
    // frame is presented only when it returns true.
    std::function<bool(const std::vector<Picture>&)> present_if;
};

// The regions in drawable pixels at the given pixels per point, cut to the drawable; a region
// that lies wholly outside it becomes an empty rectangle, read back as an empty picture.
std::vector<PixelRect> pixel_rects(std::span<const WindowRect> regions, float pixels_per_point_x,
                                   float pixels_per_point_y, int drawable_width,
                                   int drawable_height);

// Copies a rectangle out of rows of 4-byte pixels into an RGBA picture. red_first: the rows hold
// RGBA (else BGRA); from_bottom: the first row is the rectangle's bottom one (OpenGL).
Picture picture_from_rows(const std::uint8_t* rows, std::size_t row_pitch, int width, int height,
                          bool red_first, bool from_bottom);

}  // namespace kx::platform
