/*
 * Draws the body of the widget window: the input error line, and then either the compact card or
 * the full calculator. The full calculator shows a searchable mode picker, the mode's text and
 * choice fields, a keypad, the result card with up to three detail lines, the action buttons and
 * the recent history rows. Typed text and chosen values are written straight into the mode's
 * stored InputState. Every other action (a mode pick, key presses, copy, save, clear, restoring a
 * row) is only recorded on the WidgetFrame, to be carried out after drawing. show_widget_form is
 * the only entry point.
 */
#include <imgui.h>

#include <algorithm>
#include <array>
#include <string>

#include "kx/ui/shell/amount_format.hpp"
#include "kx/ui/shell/mode_table.hpp"
#include "kx/ui/shell/palette_search.hpp"
#include "kx/ui/toolkit/buttons.hpp"
#include "kx/ui/toolkit/combo_box.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/string_input.hpp"
#include "kx/ui/toolkit/text.hpp"
#include "widget/widget_content.hpp"
#include "widget/widget_requests.hpp"

namespace kx::widget {
namespace {

// The card's fill colours; card_style picks one by frame.dark and takes the border from the theme.
constexpr Rgba CARD_DARK{0x15, 0x21, 0x35, 255};
constexpr Rgba CARD_LIGHT{0xFA, 0xF7, 0xEF, 255};

// A keypad key: the label drawn on it and the WidgetKey pushed onto frame.keys when it is pressed.
struct Key {
    std::string_view label;
    WidgetKey key;
};
constexpr std::array<Key, 3> ROW_789{{{"7", '7'}, {"8", '8'}, {"9", '9'}}};
constexpr std::array<Key, 3> ROW_456{{{"4", '4'}, {"5", '5'}, {"6", '6'}}};
constexpr std::array<Key, 3> ROW_123{{{"1", '1'}, {"2", '2'}, {"3", '3'}}};
constexpr std::array<Key, 4> ROW_EDIT{
    {{"0", '0'}, {",", ','}, {"\u232B", KEY_BACKSPACE}, {"C", KEY_CLEAR}}};

// True for less than two whole seconds after the copy, because duration_cast truncates: 1.9 s
// counts as 1 and still shows the mark, while 2.0 s does not. False when no copy time is set.
bool copied_recently(const WidgetFrame& frame) {
    return frame.copied_at &&
           std::chrono::duration_cast<std::chrono::seconds>(frame.now.monotonic - *frame.copied_at)
                   .count() < 2;
}

tk::BoxStyle card_style(const WidgetFrame& frame) {
    return {frame.dark ? CARD_DARK : CARD_LIGHT, frame.colors->border, 8.0f, {10, 10, 6, 6}, true};
}

void heading(Ui& ui, std::string_view text, const WidgetFrame& frame) {
    tk::text(ui, text, tk::strong_style(CAPTION_SIZE, frame.colors->cyan));
}

// Joins all error messages into one wrapped red line after the prefix; for example, messages "a"
// and "b" give the prefix followed by "a · b". Draws nothing, not even the spacing, when there are
// no errors.
void show_field_errors(const WidgetFrame& frame, Ui& ui) {
    if (frame.errors.empty()) return;
    std::string line = "\u26A0 Girdi hatası: ";
    for (std::size_t i = 0; i < frame.errors.size(); ++i) {
        if (i > 0) line += " \u00B7 ";
        line += frame.errors[i].message;
    }
    tk::text_wrapped(ui, line, tk::strong_style(13.5f, frame.colors->red));
    tk::space(4.0f);
}

// Lays out the compact form: a card holding a caption line and the amount line, with a 44-point
// copy button beside it. Pressing the button only sets copy_requested. Without a result the card
// shows "—".
void show_widget_compact_result(WidgetFrame& frame, Ui& ui) {
    const ThemeColors& colors = *frame.colors;
    const float copy_width = 44.0f + ImGui::GetStyle().ItemSpacing.x;
    const tk::TextStyle amount = [&] {
        tk::TextStyle style = tk::amount_style(COMPACT_AMOUNT_SIZE, colors.text);
        style.strong = true;
        return style;
    }();
    const tk::TextStyle caption = tk::strong_style(CAPTION_SIZE, colors.cyan);
    // The card's height is the padding above (6), the caption line, the item spacing, the amount
    // line and the padding below (6), so both lines fit exactly.
    const float card_height = 6.0f + tk::text_height(ui, caption) +
                              ImGui::GetStyle().ItemSpacing.y + tk::text_height(ui, amount) + 6.0f;
    // Leaves room on the row for the copy button and its spacing, but never less than 40. For
    // example, 200 available with spacing 8 gives a copy width of 52 and a card width of 148.
    const float card_width = std::max(ImGui::GetContentRegionAvail().x - copy_width, 40.0f);
    {
        tk::Region card("##widget-kart", ImVec2(card_width, card_height), card_style(frame));
        // The copy's mark takes the caption's line: a line of its own below the card would not
        // fit in the compact window.
        if (copied_recently(frame)) {
            tk::text(ui, "\u2713 Panoya kopyalandı", tk::strong_style(CAPTION_SIZE, colors.green));
        } else {
            tk::text(ui, "AN TUTAR", caption);
        }
        // The card is the widget's only size: a long amount shrinks to fit it rather than be
        // cut, since a figure cut short reads as another figure.
        tk::text_fitted_in_width(
            ui,
            frame.result ? format_in_unit(frame.result->ana, frame.units.ana, frame.display) : "—",
            amount, ImGui::GetContentRegionAvail().x, {CAPTION_SIZE});
    }
    ImGui::SameLine();
    // Centres the 44-point button against the card: a card 60 high moves it down by 8. A card
    // lower than 44 gives an offset of 0.
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + std::max(card_height - 44.0f, 0.0f) * 0.5f);
    if (tk::add_icon_button(ui, "\u29C9", "Sonucu panoya kopyala", colors, frame.dark, false,
                            false)) {
        frame.copy_requested = true;
    }
}

// The search text persists in app.widget_mode_search. An empty query lists every mode; otherwise a
// mode is listed when its folded title contains the folded query. A pick sets frame.selected_mode
// rather than frame.mode, so this frame still draws the old mode.
void show_widget_mode_row(WidgetFrame& frame, AppState& app, Ui& ui) {
    const ThemeColors& colors = *frame.colors;
    ImGui::SetNextItemWidth(84.0f);
    tk::input_string("##widget-mod-ara", app.widget_mode_search, "Mod ara");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(148.0f);
    const std::string preview(mode_title(frame.mode));
    // EndCombo is called only when the combo is open, which is why a closed combo returns here.
    if (!tk::begin_combo("##widget-mod-secici", preview.c_str())) return;
    const std::string query = fold_for_search(app.widget_mode_search);
    bool any = false;
    for (const ModeSpec& mode : MODE_TABLE) {
        if (!query.empty() && fold_for_search(mode.title).find(query) == std::string::npos)
            continue;
        any = true;
        const std::string title(mode.title);
        if (ImGui::Selectable(title.c_str(), mode.id == frame.mode)) {
            frame.selected_mode = std::string(mode.id);
        }
    }
    if (!any) tk::text(ui, "Eşleşme yok", tk::text_style(13.5f, colors.muted));
    ImGui::EndCombo();
}

// Either the main Enter key or the keypad Enter counts.
bool enter_pressed() {
    return ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter)) ||
           ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter));
}

