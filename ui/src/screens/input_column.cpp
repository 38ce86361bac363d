/*
 * Draws the input column for the current mode, from top to bottom. It shows a heading with a
 * "Temizle" button, the mode's title in the display font, a status chip, a framed list of field
 * errors, then the field form, the form data actions and a work note. Each field edits its slot
 * string in place through slot_text, inside the mode's entry of app.persisted.inputs. Text kinds
 * become string inputs, and the choice kinds become combos. The errors shown are those stored in
 * that entry, listed at the top and repeated under each shown field. The caller's InputScroll
 * decides whether the form gets its own scroll area.
 */
#include "kx/ui/screens/input_column.hpp"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "kx/ui/actions/form_data_actions.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/first_screen_check.hpp"
#include "kx/ui/shell/calc_request.hpp"
#include "kx/ui/shell/input_map.hpp"
#include "kx/ui/toolkit/buttons.hpp"
#include "kx/ui/toolkit/combo_box.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/string_input.hpp"
#include "kx/ui/toolkit/text.hpp"

namespace kx {
namespace {

using tk::strong_style;
using tk::text_style;

// Target total height of a single-line field. The vertical frame padding is derived from it in
// show_text_field.
constexpr float kFieldHeight = 44.0f;
constexpr float kFieldTextSize = 15.5f;
// Number of text lines a multi-line field shows before it scrolls.
constexpr int kMultiLineRows = 6;
// The mode's title, in a display font that holds only the titles' characters.
constexpr float kModeTitleSize = 25.0f;
// Shown when the current mode id is not in the table. It is prepared in the display font alongside
// every mode title.
constexpr std::string_view kUnknownModeTitle = "Bilinmeyen mod";

// Right-aligns the button by its measured width and returns whether it was clicked.
bool show_clear_inputs_button(Ui& ui, const ThemeColors& colors) {
    const tk::StyledButton button = tk::add_secondary_button("Temizle", colors);
    tk::align_right(tk::button_size(ui, button).x);
    return tk::place_button(ui, button);
}

// Gives whether "Temizle" was clicked.
bool show_input_heading(Ui& ui, const ThemeColors& colors) {
    const tk::TextStyle heading = strong_style(13.5f, colors.muted);
    // Measures the same button before placing it, so the label row gets the button's height and
    // the two line up.
    const float button_height = tk::button_size(ui, tk::add_secondary_button("Temizle", colors)).y;
    tk::row_label(ui, "ÇALIŞMA ALANI  /  GİRDİ", heading, button_height);
    return show_clear_inputs_button(ui, colors);
}

void show_input_status_row(Ui& ui, const StatusChip& chip, const ModeSpec* mode,
                           const ThemeColors& colors) {
    tk::text(ui, chip.text, strong_style(13.5f, chip.color));
    // With no mode known there are no fields to count, so the row ends after the chip.
    if (mode == nullptr) return;
    tk::same_row();
    std::string count = "\u00B7 ";
    count += std::to_string(mode->fields.size());
    count += " alan";
    tk::text(ui, count, text_style(13.5f, colors.muted));
}

// Writes one red line per error. Each line is labeled by its field's label, or "Alan" when the
// slot has no field in this mode.
void show_field_error_list(Ui& ui, const ModeSpec* mode, const std::vector<FieldError>& errors,
                           const ThemeColors& colors) {
    for (std::size_t i = 0; i < errors.size(); ++i) {
        std::string line = "\u26A0 ";
        line += field_error_label(mode, errors[i].slot);
        line += " \u2014 ";
        line += errors[i].message;
        tk::text(ui, line, strong_style(13.5f, colors.red));
    }
}

// Highlights against a copy taken before the loop. A pick rewrites slot partway through, and
// without the copy two rows could be shown as selected in one frame.
void show_field_choices(std::span<const Choice> options, std::string& slot) {
    const std::string was = slot;
    for (std::size_t i = 0; i < options.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        const std::string label(options[i].label);
        if (ImGui::Selectable(label.c_str(), options[i].value == was)) {
            slot = std::string(options[i].value);
        }
        ImGui::PopID();
    }
}

void show_text_field(Ui& ui, const FieldSpec& field, std::string& slot, const ThemeColors& colors) {
    tk::StyleScope font(ui, tk::number_style(kFieldTextSize, colors.text));
    const std::string hint(field.hint);
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x);
    if (field.kind == FieldKind::Text) {
        // The padding centers the text in kFieldHeight. For example, a 15.5 px font gets (44 −
        // 15.5) / 2 = 14.25 px above and below, which makes 44 px.
        const float padding = (kFieldHeight - ImGui::GetFontSize()) * 0.5f;
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                            ImVec2(ImGui::GetStyle().FramePadding.x, padding));
        tk::input_string("##alan", slot, hint.c_str());
        ImGui::PopStyleVar();
        return;
    }
    const ImGuiStyle& style = ImGui::GetStyle();
    // The height is six text lines plus the top and bottom frame padding.
    const float height = ImGui::GetTextLineHeight() * kMultiLineRows + style.FramePadding.y * 2.0f;
    // The corner is taken before drawing, so the placeholder can be drawn at the field's inner
    // top-left.
    const ImVec2 top_left = ImGui::GetCursorScreenPos();
    tk::input_string_multiline("##alan", slot, ImVec2(ImGui::GetContentRegionAvail().x, height));
    // The toolkit's multi-line field has no placeholder of its own.
    if (slot.empty() && !hint.empty() && !ImGui::IsItemActive()) {
        tk::draw_text_at(
            ui, *ImGui::GetWindowDrawList(),
            ImVec2(top_left.x + style.FramePadding.x, top_left.y + style.FramePadding.y), hint,
            tk::number_style(kFieldTextSize, colors.muted));
    }
}

