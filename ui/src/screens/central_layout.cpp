/*
 * Lays out the central area in one of three regimes picked by choose_regime from the compact flag
 * and the width. The first puts the mode list, the input and the result side by side. The second
 * keeps the mode list on the left and stacks input over result on the right. The third stacks
 * everything in one column and uses a mode combo in place of the sidebar. Each column is drawn
 * inside its own braced tk::Region block, and ImGui::SameLine puts the next column beside it.
 * show_narrow_layout shares the height so that the head of the result stays in view. show_footer
 * writes the version on the left and the currency and precision on the right, clear of the resize
 * grip.
 */
#include "kx/ui/screens/central_layout.hpp"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "kx/data/version.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/screens/input_column.hpp"
#include "kx/ui/screens/mode_list.hpp"
#include "kx/ui/screens/result_panel.hpp"
#include "kx/ui/screens/size_rules.hpp"
#include "kx/ui/shell/mode_table.hpp"
#include "kx/ui/toolkit/combo_box.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/text.hpp"

namespace kx {
namespace {

// Same value as the footer region's horizontal margin in main_screen. The footer's right text
// therefore ends this far inside the window edge.
constexpr float kFooterMarginX = 14.0f;
// Gap between the narrow input child and the result. It is also counted in result_room, so the
// space reserved and the space used agree.
constexpr float kBetweenInputAndResult = 8.0f;

// The same margin_x goes on the left and the right, and margin_y on the top and the bottom.
tk::BoxStyle section(Rgba fill, Rgba stroke, float margin_x, float margin_y) {
    return {fill, stroke, 0.0f, {margin_x, margin_x, margin_y, margin_y}, true};
}

// The page background over what is left of the current region.
void paint_region_background(bool dark) {
    // Reads the cursor and the remaining region, so it covers only what is still undrawn. Callers
    // run it before any content.
    const ImVec2 min = ImGui::GetCursorScreenPos();
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    paint_background(*ImGui::GetWindowDrawList(), min, ImVec2(min.x + avail.x, min.y + avail.y),
                     dark);
}

// Picks the mode in the one-column regime, which has no sidebar. It lists the MODE_TABLE modes
// under the list_mode_groups headings.
void show_mode_combo(Ui& ui, AppState& app, const ThemeColors& colors) {
    tk::row_label(ui, "MOD", tk::strong_style(13.5f, colors.muted), ImGui::GetFrameHeight());
    tk::same_row();
    const ModeSpec* current = find_mode(app.current_mode);
    const std::string closed(current != nullptr ? current->title : "Bilinmeyen mod");
    // Leaves 8 px at the right edge but never goes below 160 px, even when the region is narrower.
    ImGui::SetNextItemWidth(std::max(ImGui::GetContentRegionAvail().x - 8.0f, 160.0f));
    // While the popup is closed, nothing below runs and the mode stays the same.
    if (!tk::begin_combo("##dar-mod-secici", closed.c_str())) return;
    std::string_view picked;
    int row = 0;
    for (std::string_view group : list_mode_groups()) {
        tk::text(ui, group_heading(group), tk::strong_style(12.0f, colors.cyan));
        for (const ModeSpec& mode : MODE_TABLE) {
            if (mode.group != group) continue;
            // A running index rather than the title keeps ImGui ids unique across groups.
            ImGui::PushID(row++);
            const std::string title(mode.title);
            if (ImGui::Selectable(title.c_str(), mode.id == app.current_mode)) picked = mode.id;
            ImGui::PopID();
        }
    }
    ImGui::EndCombo();
    // Applied only after EndCombo. An empty view means nothing was picked in this frame.
    if (!picked.empty()) pick_mode(app, picked);
}

void show_three_columns(Ui& ui, AppState& app, const ThemeColors& colors, bool dark, float height) {
    const ColumnWidths widths = column_widths(ImGui::GetContentRegionAvail().x);
    // The two gaps between the columns come out of the input column, which has room to spare,
    // so the result column keeps its right edge inside the window.
    const float gaps = 2.0f * ImGui::GetStyle().ItemSpacing.x;
    {
        tk::Region list("##modul-listesi", ImVec2(widths.list, height),
                        section(colors.surface, colors.border, 14, 14));
        show_mode_sidebar(app, ui, height);
    }
    ImGui::SameLine();
    {
        tk::Region input("##girdi-bolumu", ImVec2(widths.input - gaps, height),
                         section(colors.bg, colors.border, 24, 20));
        // Painted before the scroll area opens, so the background spans the whole remaining region
        // and not just the scrolled content.
        paint_region_background(dark);
        tk::ScrollArea scroll("##girdi-kaydirma");
        show_input_column(app, ui);
    }
    ImGui::SameLine();
    {
        tk::Region result("##sonuc-bolumu", ImVec2(widths.result, height),
                          section(colors.bg, colors.border, 22, 18));
        paint_region_background(dark);
        tk::ScrollArea scroll("##sonuc-kaydirma");
        show_result_column(app, ui);
    }
}

// The two halves share one item spacing. For example, 1000 px of width with 8 px spacing gives
// (1000 − 8) / 2 = 496 px per column.
void show_two_columns(Ui& ui, AppState& app, const ThemeColors& colors, bool dark, float height) {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float column = (ImGui::GetContentRegionAvail().x - spacing) / 2.0f;
    {
        tk::Region list("##modul-listesi", ImVec2(column, height),
                        section(colors.surface, colors.border, 14, 14));
        show_mode_sidebar(app, ui, height);
    }
    ImGui::SameLine();
    // This region has no braced block, so it stays open to the end of the function and
    // show_narrow_layout draws inside it.
    tk::Region right("##tek-sutun", ImVec2(column, height),
                     section(colors.bg, colors.border, 16, 14));
    // false: no mode row, because the sidebar is already on the left.
    show_narrow_layout(ui, dark, false, app, colors);
}

}  // namespace

void show_central(Ui& ui, bool compact, float w, AppState& app, const ThemeColors& colors,
                  bool dark, float central_height) {
    switch (choose_regime(compact, w)) {
        case Regime::ThreeColumns:
            show_three_columns(ui, app, colors, dark, central_height);
            return;
        case Regime::TwoColumns:
            show_two_columns(ui, app, colors, dark, central_height);
            return;
        case Regime::OneColumn: {
            // The single region takes the full width and the whole central height.
            tk::Region single("##tek-sutun",
                              ImVec2(ImGui::GetContentRegionAvail().x, central_height),
                              section(colors.bg, colors.border, 16, 14));
            show_narrow_layout(ui, dark, true, app, colors);
            return;
        }
    }
}

void show_narrow_layout(Ui& ui, bool dark, bool with_mode_row, AppState& app,
                        const ThemeColors& colors) {
    paint_region_background(dark);
    if (with_mode_row) {
        show_mode_combo(ui, app, colors);
        tk::space(6.0f);
    }
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    // The result's top down to its main value stays in view; the input column gives up the
    // height it needs and scrolls as a whole, since its own form area would be left a sliver.
    const float result_room =
        result_head_height(avail.x) + ImGui::GetStyle().ItemSpacing.y + kBetweenInputAndResult;
    // The input gets its wanted height, capped by what is left after result_room, and never less
    // than 1 px. For example, with avail.y 500 and result_room 150 the input gets at most 350 px,
    // even if narrow_input_height asks for more.
    const float input_height =
        std::min(narrow_input_height(avail.y), std::max(avail.y - result_room, 1.0f));
    // True exactly when the cap cut the wanted height. In that case the whole input child scrolls.
    const bool input_scrolls = input_height < narrow_input_height(avail.y);
    // The padding is set to zero only around BeginChild, so the child's content starts at its
    // edge. The style is restored right after.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::BeginChild(
        "##dar-girdi", ImVec2(avail.x, input_height), false,
        (input_scrolls ? ImGuiWindowFlags_None
                       : ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse) |
            ImGuiWindowFlags_NoBackground);
    ImGui::PopStyleVar();
    // With InputScroll::Column the form is drawn inline, because the child already scrolls.
    // Otherwise the child gets no scrollbar and the form scrolls by itself.
    show_input_column(app, ui, input_scrolls ? InputScroll::Column : InputScroll::Form);
    ImGui::EndChild();
    tk::space(kBetweenInputAndResult);
    tk::ScrollArea scroll("##dar-sonuc-kaydirma");
    show_result_column(app, ui);
}