// The field's text goes straight into the stored slot. at() throws when the mode has no
// InputState, so the caller checks contains first. PushID(index) keeps apart fields that share the
// "##widget-alan" id.
void show_candidate_field(WidgetFrame& frame, AppState& app, Ui& ui, const FieldSpec& field,
                          std::size_t index) {
    const ThemeColors& colors = *frame.colors;
    tk::text(ui, field.label, tk::strong_style(11.0f, colors.text2));
    InputState& input = app.persisted.inputs.at(frame.mode);
    const tk::TextStyle number = tk::number_style(13.0f, colors.text);
    {
        tk::StyleScope style(ui, number);
        // Vertical padding that makes the field about 28 points high: a text height of 16 gives
        // (28 − 16) / 2 = 6, and text taller than 28 gives 0.
        const float padding_y = std::max((28.0f - tk::text_height(ui, number)) * 0.5f, 0.0f);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                            ImVec2(ImGui::GetStyle().FramePadding.x, padding_y));
        ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x);
        const std::string hint(field.hint);
        ImGui::PushID(static_cast<int>(index));
        tk::input_string("##widget-alan", slot_text(input, field.slot), hint.c_str());
        ImGui::PopID();
        ImGui::PopStyleVar();
    }
    // app.widget_focus outlives the frame, so the cyan ring stays on the last clicked field until
    // another one is activated.
    if (ImGui::IsItemClicked() || ImGui::IsItemActivated()) app.widget_focus = index;
    // A single-line field gives up the focus in the frame Enter is pressed in.
    if (ImGui::IsItemActive() || (ImGui::IsItemDeactivated() && enter_pressed())) {
        frame.text_focused = true;
    }
    if (app.widget_focus == index) {
        // The field spans the body's whole width: the sides of its ring lie over the widget's
        // margin, where the body still draws.
        const ImVec2 min = ImGui::GetItemRectMin();
        const ImVec2 max = ImGui::GetItemRectMax();
        ImGui::GetWindowDrawList()->AddRect(ImVec2(min.x - 1, min.y - 1),
                                            ImVec2(max.x + 1, max.y + 1), to_imgui_u32(colors.cyan),
                                            5.0f, 0, 1.0f);
    }
    tk::space(4.0f);
}

