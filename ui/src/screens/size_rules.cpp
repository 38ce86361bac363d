/*
 * Pure sizing rules for the main screen: window width rounding, the layout regime, column and
 * height sizes, the brand block, the main value's font steps and mode group counts. Each is a
 * noexcept function of its arguments with no shared state.
 */
#include "kx/ui/screens/size_rules.hpp"

#include <algorithm>
#include <cmath>

namespace kx {
namespace {

float round_to_32nd(float x) noexcept {
    // std::round rounds halves away from zero.
    return std::round(x * 32.0f) / 32.0f;
}

}  // namespace

float window_width(float left, float right) noexcept {
    // Both edges are snapped before subtracting, so the same edges always yield the same width.
    return round_to_32nd(right) - round_to_32nd(left);
}

Regime choose_regime(bool compact, float w) noexcept {
    if (!compact) return Regime::ThreeColumns;
    return w < ONE_COLUMN_BELOW ? Regime::OneColumn : Regime::TwoColumns;
}

ColumnWidths column_widths(float available) noexcept {
    ColumnWidths widths;
    // For example, 1600 points gives a 304 list, a 576 result and a 720 input.
    widths.list = std::clamp(0.19f * available, 210.0f, 320.0f);
    widths.result = std::clamp(0.36f * available, 360.0f, 700.0f);
    // The input column keeps at least 240 points even when the three columns then exceed the space
    // available.
    widths.input = std::max(available - widths.list - widths.result, 240.0f);
    return widths;
}

float central_height(float available) noexcept {
    return std::max(available - 24.0f, 340.0f);
}

float narrow_input_height(float available) noexcept {
    return std::clamp(0.5f * available, 200.0f, 330.0f);
}

float mode_list_height(float central) noexcept {
    return std::max(central - 74.0f, 120.0f);
}

float main_value_size(float available_width) noexcept {
    // A column 460 points wide or wider gets 58, one 320 or wider gets 46, and anything narrower
    // gets 34.
    if (available_width >= 460.0f) return 58.0f;
    if (available_width >= 320.0f) return 46.0f;
    return 34.0f;
}

BrandBlock brand_block(bool compact) noexcept {
    return compact ? BrandBlock{74.0f, 42.0f, false} : BrandBlock{330.0f, 42.0f, true};
}

float drag_strip_width(float available) noexcept {
    return std::clamp(available, DRAG_STRIP_MIN, DRAG_STRIP_MAX);
}

int mode_group_count(std::string_view group) noexcept {
    struct Entry {
        std::string_view name;
        int count;
    };
    static constexpr Entry kCounts[] = {
        {"KDV & Stopaj", 8}, {"Kâr & Yüzde", 4}, {"Faiz & Zaman", 3},
        {"Diğer", 3},        {"Faiz & Kredi", 2},
    };
    for (const Entry& entry : kCounts) {
        if (entry.name == group) return entry.count;
    }
    // A group missing from the table counts 0.
    return 0;
}

}  // namespace kx
