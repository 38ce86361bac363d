// Sizes and positions of the widget window, in points: which ones are accepted from the data
// file, which changes are worth storing, and where a header drag may take the window.
#pragma once

#include <array>
#include <optional>
#include <utility>

#include "kx/data/limits.hpp"
#include "kx/data/records.hpp"

namespace kx::widget {

using Vec2 = std::array<float, 2>;

inline constexpr Vec2 COMPACT_SIZE{220, 160};
inline constexpr Vec2 FALLBACK_FULL_SIZE{340, 430};
inline constexpr Vec2 MIN_INNER_SIZE{220, 120};
// Between the window's edges and the widget's content.
inline constexpr float WINDOW_PADDING = 6;
inline constexpr float MIN_STORED_WIDTH = WIDGET_WIDTH_MIN, MAX_STORED_WIDTH = WIDGET_WIDTH_MAX;
inline constexpr float MIN_STORED_HEIGHT = WIDGET_HEIGHT_MIN, MAX_STORED_HEIGHT = WIDGET_HEIGHT_MAX;
inline constexpr float POSITION_LIMIT = WIDGET_POSITION_LIMIT;

// The inner size the window is given this frame: 220 x 160 in the compact form; otherwise the
// stored size when both values are finite and within their bounds, else 340 x 430.
Vec2 widget_size_base(const WidgetSettings& settings) noexcept;

// True when both coordinates are finite and at most 10000 away from 0.
bool is_storable_position(float x, float y) noexcept;

// The size to store for an inner size the window really has: none while it stays within 2
// points of the size base in both directions, else the size clamped to the stored bounds.
std::optional<Vec2> size_to_store(Vec2 base, Vec2 inner) noexcept;

// The position to store for the window's outer top-left corner: none when the corner is out of
// bounds or lies within 1 point of the stored one in both directions.
std::optional<std::pair<float, float>> position_to_store(
    const std::optional<std::pair<float, float>>& stored, Vec2 corner) noexcept;

// Where a header drag that began at start has taken the window after the pointer moved by
// moved: a coordinate that is not finite keeps the start's, each is clamped to +-10000.
std::pair<float, float> drag_target(std::pair<float, float> start, Vec2 moved) noexcept;

}  // namespace kx::widget
