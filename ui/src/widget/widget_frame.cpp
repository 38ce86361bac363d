/*
 * Builds the WidgetFrame at the start of each frame. It copies the theme, mode, display format,
 * form flags, copy time and size base from the app state. It then makes sure the mode's InputState
 * exists with its defaults filled, computes the live result and field errors from it, and formats
 * the first history entries as rows.
 */
#include "widget/widget_frame.hpp"

#include <utility>

#include "kx/platform/date_time.hpp"
#include "kx/ui/shell/calc_request.hpp"
#include "kx/ui/shell/input_map.hpp"
#include "kx/ui/shell/live_calculation.hpp"
#include "kx/ui/shell/mode_table.hpp"

namespace kx::widget {
namespace {

constexpr std::size_t RECENT_ROWS = 3;

// Takes at most the first RECENT_ROWS entries in history's own order. Each label is the mode's
// title and its main amount formatted in that entry's unit.
std::vector<HistoryRow> recent_rows(const std::vector<HistEntry>& history,
                                    const DisplayFormat& display) {
    std::vector<HistoryRow> rows;
    for (std::size_t i = 0; i < history.size() && i < RECENT_ROWS; ++i) {
        const HistEntry& entry = history[i];
        std::string label(mode_title(entry.mode));
        label += " \u00B7 ";
        label += format_in_unit(entry.ana, result_units(entry.mode, entry.inputs).ana, display);
        rows.push_back({entry.mode, entry.inputs, std::move(label),
                        platform::format_utc_day_month_time(entry.timestamp)});
    }
    return rows;
}

}  // namespace

std::string_view mode_title(std::string_view mode) {
    const ModeSpec* spec = find_mode(mode);
    return spec != nullptr ? spec->title : std::string_view("Bilinmeyen mod");
}

// The InputState is inserted and its defaults filled before calculate runs, so the result reflects
// those defaults. Units are looked up only when a result exists.
WidgetFrame start_widget_frame(AppState& app, const Moment& now) {
    const PersistedState& persisted = app.persisted;
    WidgetFrame frame;
    frame.dark = !is_light_theme(persisted.theme);
    frame.colors = &theme_colors(persisted.theme);
    frame.mode = persisted.widget.mod;
    frame.display = display_format_of(persisted);
    frame.kompakt = persisted.widget.kompakt;
    frame.ustte = persisted.widget.ustte;
    frame.copied_at = app.widget_copied_at;
    frame.size_base = widget_size_base(persisted.widget);
    frame.now = now;

    InputState& stored = insert_default_input(app.persisted.inputs, frame.mode);
    fill_input_defaults(stored, frame.mode);
    LiveCalculation calculation = calculate(frame.mode, stored);
    frame.errors = std::move(calculation.errors);
    frame.result = std::move(calculation.result);
    if (frame.result) frame.units = result_units(frame.mode, stored);
    frame.rows = recent_rows(persisted.history, frame.display);
    return frame;
}

}  // namespace kx::widget
