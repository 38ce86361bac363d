/*
 * Cursor, spacing and alignment helpers, plus scoped containers over the current window.
 * FrameHeight, Box, Region and ScrollArea push state in their constructors and undo it in their
 * destructors, so they must end in reverse order within the window where they began. Box draws its
 * content first and paints its background behind it once the content's size is known; Box and
 * ScrollArea move the window's right edge inward while they are alive.
 */
#include "kx/ui/toolkit/layout.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kx::tk {

namespace {

// Some glyphs (the lira sign among them) draw a little past their advance, and a scroll area
// clips at its own edge: text placed flush right keeps this much room inside the clip.
constexpr float kOverhangRoom = 3.0f;

}  // namespace

// Raising CursorMaxPos makes the gap count toward the window's content size, even when no item
// follows it.
void space(float points) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    window->DC.CursorPos.y += points;
    window->DC.CursorMaxPos.y = std::max(window->DC.CursorMaxPos.y, window->DC.CursorPos.y);
}

// Adds room after the item placed last, so a following same_row starts that much further right.
void space_beside(float points) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    window->DC.CursorPosPrevLine.x += points;
    window->DC.CursorMaxPos.x = std::max(window->DC.CursorMaxPos.x, window->DC.CursorPosPrevLine.x);
}

void same_row(float extra_points) {
    ImGui::SameLine(0.0f, ImGui::GetStyle().ItemSpacing.x + extra_points);
}

// Widths 40 and 30 with item spacing 8 give 78; the spacing goes only between items, and the sum
// is rounded up.
float row_width(std::initializer_list<float> item_widths) {
    float width = 0.0f;
    for (const float item : item_widths) {
        if (width > 0.0f) width += ImGui::GetStyle().ItemSpacing.x;
        width += item;
    }
    return std::ceil(width);
}

// When the item is wider than the free space, it starts where the line left off instead of moving
// left.
void align_right(float width) {
    ImGui::SameLine();
    const float x = ImGui::GetCursorPosX();
    const float free = ImGui::GetContentRegionAvail().x;
    ImGui::SetCursorPosX(x + std::max(free - width, 0.0f));
}

// The text is centred in the taller of row and text height, rounded down: row 24 with text 14 puts
// it 5 points lower. A clipped item draws nothing.
void row_label(Ui& ui, std::string_view label, const TextStyle& style, float row_height) {
    const float text_h = text_height(ui, style);
    const ImVec2 size(text_width(ui, label, style), std::max(row_height, text_h));
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    ImGui::ItemSize(size);
    if (!ImGui::ItemAdd(ImRect(pos, ImVec2(pos.x + size.x, pos.y + size.y)), 0)) return;
    draw_text_at(ui, *ImGui::GetWindowDrawList(),
                 ImVec2(pos.x, pos.y + std::floor((size.y - text_h) / 2.0f)), label, style);
}

// Height 30 with a font of 14 gives padding 8 above and below; a height under the font size gives
// 0.
FrameHeight::FrameHeight(float height) {
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    const float vertical = std::max((height - ImGui::GetFontSize()) / 2.0f, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(padding.x, vertical));
}

FrameHeight::~FrameHeight() {
    ImGui::PopStyleVar();
}

void separator_line(Rgba color) {
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    ImGui::GetWindowDrawList()->AddRectFilled(pos, ImVec2(pos.x + width, pos.y + 1.0f),
                                              to_imgui_u32(color));
    // The line itself keeps no item spacing below it: the point of space is part of it.
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    ImGui::ItemSize(ImVec2(width, 1.0f));
    // Moves the cursor to the fixed line height below the line's top, replacing the item spacing
    // that ItemSize added.
    window->DC.CursorPos.y = pos.y + SEPARATOR_LINE_HEIGHT;
}

