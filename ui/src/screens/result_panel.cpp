/*
 * Draws the result column from the live calculation and saves results to history.
 * show_result_column first refreshes the live result, then copies what the panel reads into a
 * PanelView. Inside a scroll area, show_result_panel stacks the heading, the main block, the
 * breakdown, the action buttons and the settings line. The main block shows one of three states: a
 * value, waiting for input, or a failed calculation. The heights above the value bar are named
 * constants, so result_head_height can add them up without drawing anything. Saving builds a
 * HistEntry from the live result and puts it at the front of the persisted history.
 */
#include "kx/ui/screens/result_panel.hpp"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <optional>
#include <string>
#include <type_traits>

#include "kx/data/limits.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/screens/size_rules.hpp"
#include "kx/ui/shell/amount_format.hpp"
#include "kx/ui/shell/input_map.hpp"
#include "kx/ui/shell/live_calculation.hpp"
#include "kx/ui/shell/mode_table.hpp"
#include "kx/ui/shell/result_summary.hpp"
#include "kx/ui/shell/value_units.hpp"
#include "kx/ui/toolkit/buttons.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/text.hpp"

namespace kx {
namespace {

using tk::number_style;
using tk::strong_style;
using tk::text_style;

// Each breakdown row has this height, and each cell is centred in it by font size. For example,
// 14.5-point text starts (30 − 14.5) / 2 = 7.75 below the row top.
constexpr float kDetailRowHeight = 30.0f;
// show_result_column measures this against steady_clock to decide whether the copy confirmation
// still shows beside the buttons.
constexpr std::chrono::seconds kCopiedFeedback{2};

// The top of the panel down to the bar under the main value, which the narrow layouts keep in
// view: result_head_height adds these up as the panel draws them.
constexpr float kHeadingSize = 13.5f;  // "SONUÇ" and the mode pill
// Both the pill's drawn size and result_head_height add these margins, so changing them also
// changes the head height the narrow layouts keep in view.
constexpr tk::Margins kPillMargins{9, 9, 4, 4};
constexpr float kBelowHeading = 6.0f;
constexpr float kBelowRule = 16.0f;
constexpr float kCaptionSize = 12.0f;  // "ANA TUTAR", the smallest the main value shrinks to
constexpr float kBelowCaption = 4.0f;
constexpr float kBelowValue = 6.0f;
// The accent bar under the main value; result_head_height counts its height as part of the head.
constexpr float kBarHeight = 4.0f;

// The main value shrinks no smaller than its caption, four points at a time (58, 46 and 34 all
// lie on the way): 13 fonts, where one-point steps would make 47 and double the time the atlas
// takes to build at start and at every change of zoom.
constexpr tk::Shrink kMainValueShrink{kCaptionSize, 4.0f};

// "Diğer sonuç" and its value, which shrinks no smaller than the label.
constexpr float kAltLabelSize = 13.5f;
// prepare_result_fonts prepares the alternate value's fonts from this size with kAltValueShrink,
// so the value never meets an unprepared size while it shrinks.
constexpr float kAltValueSize = 18.5f;
constexpr tk::Shrink kAltValueShrink{kAltLabelSize};

// What the panel draws, copied at the start of the column so the actions may change the state.
struct PanelView {
    std::string_view title;
    const CalcResult* result = nullptr;  // the live result; the actions never change it
    ResultUnits units;                   // of the live result's values
    DisplayFormat format;
    bool waiting = false;  // no text field of the mode is filled
    // True during kCopiedFeedback after the last copy; it adds the green confirmation label before
    // the buttons.
    bool copied_recently = false;
};

// The width is measured before the Box opens so that align_right can move the cursor first. The
// box is filled with the accent colour scaled by 0.16, and it wraps the title drawn inside it.
void show_mode_pill(Ui& ui, std::string_view title, const tk::TextStyle& style,
                    const ThemeColors& colors) {
    const float width = tk::text_width(ui, title, style) + kPillMargins.left + kPillMargins.right;
    tk::align_right(width);
    tk::Box pill({scale_color(colors.accent, 0.16f), Rgba{0, 0, 0, 0}, 5.0f, kPillMargins, false});
    tk::text(ui, title, style);
}

// The caption is given the pill's full height (text height plus top and bottom margins), so it
// sits level with the pill drawn after it on the same row.
void show_result_heading_row(Ui& ui, std::string_view title, const ThemeColors& colors) {
    const tk::TextStyle pill = strong_style(kHeadingSize, colors.accent);
    const float pill_height = tk::text_height(ui, pill) + kPillMargins.top + kPillMargins.bottom;
    tk::row_label(ui, "SONUÇ", strong_style(kHeadingSize, colors.muted), pill_height);
    show_mode_pill(ui, title, pill, colors);
}

// The two values start at their sizes and shrink to fit their room, no smaller than their
// labels, before they are cut: a figure cut short reads as another figure.
tk::TextStyle main_value_style(float width, Rgba color) {
    // The start size follows main_value_size's width steps (58, 46 or 34) and is made bold.
    // prepare_result_fonts calls this with FLT_MAX to get the largest start size.
    tk::TextStyle style = tk::amount_style(main_value_size(width), color);
    style.strong = true;
    return style;
}

// The label takes the value's text height so both share one row. The value then takes all the
// remaining width, right-aligned, and shrinks toward kAltLabelSize before it is cut.
void show_alt_result_row(Ui& ui, const std::string& alt, const ThemeColors& colors) {
    const tk::TextStyle value = tk::amount_style(kAltValueSize, colors.text2);
    tk::row_label(ui, "Diğer sonuç", text_style(kAltLabelSize, colors.muted),
                  tk::text_height(ui, value));
    tk::same_row();
    tk::text_fitted_in_width(ui, alt, value, ImGui::GetContentRegionAvail().x, kAltValueShrink,
                             tk::Align::Right);
}

// The result is checked before waiting, so a live result is shown whatever the inputs flag says.
// Without a result, no filled field means waiting, and anything else is reported as a failed
// calculation.
void show_main_block(Ui& ui, const PanelView& view, const ThemeColors& colors) {
    if (view.result) {
        tk::text(ui, "ANA TUTAR", strong_style(kCaptionSize, colors.cyan));
        tk::space(kBelowCaption);
        // Measured once, this width chooses the value's font size, limits the value's width and
        // caps the bar.
        const float avail = ImGui::GetContentRegionAvail().x;
        tk::text_fitted_in_width(ui, format_in_unit(view.result->ana, view.units.ana, view.format),
                                 main_value_style(avail, colors.text), avail, kMainValueShrink);
        tk::space(kBelowValue);
        const ImVec2 pos = ImGui::GetCursorScreenPos();
        // The bar never exceeds 160 points: a 400-wide column gets 160 and a 120-wide column gets
        // 120.
        const float bar = std::min(avail, 160.0f);
        ImGui::GetWindowDrawList()->AddRectFilled(pos, ImVec2(pos.x + bar, pos.y + kBarHeight),
                                                  to_imgui_u32(colors.cyan));
        ImGui::Dummy(ImVec2(bar, kBarHeight));
        tk::space(10.0f);
        // The alternate row appears only when the result carries a non-empty alt.
        if (!view.result->alt.empty()) {
            show_alt_result_row(ui, format_in_unit(view.result->alt, view.units.alt, view.format),
                                colors);
        }
        return;
    }
    if (view.waiting) {
        tk::text(ui, "\u2014", number_style(58.0f, colors.muted));
        tk::space(8.0f);
        tk::text(ui, "Sonuç bekleniyor", strong_style(18.5f, colors.text2));
        tk::space(5.0f);
        tk::text_wrapped(ui,
                         "Soldaki çalışma alanına bir tutar yazın; döküm anında burada görünür.",
                         text_style(15.5f, colors.muted));
        return;
    }
    tk::text(ui, "Hesaplanamadı", strong_style(18.5f, colors.red));
    tk::space(5.0f);
    tk::text_wrapped(
        ui, "Tutar ve oran alanlarını kontrol edin; sayısal değerler 1.234,56 biçiminde olmalı.",
        text_style(15.5f, colors.text2));
}

// One cell of a detail row, its text vertically centred and cut to the cell's width.
void show_detail_cell(Ui& ui, std::string_view text, const tk::TextStyle& style, float width,
                      tk::Align align) {
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    // Drops the cursor by half the difference between row height and font size, so the text is
    // vertically centred.
    ImGui::SetCursorScreenPos(ImVec2(pos.x, pos.y + (kDetailRowHeight - style.size) * 0.5f));
    tk::text_in_width(ui, text, style, width, align);
    // Leaves the cursor at the cell's right edge on the row top, ready for the caller's next
    // placement.
    ImGui::SetCursorScreenPos(ImVec2(pos.x + width, pos.y));
}

void show_detail_lines(Ui& ui, const CalcResult& result, const ResultUnits& units,
                       const DisplayFormat& format, const ThemeColors& colors) {
    const float avail = ImGui::GetContentRegionAvail().x;
    // The label gets 56% of the width and the value the rest less a 10-point gap. For example, 500
    // points gives a 280-point label and a 210-point value.
    const float label_width = 0.56f * avail;
    const float value_width = avail - label_width - 10.0f;
    const Rgba line = scale_color(colors.border, 0.6f);
    // A batch result holds a line per input line; only the rows in view are formatted and drawn.
    ImGuiListClipper clipper;
    // The clipper skips rows by assuming a uniform height, so every row must stay a separator plus
    // kDetailRowHeight.
    clipper.Begin(static_cast<int>(result.details.size()));
    while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            const DetailLine& detail = result.details[static_cast<std::size_t>(i)];
            // Widget IDs inside a row are keyed by its index, so identical labels in a batch do
            // not collide.
            ImGui::PushID(i);
            tk::separator_line(line);
            const ImVec2 row = ImGui::GetCursorScreenPos();
            show_detail_cell(ui, detail.label, text_style(14.5f, colors.text2), label_width,
                             tk::Align::Left);
            ImGui::SetCursorScreenPos(ImVec2(row.x + label_width + 10.0f, row.y));
            show_detail_cell(ui, format_detail_in_unit(detail, units, format),
                             number_style(14.5f, colors.text), value_width, tk::Align::Right);
            // The cells moved the cursor freely. Returning to the row start and claiming the full
            // row with a dummy gives each row a fixed height the clipper can rely on.
            ImGui::SetCursorScreenPos(row);
            ImGui::Dummy(ImVec2(avail, kDetailRowHeight));
            ImGui::PopID();
        }
    }
    clipper.End();
    // Closes the last visible row with a line, matching the line drawn above each row.
    tk::separator_line(line);
}

