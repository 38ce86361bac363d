// The caps of the saved lists and the ranges of the saved settings: the reader holds a loaded
// document to them, and the screens that let the user change a list or a setting stop there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kx {

inline constexpr std::size_t HISTORY_CAP = 100;
inline constexpr std::size_t DONEM_CAP = 240;  // per client card
inline constexpr std::size_t CARI_CAP = 500;

// The longest currency symbol the reader keeps, in characters without the white space at its
// ends; a longer one reads as the default "₺".
inline constexpr std::size_t CURRENCY_SYMBOL_MAX_CHARS = 4;

// Decimal places shown: the choices offered, and the only values the reader keeps.
inline constexpr std::array<std::uint64_t, 3> PRECISION_CHOICES = {0, 2, 4};

// The zoom of the text: the reader keeps FONT_SCALE_MIN..FONT_SCALE_MAX, and A+ and A- move by
// FONT_SCALE_STEP within it.
inline constexpr double FONT_SCALE_MIN = 0.85;
inline constexpr double FONT_SCALE_MAX = 1.25;
inline constexpr double FONT_SCALE_STEP = 0.05;

// The widget window's stored outer size, and how far from 0 its stored position may lie.
inline constexpr float WIDGET_WIDTH_MIN = 200.0F;
inline constexpr float WIDGET_WIDTH_MAX = 1200.0F;
inline constexpr float WIDGET_HEIGHT_MIN = 160.0F;
inline constexpr float WIDGET_HEIGHT_MAX = 900.0F;
inline constexpr float WIDGET_POSITION_LIMIT = 10000.0F;

}  // namespace kx
