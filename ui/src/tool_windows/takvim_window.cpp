/*
 * Shows the tax calendar window: upcoming entries, capped at TAKVIM_ROW_LIMIT, each with its due
 * date, title, an optional days-left mark, and wrapped period and description. While the window is
 * open, takvim_rows rebuilds the rows from today's local date every frame. The window then draws a
 * heading above a scroll area holding the rows.
 */
#include "kx/ui/tool_windows/takvim_window.hpp"

#include <imgui.h>

#include "kx/platform/date_time.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/tool_windows/tool_window_frame.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/text.hpp"

namespace kx {

namespace {

void show_takvim(Ui& ui, const std::vector<TakvimRow>& rows, const ThemeColors& colors) {
    // Rows are separated by the border colour scaled by 0.6.
    const Rgba faint_border = scale_color(colors.border, 0.6f);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TakvimRow& row = rows[i];
        // The index as ID keeps rows apart even when entries share a title.
        ImGui::PushID(static_cast<int>(i));
        const tk::TextStyle title_style = tk::strong_style(15.5f, colors.text);
        // The date and the mark are given the title's text height as their row height.
        const float row_height = tk::text_height(ui, title_style);
        tk::row_label(ui, row.entry.due_date, tk::number_style(13.5f, colors.accent), row_height);
        tk::same_row();
        tk::text(ui, row.entry.title, title_style);
        if (!row.mark.empty()) {
            tk::same_row();
            tk::row_label(ui, row.mark, tk::strong_style(12.0f, colors.amber), row_height);
        }
        // Some descriptions are longer than the window is wide; they break inside it.
        tk::text_wrapped(ui, row.entry.period + " — " + row.entry.description,
                         tk::text_style(13.5f, colors.muted));
        tk::separator_line(faint_border);
        ImGui::PopID();
    }
}

}  // namespace

std::vector<TakvimRow> takvim_rows(std::chrono::year_month_day today) {
    std::vector<TakvimKayit> entries = upcoming_takvim(today);
    // Only the first entries, in the order upcoming_takvim returns them, are kept.
    if (entries.size() > TAKVIM_ROW_LIMIT) entries.resize(TAKVIM_ROW_LIMIT);
    std::vector<TakvimRow> rows;
    rows.reserve(entries.size());
    for (TakvimKayit& entry : entries) {
        const std::int32_t days = days_until(entry.due_date, today);
        // A mark appears only for 0 to 7 days: due in 3 days gives "3 gün kaldı", and due today
        // gives "0 gün kaldı". Past dates and dates more than a week away get an empty mark.
        std::string mark = days >= 0 && days <= 7 ? std::to_string(days) + " gün kaldı" : "";
        rows.push_back({std::move(entry), std::move(mark)});
    }
    return rows;
}

void show_takvim_window(AppState& app, Ui& ui) {
    // A closed window returns before any rows are computed.
    if (!app.takvim_open) return;
    const ThemeColors& colors = theme_colors(app.persisted.theme);
    // The rows are built before the frame and captured by reference in the body lambda.
    const std::vector<TakvimRow> rows =
        takvim_rows(platform::local_date(platform::local_time_now()));
    const tk::TextStyle heading_style = tk::text_style(13.5f, colors.muted);
    // No button of its own: only the heading's line keeps the window tall.
    const ImVec2 head(0.0f, tk::text_height(ui, heading_style));
    show_tool_window("Vergi Takvimi", app.takvim_open, ImVec2(540.0f, 460.0f), head, colors, [&] {
        tk::text(ui, "Yaklaşan beyan ve ödeme tarihleri (statik VUK takvimi)", heading_style);
        tk::space(6);
        tk::separator_line(colors.border);
        const tk::ScrollArea scroll("##takvim");
        show_takvim(ui, rows, colors);
    });
}

}  // namespace kx