Box::Box(const BoxStyle& style)
    : style_(style),
      start_(ImGui::GetCursorScreenPos()),
      outer_width_(ImGui::GetContentRegionAvail().x),
      draw_list_(ImGui::GetWindowDrawList()) {
    // Content goes to channel 1 and the background to channel 0, drawn in the destructor, so the
    // background lies under the content after the merge.
    splitter_.Split(draw_list_, 2);
    splitter_.SetCurrentChannel(draw_list_, 1);
    ImGui::SetCursorScreenPos(
        ImVec2(start_.x + style_.margins.left, start_.y + style_.margins.top));
    ImGui::BeginGroup();
    const float inner_right = outer_width_ - style_.margins.left - style_.margins.right;
    // Wrapped text and full-width controls inside stop at the inner margin.
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + inner_right);
    ImGui::PushItemWidth(inner_right);
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    // The window's right edges are saved and moved to the inner margin, so content asking for the
    // available width stops there. The destructor restores them.
    saved_right_ = window->ContentRegionRect.Max.x;
    saved_work_right_ = window->WorkRect.Max.x;
    window->ContentRegionRect.Max.x = start_.x + outer_width_ - style_.margins.right;
    window->WorkRect.Max.x = window->ContentRegionRect.Max.x;
}

Box::~Box() {
    ImGui::PopItemWidth();
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    window->ContentRegionRect.Max.x = saved_right_;
    window->WorkRect.Max.x = saved_work_right_;
    const ImVec2 content_max = ImGui::GetItemRectMax();
    const float right =
        style_.fill_width ? start_.x + outer_width_ : content_max.x + style_.margins.right;
    const ImVec2 max(right, content_max.y + style_.margins.bottom);
    splitter_.SetCurrentChannel(draw_list_, 0);
    draw_list_->AddRectFilled(start_, max, to_imgui_u32(style_.fill), style_.rounding);
    if (style_.stroke.a != 0) {
        draw_list_->AddRect(start_, max, to_imgui_u32(style_.stroke), style_.rounding, 0, 1.0f);
    }
    splitter_.Merge(draw_list_);
    ImGui::SetCursorScreenPos(start_);
    // Registers the whole box, margins included, as one item, so layout continues below it.
    ImGui::Dummy(ImVec2(max.x - start_.x, max.y - start_.y));
}

Region::Region(const char* id, ImVec2 size, const BoxStyle& style, bool scroll) {
    ImGui::PushStyleColor(ImGuiCol_ChildBg, to_imgui_vec4(style.fill));
    ImGui::PushStyleColor(ImGuiCol_Border, to_imgui_vec4(style.stroke));
    ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, style.rounding);
    // The border is drawn only when the stroke is visible.
    ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, style.stroke.a != 0 ? 1.0f : 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(style.margins.left, style.margins.top));
    const ImGuiWindowFlags flags =
        scroll ? ImGuiWindowFlags_None
               : ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
    ImGui::BeginChild(id, size, style.stroke.a != 0, flags);
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor(2);
}

Region::~Region() {
    ImGui::EndChild();
}

ScrollArea::ScrollArea(const char* id, float max_height) {
    const float available = ImGui::GetContentRegionAvail().y;
    // A max_height of 0 or less lets the child take the remaining height. Otherwise the height is
    // capped: 300 with 200 left gives 200.
    const float height = max_height > 0.0f ? std::min(max_height, available) : 0.0f;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::BeginChild(id, ImVec2(0.0f, height), false);
    ImGui::PopStyleVar();
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    window->ContentRegionRect.Max.x -= kOverhangRoom;
    window->WorkRect.Max.x -= kOverhangRoom;
}

ScrollArea::~ScrollArea() {
    ImGui::EndChild();
}

float scroll_area_width(float content_width) {
    // Widens content so it still fits beside the scrollbar and the overhang room.
    return content_width + ImGui::GetStyle().ScrollbarSize + kOverhangRoom;
}

WrapRow::WrapRow()
    : right_edge_(ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x) {}

// The first item stays in place. Each later item joins the previous item's line only if it ends
// within the right edge fixed at construction.
void WrapRow::place(float item_width) {
    if (std::exchange(first_, false)) return;
    const float next_x = ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x;
    if (next_x + item_width <= right_edge_) ImGui::SameLine();
}

void WrapRow::place_at_right(float item_width) {
    place(item_width);
    const ImVec2 cursor = ImGui::GetCursorScreenPos();
    // Never moves the item left of where place left the cursor.
    ImGui::SetCursorScreenPos(ImVec2(std::max(cursor.x, right_edge_ - item_width), cursor.y));
}

}  // namespace kx::tk