// Tenths fields share TENTHS_CHOICES, while other choice fields use their own list. The preview
// falls back to the first choice's label when the stored value matches none, without changing the
// slot, and shows "—" when there are no choices at all.
void show_widget_choice_field(WidgetFrame& frame, AppState& app, Ui& ui, const FieldSpec& field) {
    tk::row_label(ui, field.label, tk::text_style(11.0f, frame.colors->text2),
                  ImGui::GetFrameHeight());
    ImGui::SameLine();
    std::string& slot = slot_text(app.persisted.inputs.at(frame.mode), field.slot);
    const std::span<const Choice> choices = field.kind == FieldKind::TenthsChoice
                                                ? std::span<const Choice>(TENTHS_CHOICES)
                                                : field.choices;
    std::string preview = "—";
    if (!choices.empty()) {
        const auto chosen =
            std::ranges::find_if(choices, [&](const Choice& c) { return c.value == slot; });
        preview = chosen != choices.end() ? chosen->label : choices.front().label;
    }
    // The slot name in the id keeps each mode's several choice combos apart.
    const std::string id = "##widget-secim-" + std::string(write_input_slot_name(field.slot));
    ImGui::SetNextItemWidth(118.0f);
    if (!tk::begin_combo(id.c_str(), preview.c_str())) return;
    // The value before this frame's pick, so the highlight compares every entry against the same
    // value even after slot changes mid-loop.
    const std::string before = slot;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        const std::string label(choices[i].label);
        if (ImGui::Selectable(label.c_str(), choices[i].value == before)) {
            slot = std::string(choices[i].value);
        }
        ImGui::PopID();
    }
    ImGui::EndCombo();
}

// Draws N keys on one line. A press appends that key's WidgetKey to frame.keys, and hover or
// keyboard focus adds a cyan outline.
template <std::size_t N>
void show_widget_keypad_row(WidgetFrame& frame, Ui& ui, const std::array<Key, N>& keys,
                            float key_width) {
    const ThemeColors& colors = *frame.colors;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) ImGui::SameLine();
        const tk::StyledButton button{keys[i].label,
                                      tk::text_style(15.0f, colors.text),
                                      colors.surface2,
                                      colors.border,
                                      6.0f,
                                      ImVec2(key_width, 30.0f)};
        if (tk::place_button(ui, button)) frame.keys.push_back(keys[i].key);
        if (ImGui::IsItemHovered() || ImGui::IsItemFocused()) {
            ImGui::GetWindowDrawList()->AddRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                                                to_imgui_u32(colors.cyan), 6.0f, 0, 1.5f);
        }
    }
}

