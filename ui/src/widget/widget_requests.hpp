// What happens after the widget's content is drawn: the requests of the frame in their fixed
// order, then a changed window size or position.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "kx/ui/app_state.hpp"
#include "kx/ui/shell/mode_table.hpp"
#include "kx/ui/shell/value_units.hpp"
#include "widget/widget_frame.hpp"

namespace kx::widget {

// The mode's text fields that the widget shows and the keypad types into: the first two of
// kind Text in table order (none for an unknown mode).
struct CandidateFields {
    std::array<const FieldSpec*, 2> fields{};
    std::size_t count = 0;
};
CandidateFields candidate_fields(std::string_view mode);

// The text the widget's copy puts on the clipboard: the result's text under the mode's title,
// every value in its unit, without a line for an empty summary.
std::string widget_copy_text(std::string_view mode, const CalcResult& result,
                             const ResultUnits& units, const DisplayFormat& display);

// What the window reports after the content was drawn; none where it cannot tell.
struct WindowReading {
    std::optional<Vec2> inner_size;
    std::optional<Vec2> outer_position;
    bool drag_in_progress = false;  // a header drag started and has not ended
};

struct RequestOutcome {
    std::optional<std::string> clipboard;  // text to put on the clipboard
    bool save = false;                     // a stored value changed
};

// Keypad, mode change, copy, save to history, restore, clear; then the window's size unless the
// form was switched, and its position unless it was just sent or a drag is under way. Copy and
// save take the result of the frame's mode from its inputs as they stand then, with what was
// typed in this frame. Sets the notices of the actions that have one; saves nothing itself.
RequestOutcome carry_out_requests(AppState& app, const WidgetFrame& frame,
                                  const WindowReading& window);

}  // namespace kx::widget
