#include <imgui.h>

#include <algorithm>
#include <string>

#include "kx/ui/toolkit/buttons.hpp"
#include "kx/ui/toolkit/text.hpp"
#include "widget/widget_content.hpp"
#include "widget/widget_geometry.hpp"

namespace kx::widget {
namespace {

constexpr float DRAG_HEIGHT = 26.0f;
constexpr float ICON_SIZE = 44.0f;

// Where a header drag began, kept in the window's storage while the drag lasts: the platform
// moves the window, the drag's end reads where it arrived.
ImGuiID drag_id() {
    return ImGui::GetID("##widget-surukle");
}
ImGuiID drag_x_id() {
    return ImGui::GetID("##widget-surukle-x");
}
ImGuiID drag_y_id() {
    return ImGui::GetID("##widget-surukle-y");
}

std::pair<float, float> drag_start_position(const AppState& app, Ui& ui) {
    if (const auto corner = ui.frame.outer_position();
        corner && is_storable_position((*corner)[0], (*corner)[1])) {
        return {(*corner)[0], (*corner)[1]};
    }
    const auto& konum = app.persisted.widget.konum;
    if (konum && is_storable_position(konum->first, konum->second)) return *konum;
    return {0.0f, 0.0f};
}

void handle_drag(WidgetFrame& frame, AppState& app, Ui& ui) {
    ImGuiStorage& storage = *ImGui::GetStateStorage();
    if (ImGui::IsItemActivated()) {
        const auto start = drag_start_position(app, ui);
        storage.SetBool(drag_id(), true);
        storage.SetFloat(drag_x_id(), start.first);
        storage.SetFloat(drag_y_id(), start.second);
        ui.frame.start_drag();
        frame.dragging = true;
    }
    if (ImGui::IsItemActive()) frame.dragging = true;
    if (!ImGui::IsItemDeactivated()) return;
    frame.dragging = true;
    if (!storage.GetBool(drag_id())) return;
    storage.SetBool(drag_id(), false);
    const std::pair start{storage.GetFloat(drag_x_id()), storage.GetFloat(drag_y_id())};
    const auto corner = ui.frame.outer_position();
    const Vec2 moved =
        corner ? Vec2{(*corner)[0] - start.first, (*corner)[1] - start.second} : Vec2{0.0f, 0.0f};
    const auto arrived = drag_target(start, moved);
    // Stored once, at the end, and only when the window did move.
    if (app.persisted.widget.konum != arrived) {
        app.persisted.widget.konum = arrived;
        frame.save_due = true;
    }
}

// Paints the badge and, in the full form, the mode's title cut with an ellipsis to the width
// left of the buttons. Returns true when the title was cut.
bool paint_badge_and_title(const WidgetFrame& frame, Ui& ui, ImVec2 origin, float width) {
    const ThemeColors& colors = *frame.colors;
    ImDrawList& list = *ImGui::GetWindowDrawList();
    const ImVec2 centre(origin.x + 11.0f, origin.y + 13.0f);
    list.AddCircleFilled(centre, 10.0f, to_imgui_u32(scale_color(colors.accent, 0.22f)));
    list.AddCircle(centre, 10.0f, to_imgui_u32(colors.cyan), 0, 1.0f);
    const tk::TextStyle symbol = tk::text_style(12.0f, colors.accent);
    const std::string_view lira = "\u20BA";
    tk::draw_text_at(ui, list,
                     ImVec2(centre.x - tk::text_width(ui, lira, symbol) * 0.5f,
                            centre.y - tk::text_height(ui, symbol) * 0.5f),
                     lira, symbol);
    if (frame.kompakt) return false;
    const tk::TextStyle title = tk::text_style(15.5f, colors.text);
    constexpr float title_x = 30.0f;
    const std::string_view text = mode_title(frame.mode);
    const tk::Fit fit =
        tk::fit_text(text, std::max(width - title_x, 0.0f),
                     [&](std::string_view part) { return tk::text_width(ui, part, title); });
    std::string shown(text.substr(0, fit.length));
    if (fit.cut) shown += tk::ELLIPSIS;
    tk::draw_text_at(ui, list,
                     ImVec2(origin.x + title_x, centre.y - tk::text_height(ui, title) * 0.5f),
                     shown, title);
    return fit.cut;
}

void switch_form(WidgetFrame& frame, AppState& app) {
    WidgetSettings& settings = app.persisted.widget;
    settings.kompakt = !frame.kompakt;
    const Vec2 size = settings.kompakt ? COMPACT_SIZE : FALLBACK_FULL_SIZE;
    settings.genislik = size[0];
    settings.yukseklik = size[1];
    frame.form_switched = true;
    frame.save_due = true;
}

tk::StyledButton only_widget_button(const ThemeColors& colors) {
    return {"Sadece widget",
            tk::strong_style(10.0f, colors.text2),
            colors.surface2,
            colors.border,
            5.0f,
            ImVec2(70.0f, 22.0f)};
}

float button_spacing(bool kompakt) {
    return kompakt ? 2.0f : 4.0f;
}

// Four icon buttons in the compact form; three and the wider text button in the full form. A
// label may come out wider than the minimum size, so the row is measured, not assumed.
float buttons_width(bool kompakt, const ThemeColors& colors, Ui& ui) {
    const float first = kompakt ? ICON_SIZE : tk::button_size(ui, only_widget_button(colors)).x;
    return first + 3.0f * ICON_SIZE + 3.0f * button_spacing(kompakt);
}

// The window's inner width the full form's header needs: every button whole, and beside them a
// drag strip as wide as it is high, which holds the badge. (The compact form's need is its
// fixed width.)
float full_form_min_width(const ThemeColors& colors, Ui& ui) {
    return 2.0f * WINDOW_PADDING + buttons_width(false, colors, ui) + DRAG_HEIGHT;
}

void show_header_buttons(WidgetFrame& frame, AppState& app, Ui& ui, platform::Frame& main_frame) {
    const ThemeColors& colors = *frame.colors;
    const bool dark = frame.dark;
    const float top = ImGui::GetCursorPosY();
    // The next button on the row, level with the row's top rather than with the lower text
    // button before it.
    const auto next_on_row = [top] {
        ImGui::SameLine();
        ImGui::SetCursorPosY(top);
    };
    if (frame.kompakt) {
        if (tk::add_icon_button(ui, "W", "Ana pencereyi küçült", colors, dark, false, false)) {
            main_frame.minimize_window();
        }
    } else {
        const tk::StyledButton only_widget = only_widget_button(colors);
        ImGui::SetCursorPosY(top + (ICON_SIZE - tk::button_size(ui, only_widget).y) * 0.5f);
        if (tk::place_button(ui, only_widget)) main_frame.minimize_window();
    }
    next_on_row();
    if (tk::add_icon_button(ui, frame.kompakt ? "\u25A3" : "\u25A4", "Sadeleştir / genişlet",
                            colors, dark, frame.kompakt, false)) {
        switch_form(frame, app);
    }
    next_on_row();
    if (tk::add_icon_button(ui, frame.ustte ? "\u25C9" : "\u25CE", "Pencereyi her zaman üstte tut",
                            colors, dark, frame.ustte, false)) {
        app.persisted.widget.ustte = !app.persisted.widget.ustte;
        frame.save_due = true;
    }
    next_on_row();
    if (tk::add_icon_button(ui, "\u00D7", "Widget'ı kapat", colors, dark, false, true)) {
        app.persisted.widget.aktif = false;
        frame.save_due = true;
    }
}

}  // namespace

bool header_drag_in_progress() {
    return ImGui::GetStateStorage()->GetBool(drag_id());
}

void show_widget_header(WidgetFrame& frame, AppState& app, Ui& ui, platform::Frame& main_frame) {
    // Measured here, with the fonts and zoom the header is drawn with.
    app.widget_full_min_width = full_form_min_width(*frame.colors, ui);
    const float spacing = button_spacing(frame.kompakt);
    const float buttons = buttons_width(frame.kompakt, *frame.colors, ui);
    const ImVec2 row = ImGui::GetCursorScreenPos();
    const float available = ImGui::GetContentRegionAvail().x;
    const float drag_width = std::max(available - buttons, 0.0f);
    const ImVec2 drag_origin(row.x, row.y + (ICON_SIZE - DRAG_HEIGHT) * 0.5f);

    ImGui::SetCursorScreenPos(drag_origin);
    if (drag_width > 0.0f) {
        ImGui::InvisibleButton("##widget-tasima", ImVec2(drag_width, DRAG_HEIGHT));
        handle_drag(frame, app, ui);
    }
    ImGui::PushClipRect(drag_origin,
                        ImVec2(drag_origin.x + drag_width, drag_origin.y + DRAG_HEIGHT), true);
    const bool title_cut = paint_badge_and_title(frame, ui, drag_origin, drag_width);
    ImGui::PopClipRect();
    if (title_cut && drag_width > 0.0f) tk::item_tooltip(mode_title(frame.mode));

    ImGui::SetCursorScreenPos(ImVec2(row.x + std::max(available - buttons, 0.0f), row.y));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing,
                        ImVec2(spacing, ImGui::GetStyle().ItemSpacing.y));
    show_header_buttons(frame, app, ui, main_frame);
    ImGui::PopStyleVar();
}

}  // namespace kx::widget