void show_choice_field(Ui& ui, std::string_view mode_id, const FieldSpec& field, std::string& slot,
                       const ThemeColors& colors) {
    // TenthsChoice fields share TENTHS_CHOICES. Every other choice field uses its own list.
    const std::span<const Choice> options = field.kind == FieldKind::TenthsChoice
                                                ? std::span<const Choice>(TENTHS_CHOICES)
                                                : field.choices;
    tk::StyleScope font(ui, tk::text_style(kFieldTextSize, colors.text));
    // Building the id from the mode id and the slot name gives the same slot distinct combo ids in
    // different modes. The "##" prefix keeps the id from showing.
    const std::string id = "##" + choice_combo_id(mode_id, field.slot);
    const std::string closed(closed_choice_label(options, slot));
    // At least 180 px wide, even in a narrower region.
    ImGui::SetNextItemWidth(std::max(ImGui::GetContentRegionAvail().x, 180.0f));
    if (tk::begin_combo(id.c_str(), closed.c_str())) {
        show_field_choices(options, slot);
        ImGui::EndCombo();
    }
}

void show_work_note(Ui& ui, std::string_view title, std::size_t field_count,
                    const ThemeColors& colors) {
    tk::Box note({colors.surface2, colors.border, 6.0f, tk::TEXT_FRAME_INSET, true});
    tk::text(ui, "ÇALIŞMA NOTU", strong_style(12.0f, colors.cyan));
    tk::space(5.0f);
    std::string line(title);
    line += " için ";
    line += std::to_string(field_count);
    line +=
        " alan tanımlı. Tutarları 1.234,56 biçiminde girin; sonuç sağ panelde anında "
        "güncellenir.";
    tk::text_wrapped(ui, line, text_style(13.5f, colors.text2));
    tk::space(7.0f);
    tk::text_wrapped(ui,
                     "Ctrl+K komut paleti  \u00B7  Esc pencereleri kapatır  \u00B7  A\u2212 / A+ "
                     "yazı ölçeği",
                     text_style(12.0f, colors.muted));
}

}  // namespace

// Readies the display font for every mode title and the fallback title, since that font holds only
// those characters.
void prepare_mode_title_fonts(platform::GuiContext& gui) {
    const tk::TextStyle title = tk::display_style(kModeTitleSize, {});
    for (const ModeSpec& mode : MODE_TABLE) tk::prepare_text(gui, title, mode.title);
    tk::prepare_text(gui, title, kUnknownModeTitle);
}

// Checked in priority order. Errors turn the chip red; a result turns it green, even when input is
// present; input without a result turns it red; otherwise it shows a muted "Hazır".
StatusChip input_status_chip(bool has_field_errors, bool has_result, bool has_any_input,
                             const ThemeColors& colors) {
    if (has_field_errors) return {"\u25CF Girdi hatası", colors.red};
    if (has_result) return {"\u25CF Canlı hesaplama", colors.green};
    if (has_any_input) return {"\u25CF Girdi bekleniyor", colors.red};
    return {"\u25CF Hazır", colors.muted};
}

// The only conditional field is the batch mode's TevkifatPay. It shows only while secim equals
// "tevkifat", and every other field always shows.
bool is_field_shown(std::string_view mode_id, const FieldSpec& field, const InputState& input) {
    if (mode_id != "batch" || field.slot != InputSlot::TevkifatPay) return true;
    return input.secim == "tevkifat";
}

std::string_view field_error_label(const ModeSpec* mode, InputSlot slot) {
    if (mode != nullptr) {
        for (const FieldSpec& field : mode->fields) {
            if (field.slot == slot) return field.label;
        }
    }
    return "Alan";
}