// The key widths leave exactly the 6-point gaps pushed below: three keys have two gaps and four
// keys have three. An available width of 300 gives keys of 96 and 70.5.
void show_keypad(WidgetFrame& frame, Ui& ui) {
    const float available = ImGui::GetContentRegionAvail().x;
    const float three = (available - 12.0f) / 3.0f;
    const float four = (available - 18.0f) / 4.0f;
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6.0f, ImGui::GetStyle().ItemSpacing.y));
    show_widget_keypad_row(frame, ui, ROW_789, three);
    show_widget_keypad_row(frame, ui, ROW_456, three);
    show_widget_keypad_row(frame, ui, ROW_123, three);
    show_widget_keypad_row(frame, ui, ROW_EDIT, four);
    ImGui::PopStyleVar();
}

// The label takes 52% of the width. The value is right-aligned in the rest minus the 6-point gap,
// but gets at least 60. A width of 300 gives a label of 156 and a value of 138.
void show_widget_detail_row(const WidgetFrame& frame, Ui& ui, const DetailLine& line) {
    const ThemeColors& colors = *frame.colors;
    const float width = ImGui::GetContentRegionAvail().x;
    const float label_width = width * 0.52f;
    tk::text_in_width(ui, line.label, tk::text_style(11.0f, colors.text2), label_width);
    ImGui::SameLine(0.0f, 6.0f);
    tk::text_in_width(ui, format_detail_in_unit(line, frame.units, frame.display),
                      tk::number_style(11.0f, colors.text),
                      std::max(width - label_width - 6.0f, 60.0f), tk::Align::Right);
}

// Without a result only the red message is drawn. Otherwise the card shows the main amount, the
// other amount when it is not empty, and then at most the first three detail lines.
void show_result(const WidgetFrame& frame, Ui& ui) {
    const ThemeColors& colors = *frame.colors;
    if (!frame.result) {
        tk::text(ui, "Hesaplanamadı — alanları kontrol edin", tk::text_style(13.5f, colors.red));
        return;
    }
    {
        tk::Box card(card_style(frame));
        tk::TextStyle amount = tk::number_style(29.0f, colors.text);
        amount.strong = true;
        tk::text_in_width(ui, format_in_unit(frame.result->ana, frame.units.ana, frame.display),
                          amount, ImGui::GetContentRegionAvail().x);
        if (!frame.result->alt.empty()) {
            tk::text_wrapped(
                ui, "Diğer: " + format_in_unit(frame.result->alt, frame.units.alt, frame.display),
                tk::number_style(13.5f, colors.text2));
        }
    }
    if (frame.result->details.empty()) return;
    tk::space(5.0f);
    heading(ui, "HESAP DÖKÜMÜ", frame);
    // Only the first three detail lines fit the widget; any further ones are not drawn.
    const std::size_t shown = std::min<std::size_t>(frame.result->details.size(), 3);
    for (std::size_t i = 0; i < shown; ++i) {
        ImGui::PushID(static_cast<int>(i));
        show_widget_detail_row(frame, ui, frame.result->details[i]);
        ImGui::PopID();
    }
}

