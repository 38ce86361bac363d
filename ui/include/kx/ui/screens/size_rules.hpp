// The size rules of the main window's screens, as pure functions of the sizes they depend on, so
// that every threshold can be checked without drawing.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kx {

// The window width W: right minus left after each edge is rounded to the nearest 1/32 point
// (halves away from zero).
float window_width(float left, float right) noexcept;

// Below 1040 points the top bar is compact and the calculator screen has at most two columns.
inline constexpr float COMPACT_BELOW = 1040.0f;
// From 1180 points the tabs carry their long labels.
inline constexpr float LONG_LABELS_FROM = 1180.0f;
// Below 820 points (when compact) the screen has one column and a mode combo box.
inline constexpr float ONE_COLUMN_BELOW = 820.0f;

inline bool is_compact(float w) noexcept {
    return w < COMPACT_BELOW;
}
inline bool has_short_labels(float w) noexcept {
    return w < LONG_LABELS_FROM;
}

enum class Regime : std::uint8_t { OneColumn, TwoColumns, ThreeColumns };

// One column when compact and below 820, two when compact from 820, three when not compact.
Regime choose_regime(bool compact, float w) noexcept;

// The three-column widths for an available width A: module list clamp(0.19 A, 210, 320),
// result clamp(0.36 A, 360, 700), input max(A - list - result, 240).
struct ColumnWidths {
    float list = 0, input = 0, result = 0;
};
ColumnWidths column_widths(float available) noexcept;

// The central area's height from the height left under the top bar: 24 points go to the
// footer, and the area never gets less than 340.
float central_height(float available) noexcept;

// The input region of the one-column layout: half the available height, within 200..330.
float narrow_input_height(float available) noexcept;

// The module list's scroll area: at most max(H - 74, 120) points high for a central height H.
float mode_list_height(float central) noexcept;

// How far one press of an arrow button or key scrolls the module list.
inline constexpr float MODE_LIST_SCROLL_STEP = 184.0f;

// The main value's text size for the available width: 58 from 460, 46 from 320, else 34.
float main_value_size(float available_width) noexcept;

// The brand block: its size and whether it shows the full name or the initials.
struct BrandBlock {
    float width = 0, height = 0;
    bool full = true;
};
BrandBlock brand_block(bool compact) noexcept;

// The drag strip's width for what is left of the row: clamp(available, 12, 140).
inline constexpr float DRAG_STRIP_MIN = 12.0f;
inline constexpr float DRAG_STRIP_MAX = 140.0f;
float drag_strip_width(float available) noexcept;

// The looks a top-bar tab takes, from the full one down. When the tabs do not fit the room the
// row leaves them, their gaps narrow first, down to TAB_MIN_GAP, and then their text gets
// smaller look by look, so that every tab stays in view at every width the window allows.
struct TabLook {
    float text_size;  // points, strong
    float margin;     // inner margin left and right of the label
    float min_width;  // a tab is at least this wide and TAB_HEIGHT high
};
inline constexpr std::array<TabLook, 4> TAB_LOOKS = {{
    {13.5f, 10.0f, 48.0f},
    {12.0f, 7.0f, 38.0f},
    {11.0f, 5.0f, 30.0f},
    {10.0f, 4.0f, 26.0f},
}};
inline constexpr float TAB_HEIGHT = 32.0f;
inline constexpr float TAB_MIN_GAP = 2.0f;
// Tabs that fit no look scroll between two buttons this wide.
inline constexpr float TAB_SCROLL_BUTTON_WIDTH = 32.0f;

struct TabFit {
    std::size_t look = 0;  // in TAB_LOOKS
    float gap = 0;         // between two tabs
    bool scrolls = false;  // not even the smallest look fits: the tabs scroll in their room
};

// The first look in which count tabs fit the room with gaps of at least TAB_MIN_GAP, each gap as
// wide as the room allows up to widest_gap. tabs_width(look) adds up the tabs' widths in a look;
// it is asked for the looks in order, only as far as needed. When no look fits: the smallest,
// with the narrowest gaps, scrolling.
template <class TabsWidth>
TabFit fit_tabs(float room, std::size_t count, float widest_gap, TabsWidth&& tabs_width) {
    const float gaps = count > 1 ? static_cast<float>(count - 1) : 0.0f;
    for (std::size_t look = 0; look < TAB_LOOKS.size(); ++look) {
        const float spare = room - tabs_width(TAB_LOOKS[look]);
        if (spare < 0.0f) continue;
        const float gap = gaps > 0.0f ? std::min(widest_gap, spare / gaps) : widest_gap;
        if (gap >= TAB_MIN_GAP) return {look, gap, false};
    }
    return {TAB_LOOKS.size() - 1, TAB_MIN_GAP, true};
}

// The number shown beside a module-list group: fixed by the group's name, 0 for any other.
int mode_group_count(std::string_view group) noexcept;

// The heading's mode count.
inline constexpr int MODE_LIST_TOTAL = 20;

}  // namespace kx
