// The program's two colour sets, how a theme name and a zoom become the toolkit's look, and
// the banded, gridded page background behind the input and result sections.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "kx/platform/gui_context.hpp"

struct ImDrawList;
struct ImVec2;
struct ImVec4;

namespace kx {

// A colour as premultiplied sRGB bytes (an opaque colour is the same either way).
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct ThemeColors {
    Rgba bg, surface, surface2, text, text2, muted, accent, cyan, amber, green, amber2, red, border;
};

inline constexpr ThemeColors DARK_COLORS{
    {0x08, 0x0E, 0x1B, 255}, {0x11, 0x1B, 0x2D, 255}, {0x1A, 0x26, 0x3C, 255},
    {0xF2, 0xF6, 0xFC, 255}, {0xC6, 0xD2, 0xE2, 255}, {0x8A, 0x99, 0xB0, 255},
    {0x3B, 0x8D, 0xFF, 255}, {0x39, 0xC9, 0xD6, 255}, {0xF5, 0xA5, 0x24, 255},
    {0x34, 0xD3, 0x99, 255}, {0xF5, 0xA5, 0x24, 255}, {0xF4, 0x63, 0x7A, 255},
    {0x2A, 0x38, 0x52, 255},
};

inline constexpr ThemeColors LIGHT_COLORS{
    {0xF3, 0xEF, 0xE6, 255}, {0xFF, 0xFD, 0xF8, 255}, {0xF1, 0xEC, 0xE1, 255},
    {0x17, 0x20, 0x33, 255}, {0x3C, 0x48, 0x5C, 255}, {0x6C, 0x77, 0x89, 255},
    {0x25, 0x63, 0xEB, 255}, {0x0E, 0x9D, 0xB0, 255}, {0xB4, 0x53, 0x09, 255},
    {0x04, 0x78, 0x57, 255}, {0xB4, 0x53, 0x09, 255}, {0xBE, 0x12, 0x3C, 255},
    {0xD9, 0xD2, 0xC4, 255},
};

// True only for exactly "light"; "system", "Light" and everything else draw dark.
bool is_light_theme(std::string_view theme) noexcept;

// The light set for exactly "light", the dark set otherwise.
const ThemeColors& theme_colors(std::string_view theme) noexcept;

// Each of the four channels times k, rounded half up and clamped to 0..255: a translucent,
// premultiplied version of the colour.
Rgba scale_color(Rgba color, float k) noexcept;

// The toolkit blends colours with straight alpha; these turn a premultiplied colour into the
// toolkit's form so that it looks the same.
ImVec4 to_imgui_vec4(Rgba color) noexcept;
std::uint32_t to_imgui_u32(Rgba color) noexcept;

// Applies the theme's colours and the program's spacing to the context's style and its zoom
// (set only when it differs, so an unchanged zoom lays nothing out again). With load_fonts it
// also reads the font files and registers the families: proportional = Baslik, Govde, Sembol;
// monospace = Sayi, Sembol; a font none of whose files reads is left out without a message.
void apply_theme(platform::GuiContext& gui, std::string_view theme, double zoom, bool load_fonts);

// The set apply_theme installed last (the dark set before any): the toolkit's own fields and
// combo boxes, which the screens call without colours, draw with it.
const ThemeColors& installed_theme_colors() noexcept;

// The main window's clear colour: #F3EFE6 for "light", else #080E1B; RGBA each 0..1.
std::array<float, 4> clear_color_for(std::string_view theme) noexcept;

// Band i (0..31) of the page background: the colour at t = (i + 0.5) / 32 from the top colour
// (#FFFDF8 light, #0D1830 dark) to the bottom colour (#F2EDE1 light, #080E1B dark), each
// channel cut to a whole number.
Rgba background_band_color(int band, bool dark) noexcept;

// The grid's line colour, premultiplied: light (4, 4, 3, 9), dark (4, 6, 9, 11).
Rgba background_grid_color(bool dark) noexcept;

inline constexpr int BACKGROUND_BANDS = 32;
inline constexpr float BACKGROUND_GRID_STEP = 34.0f;

// Calls f(offset) for every grid line of an extent: 34, 68, ... while below the extent; no
// line on the area's own edge.
template <class F>
void for_each_grid_offset(float extent, F&& f) {
    for (float offset = BACKGROUND_GRID_STEP; offset < extent; offset += BACKGROUND_GRID_STEP) {
        f(offset);
    }
}

// Paints the 32 bands and the grid over the rectangle from min to max.
void paint_background(ImDrawList& draw_list, const ImVec2& min, const ImVec2& max, bool dark);

}  // namespace kx