// Without a result only a hint is shown. With one, either a no-extra-lines note or the rows
// appear, and then the summary box only when the summary is non-empty.
void show_breakdown(Ui& ui, const PanelView& view, const ThemeColors& colors) {
    if (!view.result) {
        tk::text_wrapped(ui, "Döküm, hesaplama yapıldığında burada listelenir.",
                         text_style(15.5f, colors.muted));
        return;
    }
    if (view.result->details.empty()) {
        tk::text(ui, "Bu hesabın ek satırı yok.", text_style(15.5f, colors.muted));
    } else {
        show_detail_lines(ui, *view.result, view.units, view.format, colors);
    }
    tk::space(14.0f);
    if (view.result->summary.empty()) return;
    // The Box lives until the function returns, so it frames the summary text drawn after it.
    tk::Box box({colors.surface2, colors.border, 6.0f, tk::TEXT_FRAME_INSET, true});
    tk::text_wrapped(ui, view.result->summary, text_style(15.5f, colors.text2));
}

// All three buttons are disabled while there is no live result. Each item's width is given to
// row.place before the item is drawn.
void show_result_actions(AppState& app, Ui& ui, const PanelView& view, const ThemeColors& colors) {
    const bool enabled = view.result != nullptr;
    const tk::StyledButton copy = tk::add_primary_button("Panoya kopyala", colors.accent);
    const tk::StyledButton print = tk::add_secondary_button("Yazdır", colors);
    const tk::StyledButton save = tk::add_secondary_button("Geçmişe kaydet", colors);
    tk::WrapRow row;
    if (view.copied_recently) {
        const tk::TextStyle feedback = strong_style(13.5f, colors.green);
        const std::string_view label = "\u2713 Panoya kopyalandı";
        // The extra 6 points match the space_beside gap that follows the label.
        row.place(tk::text_width(ui, label, feedback) + 6.0f);
        // The confirmation takes the copy button's height so it lines up with the buttons.
        tk::row_label(ui, label, feedback, tk::button_size(ui, copy).y);
        tk::space_beside(6.0f);
    }
    row.place(tk::button_size(ui, copy).x);
    if (tk::place_button(ui, copy, enabled)) copy_result_summary(app);
    row.place(tk::button_size(ui, print).x);
    if (tk::place_button(ui, print, enabled)) open_print_preview(app);
    row.place(tk::button_size(ui, save).x);
    if (tk::place_button(ui, save, enabled)) {
        // The current wall-clock time becomes both the entry's id suffix and its timestamp.
        save_result_to_history(app, std::chrono::system_clock::now());
    }
}