// Returns an em dash for an empty list and the label of the matching value otherwise. A value that
// matches no option shows the first option's label.
std::string_view closed_choice_label(std::span<const Choice> choices, std::string_view value) {
    if (choices.empty()) return "\u2014";
    for (const Choice& choice : choices) {
        if (choice.value == value) return choice.label;
    }
    return choices.front().label;
}

std::string choice_combo_id(std::string_view mode_id, InputSlot slot) {
    std::string id(mode_id);
    id += '-';
    id += write_input_slot_name(slot);
    return id;
}

void show_input_form(std::span<const FieldSpec> fields, std::string_view mode_id, AppState& app,
                     const ThemeColors& colors, const std::vector<FieldError>& field_errors,
                     Ui& ui) {
    for (std::size_t row = 0; row < fields.size(); ++row) {
        const FieldSpec& field = fields[row];
        // is_field_shown reads this state, so the tevkifat field follows the secim value held
        // there.
        InputState& input = insert_default_input(app.persisted.inputs, mode_id);
        if (!is_field_shown(mode_id, field, input)) continue;
        // The spacing keys on the table index, so it comes before every row after the first in
        // MODE_TABLE's order.
        if (row > 0) tk::space(14.0f);
        tk::text(ui, field.label, strong_style(13.5f, colors.text2));
        tk::space(6.0f);
        // The row index scopes each field's "##alan" id, so fields of the same kind don't clash.
        ImGui::PushID(static_cast<int>(row));
        std::string& slot = slot_text(input, field.slot);
        if (field.kind == FieldKind::Text || field.kind == FieldKind::MultiLine) {
            show_text_field(ui, field, slot, colors);
        } else {
            show_choice_field(ui, mode_id, field, slot, colors);
        }
        ImGui::PopID();
        // Only the first stored error for this slot is shown under the field. The full list stays
        // at the top of the column.
        const auto error = std::ranges::find(field_errors, field.slot, &FieldError::slot);
        if (error != field_errors.end()) {
            tk::space(4.0f);
            tk::text(ui, "\u26A0 " + error->message, text_style(13.5f, colors.red));
        }
    }
    show_form_data_actions(app, ui, colors);
    tk::space(18.0f);
    const ModeSpec* mode = find_mode(mode_id);
    show_work_note(ui, mode != nullptr ? mode->title : "Bilinmeyen mod", fields.size(), colors);
}

void show_input_column(AppState& app, Ui& ui, InputScroll scroll) {
    const ThemeColors& colors = theme_colors(app.persisted.theme);
    const ModeSpec* mode = find_mode(app.current_mode);

    // Clearing replaces the mode's whole InputState, which drops both values and stored errors,
    // and then refills the choice defaults.
    if (show_input_heading(ui, colors)) {
        app.persisted.inputs[app.current_mode] = InputState{};
        fill_input_defaults(get_current_input(app), app.current_mode);
    }
    tk::space(4.0f);
    tk::text(ui, mode != nullptr ? mode->title : kUnknownModeTitle,
             tk::display_style(kModeTitleSize, colors.text));
    const ImVec2 title_min = ImGui::GetItemRectMin();
    const ImVec2 title_size = ImGui::GetItemRectSize();
    // Records whether the title's rectangle is shown whole, as judged by shown_whole.
    app.mode_title_drawn =
        shown_whole(platform::WindowRect{title_min.x, title_min.y, title_size.x, title_size.y});
    tk::space(5.0f);

    const auto stored = app.persisted.inputs.find(app.current_mode);
    // A mode with no stored entry yet has no errors to show.
    const std::vector<FieldError> errors = stored != app.persisted.inputs.end()
                                               ? stored->second.field_errors
                                               : std::vector<FieldError>{};
    const StatusChip chip =
        input_status_chip(!errors.empty(), app.result.has_value(), has_any_input(app), colors);
    show_input_status_row(ui, chip, mode, colors);
    if (!errors.empty()) {
        tk::space(6.0f);
        tk::Box frame({scale_color(colors.red, 0.14f),
                       scale_color(colors.red, 0.6f),
                       6.0f,
                       {10, 10, 8, 8},
                       true});
        show_field_error_list(ui, mode, errors, colors);
    }
    tk::space(10.0f);
    tk::separator_line(colors.border);
    tk::space(12.0f);
    // Without a known mode the heading, title and status still draw, but no form does.
    if (mode == nullptr) return;
    // Column means the caller's child already scrolls, so the form is drawn inline. Otherwise the
    // form gets its own scroll area below the separator.
    if (scroll == InputScroll::Column) {
        show_input_form(mode->fields, mode->id, app, colors, errors, ui);
        return;
    }
    tk::ScrollArea form("##girdi-formu");
    show_input_form(mode->fields, mode->id, app, colors, errors, ui);
}

}  // namespace kx
