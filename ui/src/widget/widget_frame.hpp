// The record of one widget frame: copies taken when the frame starts, the requests that header
// and form raise while they are drawn, and what the window reported. Nothing of it is stored.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kx/core/calc_types.hpp"
#include "kx/data/records.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/shell/amount_format.hpp"
#include "kx/ui/shell/value_units.hpp"
#include "kx/ui/theme.hpp"
#include "widget/widget_geometry.hpp"
#include "widget/widget_keypad.hpp"

namespace kx::widget {

// One of the newest history entries, as the full form lists it.
struct HistoryRow {
    std::string mode;
    InputState inputs;
    std::string label;  // "{mode title} · {amount}"
    std::string time;   // "dd.mm HH:MM" in UTC; empty outside the calendar's range
};

// The moment a frame runs at: the wall clock for history entries, the monotonic clock for the
// copy mark.
struct Moment {
    std::chrono::system_clock::time_point wall;
    MonotonicTime monotonic;
};

struct WidgetFrame {
    // Copies taken at the start, so a change the header makes shows from the next frame on.
    const ThemeColors* colors = &DARK_COLORS;
    bool dark = true;
    bool kompakt = false;
    bool ustte = true;
    std::string mode;
    DisplayFormat display;
    Vec2 size_base{};
    // The live result as the frame began, which the form shows; copy and save compute again
    // from what the form and the keypad typed since.
    std::optional<CalcResult> result;
    ResultUnits units;  // of the result's values
    std::vector<FieldError> errors;
    std::optional<MonotonicTime> copied_at;
    std::vector<HistoryRow> rows;
    Moment now;

    // Requests, carried out after the content is drawn.
    std::optional<std::string> selected_mode;
    std::vector<WidgetKey> keys;
    bool copy_requested = false;
    bool save_requested = false;
    bool clear_requested = false;
    std::optional<std::pair<std::string, InputState>> restore_row;

    bool form_switched = false;  // the header switched between the compact and the full form
    bool dragging = false;       // the header handled a drag start, step or end in this frame
    bool text_focused = false;   // a text field of the form holds the keyboard focus
    bool position_sent = false;  // the stored position was sent to the window in this frame
    bool save_due = false;       // the header changed a stored setting
};

// The frame's copies, the live result of the widget's mode and the newest history rows.
// Inserts the mode's InputState when it is missing and fills its default choices.
WidgetFrame start_widget_frame(AppState& app, const Moment& now);

// The mode's title, or "Bilinmeyen mod" for an id the table does not know.
std::string_view mode_title(std::string_view mode);

}  // namespace kx::widget