void show_result_badges(Ui& ui, const ThemeColors& colors) {
    const tk::TextStyle style = strong_style(13.5f, colors.green);
    tk::text(ui, "\u2713 Yerel hesaplama", style);
    tk::same_row(10.0f);
    tk::text(ui, "\u2713 Anlık güncelleme", style);
}

// The spacings here place each section. result_head_height repeats only the part down to the bar,
// so changes above the bar (kBelowHeading, kBelowRule, the heading row) must be mirrored there.
void show_result_panel(AppState& app, Ui& ui, const PanelView& view, const ThemeColors& colors) {
    show_result_heading_row(ui, view.title, colors);
    tk::space(kBelowHeading);
    tk::separator_line(colors.border);
    tk::space(kBelowRule);
    show_main_block(ui, view, colors);
    tk::space(22.0f);
    tk::separator_line(colors.border);
    tk::space(14.0f);
    tk::text(ui, "HESAP DÖKÜMÜ", strong_style(12.0f, colors.cyan));
    tk::space(8.0f);
    show_breakdown(ui, view, colors);
    tk::space(20.0f);
    tk::separator_line(colors.border);
    tk::space(12.0f);
    show_result_actions(app, ui, view, colors);
    tk::space(18.0f);
    tk::separator_line(colors.border);
    tk::space(12.0f);
    show_result_badges(ui, colors);
    tk::space(6.0f);
    tk::text_wrapped(ui, result_settings_line(app.persisted), number_style(12.0f, colors.muted));
}

}  // namespace