// Each item's width is handed to row.place before the item is drawn. While a copy is recent, a
// green tick comes first. The three buttons only set their request flags.
void show_widget_actions(WidgetFrame& frame, Ui& ui) {
    const ThemeColors& colors = *frame.colors;
    tk::WrapRow row;
    if (copied_recently(frame)) {
        const tk::TextStyle tick = tk::strong_style(13.5f, colors.green);
        row.place(tk::text_width(ui, "\u2713", tick));
        tk::text(ui, "\u2713", tick);
    }
    const tk::StyledButton copy = tk::add_primary_button("Kopyala", colors.accent);
    row.place(tk::button_size(ui, copy).x);
    if (tk::place_button(ui, copy)) frame.copy_requested = true;
    const tk::StyledButton save = tk::add_secondary_button("Geçmişe kaydet", colors);
    row.place(tk::button_size(ui, save).x);
    if (tk::place_button(ui, save)) frame.save_requested = true;
    const tk::StyledButton clear = tk::add_secondary_button("Temizle", colors);
    row.place(tk::button_size(ui, clear).x);
    if (tk::place_button(ui, clear)) frame.clear_requested = true;
}

// Each history row is an unlabelled button the width of the form, with its text drawn over it. A
// click sets restore_row to that row's mode and inputs. The width has a floor of 100 before the
// 8-point inset.
void show_recent_rows(WidgetFrame& frame, Ui& ui) {
    if (frame.rows.empty()) return;
    const ThemeColors& colors = *frame.colors;
    tk::space(6.0f);
    heading(ui, "SON KAYITLAR", frame);
    const float width = std::max(ImGui::GetContentRegionAvail().x, 100.0f) - 8.0f;
    for (std::size_t i = 0; i < frame.rows.size(); ++i) {
        const HistoryRow& row = frame.rows[i];
        // The row keeps the form's width; a long label is cut with "…" inside it.
        const tk::TextStyle style = tk::text_style(11.0f, colors.text2);
        const tk::StyledButton button{"",
                                      style,
                                      colors.surface2,
                                      colors.border,
                                      ImGui::GetStyle().FrameRounding,
                                      ImVec2(width, 22.0f)};
        ImGui::PushID(static_cast<int>(i));
        if (tk::place_button(ui, button)) frame.restore_row = {row.mode, row.inputs};
        tk::text_on_item(ui, row.time + " \u00B7 " + row.label, style, tk::Align::Center);
        ImGui::PopID();
    }
}

// The fields are drawn only when the mode has stored inputs, which start_widget_frame inserts. The
// text fields come first, then every Choice and TenthsChoice field in the mode's order. The
// keypad, result, actions and history follow in every case.
void show_full_form(WidgetFrame& frame, AppState& app, Ui& ui) {
    const ThemeColors& colors = *frame.colors;
    show_widget_mode_row(frame, app, ui);
    tk::space(6.0f);
    if (app.persisted.inputs.contains(frame.mode)) {
        const CandidateFields candidates = candidate_fields(frame.mode);
        for (std::size_t i = 0; i < candidates.count; ++i) {
            show_candidate_field(frame, app, ui, *candidates.fields[i], i);
        }
        // text_focused was set by the text fields just drawn, including the frame in which Enter
        // takes the focus away, so Enter in any text field requests a copy.
        if (frame.text_focused && enter_pressed()) frame.copy_requested = true;
        if (const ModeSpec* mode = find_mode(frame.mode); mode != nullptr) {
            for (const FieldSpec& field : mode->fields) {
                if (field.kind != FieldKind::Choice && field.kind != FieldKind::TenthsChoice) {
                    continue;
                }
                show_widget_choice_field(frame, app, ui, field);
            }
        }
    }
    tk::space(4.0f);
    heading(ui, "TUŞ TAKIMI", frame);
    show_keypad(frame, ui);
    tk::space(5.0f);
    tk::separator_line(colors.border);
    heading(ui, "SONUÇ", frame);
    show_result(frame, ui);
    tk::space(6.0f);
    tk::separator_line(colors.border);
    show_widget_actions(frame, ui);
    show_recent_rows(frame, ui);
}

}  // namespace

// Errors come first in both forms, and the compact form stops after its card.
void show_widget_form(WidgetFrame& frame, AppState& app, Ui& ui) {
    show_field_errors(frame, ui);
    if (frame.kompakt) {
        show_widget_compact_result(frame, ui);
        return;
    }
    show_full_form(frame, app, ui);
}

}  // namespace kx::widget
