/*
 * Draws the mode sidebar: a heading row with up and down buttons and the mode count, then a scroll
 * area holding every mode as a button under its group heading. The current mode's button gets a
 * cyan bar on its left edge. The Up and Down keys and the two arrow buttons feed one
 * ScrollRequest, which is gathered before the scroll area opens and applied inside it. A click is
 * only returned from the list, and pick_mode acts on it after the scroll area has ended. pick_mode
 * sets the current mode and fills that mode's input defaults.
 */
#include "kx/ui/screens/mode_list.hpp"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "kx/platform/keyboard.hpp"
#include "kx/text.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/screens/size_rules.hpp"
#include "kx/ui/shell/calc_request.hpp"
#include "kx/ui/shell/input_map.hpp"
#include "kx/ui/shell/mode_table.hpp"
#include "kx/ui/toolkit/buttons.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/text.hpp"

namespace kx {
namespace {

using tk::number_style;
using tk::strong_style;
using tk::text_style;

// Scroll intent for one frame. Up and down together cancel out.
struct ScrollRequest {
    bool up = false;
    bool down = false;
};

// The arrow keys scroll the list only while no field takes the keys for itself.
ScrollRequest read_scroll_keys(const Ui& ui) {
    ScrollRequest request;
    // The arrow keys are ignored while a field is being edited.
    if (ImGui::IsAnyItemActive()) return request;
    // Any number of presses in one frame counts as a single step.
    for (const platform::KeyPress& press : ui.frame.key_presses()) {
        if (press.key == platform::Key::Up) request.up = true;
        if (press.key == platform::Key::Down) request.down = true;
    }
    return request;
}

void show_mode_count(Ui& ui, const ThemeColors& colors, float row_height) {
    const std::string count = std::to_string(MODE_LIST_TOTAL) + " mod";
    const tk::TextStyle style = number_style(12.0f, colors.cyan);
    const float width = tk::text_width(ui, count, style);
    // At a large zoom the sidebar's heading row has no room left for the count: it takes a row
    // of its own instead of being cut at the panel's edge.
    ImGui::SameLine();
    // Moves the count to a new row when it no longer fits on the current one.
    if (ImGui::GetContentRegionAvail().x < width) ImGui::NewLine();
    // Right-aligns the count. The 0 floor keeps the offset from going negative.
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() +
                         std::max(ImGui::GetContentRegionAvail().x - width, 0.0f));
    tk::row_label(ui, count, style, row_height);
}

void show_mode_list_heading(Ui& ui, const ThemeColors& colors, ScrollRequest& request) {
    // The frame height makes the label row as tall as the arrow buttons.
    const float button_height = ImGui::GetFrameHeight();
    tk::row_label(ui, "MODÜLLER", strong_style(13.5f, colors.muted), button_height);
    tk::same_row(4.0f);
    // Button clicks are OR-ed into the same request as the keys.
    if (ImGui::Button("\u2191")) request.up = true;
    ImGui::SameLine();
    if (ImGui::Button("\u2193")) request.down = true;
    show_mode_count(ui, colors, button_height);
}

void show_mode_group_count(Ui& ui, std::string_view group, const ThemeColors& colors) {
    tk::text_right(ui, std::to_string(mode_group_count(group)), number_style(12.0f, colors.muted));
}

void show_mode_group_header(Ui& ui, std::string_view group, const ThemeColors& colors) {
    tk::text(ui, group_heading(group), strong_style(12.0f, colors.cyan));
    ImGui::SameLine();
    show_mode_group_count(ui, group, colors);
}

// Gives the id of the mode clicked in this frame, empty when none.
std::string_view show_mode_list(AppState& app, Ui& ui, const ThemeColors& colors,
                                ScrollRequest request) {
    // Up gives −MODE_LIST_SCROLL_STEP, down gives +MODE_LIST_SCROLL_STEP, and both together give
    // 0, which leaves the scroll untouched.
    float delta = 0.0f;
    if (request.up) delta -= MODE_LIST_SCROLL_STEP;
    if (request.down) delta += MODE_LIST_SCROLL_STEP;
    if (delta != 0.0f) {
        // Clamped to between 0 and the maximum, so repeated steps stop at either end.
        ImGui::SetScrollY(std::clamp(ImGui::GetScrollY() + delta, 0.0f, ImGui::GetScrollMaxY()));
    }
    std::string_view clicked;
    int row = 0;
    for (std::string_view group : list_mode_groups()) {
        tk::space(6.0f);
        show_mode_group_header(ui, group, colors);
        tk::space(2.0f);
        for (const ModeSpec& mode : MODE_TABLE) {
            if (mode.group != group) continue;
            const bool selected = mode.id == app.current_mode;
            // Each button is at least 120 px wide and 40 px tall. The selected mode gets the
            // brighter text color.
            tk::StyledButton button{mode.title,
                                    strong_style(15.5f, selected ? colors.text : colors.text2),
                                    scale_color(colors.accent, 0.16f),
                                    scale_color(colors.accent, 0.55f),
                                    6.0f,
                                    ImVec2(std::max(ImGui::GetContentRegionAvail().x, 120.0f), 40.0f),
                                    0.0f,
                                    !selected};
            // A running row index keeps the button ids unique across groups.
            ImGui::PushID(row++);
            if (tk::place_button(ui, button)) clicked = mode.id;
            if (selected) {
                const ImVec2 min = ImGui::GetItemRectMin();
                // Marks the selected button with a 3 px cyan bar along its left edge, over the
                // button's full height.
                const ImVec2 max = ImGui::GetItemRectMax();
                ImGui::GetWindowDrawList()->AddRectFilled(min, ImVec2(min.x + 3.0f, max.y),
                                                          to_imgui_u32(colors.cyan));
            }
            ImGui::PopID();
            tk::space(3.0f);
        }
    }
    tk::space(10.0f);
    tk::separator_line(colors.border);
    tk::space(8.0f);
    tk::text_wrapped(ui, "Tüm hesaplamalar yerel ve çevrimdışıdır.", text_style(12.0f, colors.muted));
    return clicked;
}

}  // namespace

// Shared by the sidebar and the one-column combo. It also fills the new mode's input defaults.
void pick_mode(AppState& app, std::string_view mode_id) {
    app.current_mode = std::string(mode_id);
    fill_input_defaults(get_current_input(app), app.current_mode);
}

std::string group_heading(std::string_view group) {
    return to_upper_root(group);
}

void show_mode_sidebar(AppState& app, Ui& ui, float central_height) {
    const ThemeColors& colors = theme_colors(app.persisted.theme);
    // The keys are read first so that the heading's buttons can add to the same request.
    ScrollRequest request = read_scroll_keys(ui);
    show_mode_list_heading(ui, colors, request);
    tk::space(4.0f);
    tk::separator_line(colors.border);
    tk::space(6.0f);
    std::string_view clicked;
    {
        // The list scrolls within the height that mode_list_height gives for this central height.
        tk::ScrollArea scroll("##mod-listesi-kaydirma", mode_list_height(central_height));
        clicked = show_mode_list(app, ui, colors, request);
    }
    // The click is applied after the scroll area closes. An empty view means nothing was clicked.
    if (!clicked.empty()) pick_mode(app, clicked);
}

}  // namespace kx