// Adds up the head using font sizes as heights, plus item spacing where the panel adds a line. For
// example, with width 500 and spacing 4: heading 13.5 + 8 + 4 = 25.5, rule 6 +
// SEPARATOR_LINE_HEIGHT + 16, caption 12 + 4 + 4 = 20, and value 58 + 4 + 6 + 4 = 72.
float result_head_height(float column_width) {
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    const float heading = kHeadingSize + kPillMargins.top + kPillMargins.bottom + spacing;
    const float rule = kBelowHeading + tk::SEPARATOR_LINE_HEIGHT + kBelowRule;
    const float caption = kCaptionSize + spacing + kBelowCaption;
    const float value = main_value_size(column_width) + spacing + kBelowValue + kBarHeight;
    return heading + rule + caption + value;
}

void prepare_result_fonts(platform::GuiContext& gui) {
    // FLT_MAX makes main_value_size return 58, so the steps cover every size the value can start
    // at or shrink to.
    tk::prepare_fonts(gui, tk::shrink_steps(main_value_style(FLT_MAX, {}), kMainValueShrink));
    tk::prepare_fonts(gui, tk::shrink_steps(tk::amount_style(kAltValueSize, {}), kAltValueShrink));
}

// With symbol display off, precision 2 and a dark theme, this gives "Para birimi: —  ·
// Hassasiyet: 2 hane  ·  Tema: koyu".
std::string result_settings_line(const PersistedState& persisted) {
    std::string line = "Para birimi: ";
    line += persisted.show_currency_symbol ? persisted.currency_symbol : std::string("\u2014");
    line += "  \u00B7  Hassasiyet: ";
    line += std::to_string(persisted.precision);
    line += " hane  \u00B7  Tema: ";
    line += is_light_theme(persisted.theme) ? "açık" : "koyu";
    return line;
}