void show_footer(Ui& ui, const ThemeColors& colors, AppState& app) {
    const float row_height = ImGui::GetContentRegionAvail().y;
    // Centers a 12 px line vertically in the footer's remaining height.
    const float top = ImGui::GetCursorPosY() + (row_height - 12.0f) * 0.5f;
    std::string left = "v";
    left += APP_VERSION;
    left += " \u00B7 çevrimdışı \u00B7 veri cihazda";
    ImGui::SetCursorPosY(top);
    tk::text(ui, left, tk::text_style(12.0f, colors.muted));

    const PersistedState& p = app.persisted;
    // An em dash stands in when the symbol is hidden or empty.
    std::string right = p.show_currency_symbol && !p.currency_symbol.empty()
                            ? p.currency_symbol
                            : std::string("\u2014");
    right += " \u00B7 ";
    right += std::to_string(p.precision);
    right += " hane";
    const tk::TextStyle style = tk::number_style(12.0f, colors.muted);
    // The grip's square takes the corner; the text ends before it.
    const float grip_room = RESIZE_GRIP_SIZE - kFooterMarginX + 4.0f;
    tk::align_right(tk::text_width(ui, right, style) + grip_room);
    ImGui::SetCursorPosY(top);
    tk::text(ui, right, style);
}

}  // namespace kx
