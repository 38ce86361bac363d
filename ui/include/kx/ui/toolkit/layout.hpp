// Layout pieces the screens share: spaces, rows, the separator line, framed boxes, fixed
// regions and the minimum size of a control.
#pragma once

#include <imgui.h>

#include <initializer_list>
#include <string_view>

#include "kx/ui/theme.hpp"
#include "kx/ui/toolkit/text.hpp"
#include "kx/ui/toolkit/ui.hpp"

namespace kx::tk {

// N points of empty space below the last item, on top of the toolkit's item spacing.
void space(float points);

// N points of empty space after the last item along its row, before the next item placed beside
// it (on top of the toolkit's item spacing).
void space_beside(float points);

// Puts the next item on the same row as the last one, N points further than the item spacing.
void same_row(float extra_points = 0.0f);

// The width of items placed side by side on one row, with the item spacing between each two.
float row_width(std::initializer_list<float> item_widths);

// Puts the next item of the current row so that an item of the given width ends at the right
// edge of the available width; never left of where the row has got to.
void align_right(float width);

// A label that takes the row's whole height with its text centred on it, so that it lines up
// with the taller buttons, fields or text beside it (the toolkit puts text at the row's top).
void row_label(Ui& ui, std::string_view text, const TextStyle& style, float row_height);

// Makes the toolkit's framed controls (fields, combo boxes) begun until it ends as tall as the
// given height in the current font, so that they line up with the buttons of their row.
class FrameHeight {
public:
    explicit FrameHeight(float height);
    ~FrameHeight();
    FrameHeight(const FrameHeight&) = delete;
    FrameHeight& operator=(const FrameHeight&) = delete;
};

// A filled rectangle as wide as the available width and 1 point high, then 1 point of space.
void separator_line(Rgba color);
inline constexpr float SEPARATOR_LINE_HEIGHT = 2.0f;

// The toolkit's natural size of a control, raised to a minimum size.
inline ImVec2 at_least(ImVec2 size, ImVec2 minimum) {
    return {size.x < minimum.x ? minimum.x : size.x, size.y < minimum.y ? minimum.y : size.y};
}

// Left, right, top and bottom inner margins of a frame.
struct Margins {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// The inset of text inside a stroked frame that has no inner margin of its own, so that the text
// does not touch the stroke.
inline constexpr Margins TEXT_FRAME_INSET{10, 10, 8, 8};

struct BoxStyle {
    Rgba fill;
    Rgba stroke;            // drawn 1 point wide; fully transparent: no stroke
    float rounding = 0.0f;  // corner radius
    Margins margins;
    bool fill_width = true;  // as wide as the available width, else as wide as its content
};

// A frame around what is drawn between begin and end, painted behind it once its size is known.
// Boxes nest.
class Box {
public:
    explicit Box(const BoxStyle& style);
    ~Box();
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

private:
    BoxStyle style_;
    ImVec2 start_;
    float outer_width_;
    ImDrawListSplitter splitter_;
    ImDrawList* draw_list_;
    float saved_right_ = 0.0f;
    float saved_work_right_ = 0.0f;
};

// A region of a fixed size at the cursor with its own clip rectangle and cursor, for the
// layout's columns and bands: filled and stroked as the style says, with the left and top
// margins as its inner padding (the toolkit pads the right and bottom alike); scrolls only when
// scroll is set.
class Region {
public:
    Region(const char* id, ImVec2 size, const BoxStyle& style, bool scroll = false);
    ~Region();
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;
};

// A vertical scroll area filling the rest of the available space (or up to max_height when it
// is above 0), with the toolkit's default look and no padding of its own. The toolkit moves it
// to a new offset at once, never animated.
class ScrollArea {
public:
    explicit ScrollArea(const char* id, float max_height = 0.0f);
    ~ScrollArea();
    ScrollArea(const ScrollArea&) = delete;
    ScrollArea& operator=(const ScrollArea&) = delete;
};

// The width a ScrollArea takes to hold content of the given width whole beside its scroll bar.
// The bar's room counts whether or not it shows, so the width holds as the content grows.
float scroll_area_width(float content_width);

// Places items one after another on a row and starts a new row when the next one would cross
// the right edge of the width available when the row began.
class WrapRow {
public:
    WrapRow();
    // Call before each item with its width.
    void place(float item_width);
    // Call before an item that ends at the right edge: beside the items before it when it fits
    // there, else at the right end of a new row.
    void place_at_right(float item_width);

private:
    float right_edge_;
    bool first_ = true;
};

}  // namespace kx::tk
