/*
 * Draws the history tool window: a toolbar with CSV export, clear and an entry count, above a
 * clipped list with one clickable row per saved entry. A click on a row does not act inside the
 * drawing pass. Instead, show_history returns a RestoreRequest, and show_history_window applies it
 * after the window's frame is done, switching the mode and putting back that entry's inputs.
 * toolbar_size and show_history_toolbar both take the same HistoryToolbar, so the measured size
 * and the drawn row agree.
 */
#include "kx/ui/tool_windows/history_window.hpp"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <utility>

#include "kx/platform/date_time.hpp"
#include "kx/ui/actions/history_actions.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/shell/value_units.hpp"
#include "kx/ui/tool_windows/tool_window_frame.hpp"
#include "kx/ui/toolkit/buttons.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/text.hpp"

namespace kx {

namespace {

// The toolbar is one row: the two buttons and the count of entries beside them.
struct HistoryToolbar {
    tk::StyledButton csv;
    tk::StyledButton clear;
    tk::TextStyle count_style;
};

HistoryToolbar history_toolbar(const ThemeColors& colors) {
    return {tk::add_secondary_button("CSV indir", colors),
            tk::add_secondary_button("Geçmişi temizle", colors),
            tk::text_style(13.5f, colors.muted)};
}

std::string entry_count(const AppState& app) {
    return std::to_string(app.persisted.history.size()) + " kayıt";
}

// The measured width covers both buttons and the count label. The CSV button's height is taken as
// the height of the whole row.
ImVec2 toolbar_size(const AppState& app, Ui& ui, const HistoryToolbar& toolbar) {
    const ImVec2 csv = tk::button_size(ui, toolbar.csv);
    return {tk::row_width({csv.x, tk::button_size(ui, toolbar.clear).x,
                           tk::text_width(ui, entry_count(app), toolbar.count_style)}),
            csv.y};
}

void show_history_toolbar(AppState& app, Ui& ui, const HistoryToolbar& toolbar) {
    if (tk::place_button(ui, toolbar.csv)) export_history_csv(app);
    tk::same_row();
    if (tk::place_button(ui, toolbar.clear)) clear_history(app);
    tk::same_row();
    // The count is aligned to the button height, so the label sits on one line with the buttons.
    tk::row_label(ui, entry_count(app), toolbar.count_style, tk::button_size(ui, toolbar.csv).y);
}

// A framed button showing outside text: the text is painted, never used as the button's id or
// as a format, and is cut to the button.
bool row_button(Ui& ui, const std::string& text, const tk::TextStyle& style, ImVec2 size) {
    // The id is the fixed "##satir"; the caller's PushID of the row index makes it unique per row.
    const bool clicked = ImGui::Button("##satir", size);
    tk::text_on_item(ui, text, style, tk::Align::Center);
    return clicked;
}

std::optional<RestoreRequest> show_history(const AppState& app, Ui& ui, const ThemeColors& colors) {
    const auto& history = app.persisted.history;
    if (history.empty()) {
        tk::space(10);
        tk::text(ui, "Henüz kayıt yok. Sonuç biletinden 'Geçmişe kaydet' ile ekleyin.",
                 tk::text_style(13.5f, colors.muted));
        return std::nullopt;
    }
    std::optional<RestoreRequest> request;
    const tk::TextStyle style = tk::text_style(13.5f, colors.text2);
    // Rows are all of one height: only those in view are drawn.
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(history.size()));
    while (clipper.Step()) {
        for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
            const HistEntry& entry = history[static_cast<std::size_t>(row)];
            // Identical rows each get their own id, so a click acts on the row clicked.
            ImGui::PushID(row);
            // Keeps a 10-pixel margin and never gets narrower than 90. With 60 pixels available,
            // max gives 100 and the row is 90 wide.
            const float width = std::max(ImGui::GetContentRegionAvail().x, 100.0f) - 10.0f;
            if (row_button(ui, history_row_text(entry, app.persisted), style,
                           ImVec2(width, 24.0f))) {
                // The mode and inputs are copied out of the entry, so the request holds its own
                // values after the loop.
                request = RestoreRequest{entry.mode, entry.inputs};
            }
            ImGui::PopID();
        }
    }
    return request;
}

}  // namespace

// Makes the restored mode current and closes the history window. insert_or_assign adds the mode's
// inputs if none were stored and overwrites them otherwise.
void apply_restore_request(AppState& app, RestoreRequest request) {
    app.current_mode = request.mode;
    app.persisted.inputs.insert_or_assign(std::move(request.mode), std::move(request.inputs));
    app.history_open = false;
    set_notice(app, "Kayıt geri yüklendi");
}

std::string history_row_text(const HistEntry& entry, const PersistedState& persisted) {
    // The row reads as the UTC day, month and time, then the mode's title, then the entry's main
    // result. The result is given in the unit its mode and inputs select and in the user's display
    // format, with the three parts joined by dots.
    return platform::format_utc_day_month_time(entry.timestamp) + "  ·  " +
           std::string(mode_title(entry.mode)) + "  ·  " +
           format_in_unit(entry.ana, result_units(entry.mode, entry.inputs).ana,
                          display_format_of(persisted));
}

void show_history_window(AppState& app, Ui& ui) {
    if (!app.history_open) return;
    const ThemeColors& colors = theme_colors(app.persisted.theme);
    std::optional<RestoreRequest> request;
    const HistoryToolbar toolbar = history_toolbar(colors);
    show_tool_window("Geçmiş · son 100 kayıt", app.history_open, ImVec2(540.0f, 460.0f),
                     toolbar_size(app, ui, toolbar), colors, [&] {
                         show_history_toolbar(app, ui, toolbar);
                         tk::space(6);
                         tk::separator_line(colors.border);
                         const tk::ScrollArea scroll("##gecmis");
                         request = show_history(app, ui, colors);
                     });
    // Applied only after show_tool_window returns, so the persisted inputs change outside the
    // list's drawing pass.
    if (request) apply_restore_request(app, std::move(*request));
}

}  // namespace kx
