/*
 * Checks and adjusts the widget window's sizes and positions. A stored size is used only when both
 * values are finite and in bounds, and the compact form always takes its fixed size. New sizes and
 * positions count as changes only beyond a small tolerance: 2 points for a size and 1 for a
 * position. Drag targets and positions are kept finite and within ±POSITION_LIMIT.
 */
#include "widget/widget_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace kx::widget {
namespace {

// Fails for NaN and infinities as well as for out-of-range values.
bool within(float value, float low, float high) noexcept {
    return std::isfinite(value) && value >= low && value <= high;
}

float clamp_to_limit(float value) noexcept {
    return std::clamp(value, -POSITION_LIMIT, POSITION_LIMIT);
}

}  // namespace

// The compact form ignores the stored size. A full size with either value out of bounds falls back
// to FALLBACK_FULL_SIZE as a whole.
Vec2 widget_size_base(const WidgetSettings& settings) noexcept {
    if (settings.kompakt) return COMPACT_SIZE;
    if (within(settings.genislik, MIN_STORED_WIDTH, MAX_STORED_WIDTH) &&
        within(settings.yukseklik, MIN_STORED_HEIGHT, MAX_STORED_HEIGHT)) {
        return {settings.genislik, settings.yukseklik};
    }
    return FALLBACK_FULL_SIZE;
}

bool is_storable_position(float x, float y) noexcept {
    return within(x, -POSITION_LIMIT, POSITION_LIMIT) && within(y, -POSITION_LIMIT, POSITION_LIMIT);
}

// Window jitter of up to 2 points stores nothing: a base of 340 and an inner width of 341.5, with
// a similarly close height, gives none.
std::optional<Vec2> size_to_store(Vec2 base, Vec2 inner) noexcept {
    if (!std::isfinite(inner[0]) || !std::isfinite(inner[1])) return std::nullopt;
    if (std::abs(inner[0] - base[0]) <= 2 && std::abs(inner[1] - base[1]) <= 2) {
        return std::nullopt;
    }
    return Vec2{std::clamp(inner[0], MIN_STORED_WIDTH, MAX_STORED_WIDTH),
                std::clamp(inner[1], MIN_STORED_HEIGHT, MAX_STORED_HEIGHT)};
}

// With no stored position, any in-bounds corner is returned.
std::optional<std::pair<float, float>> position_to_store(
    const std::optional<std::pair<float, float>>& stored, Vec2 corner) noexcept {
    if (!is_storable_position(corner[0], corner[1])) return std::nullopt;
    if (stored && std::abs(stored->first - corner[0]) <= 1 &&
        std::abs(stored->second - corner[1]) <= 1) {
        return std::nullopt;
    }
    return std::pair{corner[0], corner[1]};
}

// A non-finite sum falls back to that axis's start before clamping, so the result is always finite
// when start is.
std::pair<float, float> drag_target(std::pair<float, float> start, Vec2 moved) noexcept {
    float x = start.first + moved[0];
    float y = start.second + moved[1];
    if (!std::isfinite(x)) x = start.first;
    if (!std::isfinite(y)) y = start.second;
    return {clamp_to_limit(x), clamp_to_limit(y)};
}

}  // namespace kx::widget