HistEntry make_history_entry(std::string_view id_prefix, std::chrono::system_clock::time_point now,
                             std::string_view mode, const InputState& inputs,
                             const CalcResult& result) {
    using namespace std::chrono;
    // The system clock counts signed 64-bit nanoseconds, so the id's count always fits and
    // never needs the coarser milliseconds.
    static_assert(std::is_same_v<system_clock::duration, nanoseconds>);
    // The id is the prefix followed by the nanosecond count. For example, "h" and 5000000000 ns
    // give "h5000000000", and duration_cast truncates the same count to a timestamp of 5 seconds.
    const nanoseconds since_epoch = now.time_since_epoch();
    std::string id(id_prefix);
    id += std::to_string(since_epoch.count());
    HistEntry entry;
    entry.id = std::move(id);
    entry.timestamp = duration_cast<seconds>(since_epoch).count();
    entry.mode = std::string(mode);
    entry.inputs = inputs;
    entry.ana = result.ana;
    entry.alt = result.alt;
    entry.detay = result.summary;
    return entry;
}

// The newest entry goes first. Once the list grows past HISTORY_CAP, the oldest entries at the
// back are dropped, so inserting into a full list removes its last entry.
void push_history_entry(std::vector<HistEntry>& history, HistEntry entry) {
    history.insert(history.begin(), std::move(entry));
    if (history.size() > HISTORY_CAP) history.resize(HISTORY_CAP);
}

void save_result_to_history(AppState& app, std::chrono::system_clock::time_point now) {
    // Refreshes the live result first and saves nothing when update_live_result reports false.
    if (!update_live_result(app)) return;
    // A copy of the result, so the entry is built from this snapshot.
    const CalcResult result = *app.result;
    const InputState& inputs = get_current_input(app);
    push_history_entry(app.persisted.history,
                       make_history_entry("h", now, app.current_mode, inputs, result));
    // The notice is set before save_state persists the history that now includes the entry.
    set_notice(app, "Sonuç geçmişe eklendi");
    save_state(app);
}

void show_result_column(AppState& app, Ui& ui) {
    // The input column, drawn before, may have taken keys in this frame.
    update_live_result(app);
    const ThemeColors& colors = theme_colors(app.persisted.theme);
    const ModeSpec* mode = find_mode(app.current_mode);
    PanelView view;
    // A mode missing from the mode table still gets a title for the pill.
    view.title = mode != nullptr ? mode->title : "Bilinmeyen mod";
    view.result = app.result ? &*app.result : nullptr;
    // Units are fetched only when there is a result to format.
    if (view.result) view.units = live_result_units(app);
    view.format = display_format_of(app.persisted);
    view.waiting = !has_any_input(app);
    // copied_at is empty until a copy happens; afterwards the confirmation shows for
    // kCopiedFeedback.
    view.copied_recently =
        app.copied_at && std::chrono::steady_clock::now() - *app.copied_at < kCopiedFeedback;
    // The ScrollArea lives until the function returns, so the whole panel scrolls as one.
    tk::ScrollArea scroll("##sonuc-paneli");
    show_result_panel(app, ui, view, colors);
}

}  // namespace kx
