/*
 * Turns the window's regions, given in points, into pixel rectangles clamped to the drawable, and
 * copies the 4-byte rows a GPU reads back into top-down RGBA pictures.
 */
#include "frame_read_back.hpp"

#include <algorithm>
#include <cmath>

namespace kx::platform {

std::vector<PixelRect> pixel_rects(std::span<const WindowRect> regions, float pixels_per_point_x,
                                   float pixels_per_point_y, int drawable_width,
                                   int drawable_height) {
    std::vector<PixelRect> rects;
    rects.reserve(regions.size());
    for (const WindowRect& region : regions) {
        // Each edge is rounded to the nearest pixel, then clamped to 0..limit; e.g. 10.3 points at
        // scale 2 gives 20.6, which becomes pixel 21.
        const auto edge = [](float points, float scale, int limit) {
            const float pixels = std::round(points * scale);
            return static_cast<int>(std::clamp(pixels, 0.0f, static_cast<float>(limit)));
        };
        const int left = edge(region.left, pixels_per_point_x, drawable_width);
        const int top = edge(region.top, pixels_per_point_y, drawable_height);
        const int right = edge(region.left + region.width, pixels_per_point_x, drawable_width);
        const int bottom = edge(region.top + region.height, pixels_per_point_y, drawable_height);
        // Clamping can make right fall below left for a negative-sized region, so the max keeps
        // width and height at zero or more.
        rects.push_back({left, top, std::max(right - left, 0), std::max(bottom - top, 0)});
    }
    return rects;
}

Picture picture_from_rows(const std::uint8_t* rows, std::size_t row_pitch, int width, int height,
                          bool red_first, bool from_bottom) {
    Picture picture{width, height, {}};
    picture.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint8_t* out = picture.rgba.data();
    for (int y = 0; y < height; ++y) {
        // With from_bottom, output row 0 reads source row height-1, so the picture always runs
        // from the top down.
        const int source_row = from_bottom ? height - 1 - y : y;
        const std::uint8_t* in = rows + static_cast<std::size_t>(source_row) * row_pitch;
        for (int x = 0; x < width; ++x, in += 4, out += 4) {
            // For BGRA rows, bytes 0 and 2 swap places, so the output is always RGBA.
            out[0] = in[red_first ? 0 : 2];
            out[1] = in[1];
            out[2] = in[red_first ? 2 : 0];
            out[3] = in[3];
        }
    }
    return picture;
}

}  // namespace kx::platform
