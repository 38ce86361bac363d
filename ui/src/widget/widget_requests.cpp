/*
 * Carries out a widget frame's requests on the app state after its content is drawn.
 * carry_out_requests runs the steps in a fixed order: keypad typing, mode change, copy and save,
 * restore and clear, then the stored size and position. The steps that return a flag report
 * whether a persisted value changed. These flags are ORed with the frame's save_due into the
 * outcome, which also carries any clipboard text. All steps work on the same persisted inputs map
 * through input_of, so a later step sees what an earlier one wrote in the same frame.
 */
#include "widget/widget_requests.hpp"

#include <algorithm>
#include <utility>

#include "kx/ui/screens/result_panel.hpp"
#include "kx/ui/shell/amount_format.hpp"
#include "kx/ui/shell/calc_request.hpp"
#include "kx/ui/shell/input_map.hpp"
#include "kx/ui/shell/live_calculation.hpp"
#include "kx/ui/shell/result_summary.hpp"

namespace kx::widget {
namespace {

InputState& input_of(AppState& app, std::string_view mode) {
    return insert_default_input(app.persisted.inputs, mode);
}

void type_keys(AppState& app, const WidgetFrame& frame) {
    const CandidateFields candidates = candidate_fields(frame.mode);
    // An unknown mode has no candidates, and returning here also keeps count - 1 from wrapping at
    // zero.
    if (frame.keys.empty() || candidates.count == 0) return;
    // The focus may point past this mode's fields, so it is clamped to the last candidate; for
    // example, focus 3 with 2 candidates types into field 1.
    const std::size_t index = std::min<std::uint64_t>(app.widget_focus, candidates.count - 1);
    apply_keys(slot_text(input_of(app, frame.mode), candidates.fields[index]->slot), frame.keys);
}

bool change_mode(AppState& app, const WidgetFrame& frame) {
    if (!frame.selected_mode) return false;
    app.persisted.widget.mod = *frame.selected_mode;
    app.widget_mode_search.clear();
    fill_input_defaults(input_of(app, *frame.selected_mode), *frame.selected_mode);
    return true;
}

void copy_result(AppState& app, const WidgetFrame& frame, const InputState& inputs,
                 const CalcResult& result, RequestOutcome& outcome) {
    if (!frame.copy_requested) return;
    outcome.clipboard =
        widget_copy_text(frame.mode, result, result_units(frame.mode, inputs), frame.display);
    app.widget_copied_at = frame.now.monotonic;
}

bool save_result(AppState& app, const WidgetFrame& frame, const InputState& inputs,
                 const CalcResult& result) {
    if (!frame.save_requested) return false;
    push_history_entry(app.persisted.history,
                       make_history_entry("w", frame.now.wall, frame.mode, inputs, result));
    set_notice(app, "Widget sonucu geçmişe eklendi");
    return true;
}

// Copy and save read the mode's inputs as they stand after the keypad, and after the fields,
// which write while the form is drawn (Enter in a field asks for the copy in that frame).
bool copy_and_save(AppState& app, const WidgetFrame& frame, RequestOutcome& outcome) {
    if (!frame.copy_requested && !frame.save_requested) return false;
    // A copy, so the saved entry keeps these inputs even when restore or clear later change the
    // map in this frame.
    const InputState inputs = input_of(app, frame.mode);
    const std::optional<CalcResult> result = calculate(frame.mode, inputs).result;
    // Inputs that do not calculate neither copy nor save, and report no change.
    if (!result) return false;
    copy_result(app, frame, inputs, *result, outcome);
    // Only a save changes stored state; a copy alone sets the clipboard and returns false.
    return save_result(app, frame, inputs, *result);
}

bool restore(AppState& app, const WidgetFrame& frame) {
    if (!frame.restore_row) return false;
    const auto& [mode, inputs] = *frame.restore_row;
    app.persisted.widget.mod = mode;
    // Replaces the mode's inputs wholly, adding the mode if it had none.
    app.persisted.inputs.insert_or_assign(mode, inputs);
    app.current_mode = mode;
    set_notice(app, "Kayıt widget'a geri yüklendi");
    return true;
}

bool clear(AppState& app, const WidgetFrame& frame) {
    if (!frame.clear_requested) return false;
    InputState& input = input_of(app, frame.mode);
    // Reset first so that no old field value survives, then the mode's defaults are filled in.
    input = InputState{};
    fill_input_defaults(input, frame.mode);
    set_notice(app, "Widget girdileri temizlendi");
    return true;
}

// A size is stored only when it changes what the file holds, so a window that keeps a size
// other than its base does not rewrite the file every frame.
bool store_size(AppState& app, const WidgetFrame& frame, const WindowReading& window) {
    // Skipped in a frame that switched form, or when the window cannot report its inner size.
    if (frame.form_switched || !window.inner_size) return false;
    const std::optional<Vec2> size = size_to_store(frame.size_base, *window.inner_size);
    WidgetSettings& settings = app.persisted.widget;
    if (!size || (settings.genislik == (*size)[0] && settings.yukseklik == (*size)[1])) {
        return false;
    }
    settings.genislik = (*size)[0];
    settings.yukseklik = (*size)[1];
    return true;
}

bool store_position(AppState& app, const WidgetFrame& frame, const WindowReading& window) {
    // Nothing is stored while a position was sent this frame or a drag is under way, so a position
    // still in motion does not reach the file.
    if (frame.position_sent || frame.dragging || window.drag_in_progress ||
        !window.outer_position) {
        return false;
    }
    WidgetSettings& settings = app.persisted.widget;
    const auto position = position_to_store(settings.konum, *window.outer_position);
    // No value to store leaves konum as it was and asks for no save.
    if (!position) return false;
    settings.konum = position;
    return true;
}

}  // namespace

CandidateFields candidate_fields(std::string_view mode) {
    CandidateFields candidates;
    const ModeSpec* spec = find_mode(mode);
    if (spec == nullptr) return candidates;
    for (const FieldSpec& field : spec->fields) {
        if (field.kind != FieldKind::Text) continue;
        // The pointers point into the spec's own field list.
        candidates.fields[candidates.count++] = &field;
        // Stops when the two slots are full; later Text fields are never candidates.
        if (candidates.count == candidates.fields.size()) break;
    }
    return candidates;
}

std::string widget_copy_text(std::string_view mode, const CalcResult& result,
                             const ResultUnits& units, const DisplayFormat& display) {
    return result_text(mode_title(mode), result, units, display, EmptySummary::Dropped);
}

RequestOutcome carry_out_requests(AppState& app, const WidgetFrame& frame,
                                  const WindowReading& window) {
    RequestOutcome outcome;
    bool save = frame.save_due;
    type_keys(app, frame);
    // Each call stands before the ||, so every step runs even once save is already true.
    save = change_mode(app, frame) || save;
    save = copy_and_save(app, frame, outcome) || save;
    save = restore(app, frame) || save;
    save = clear(app, frame) || save;
    save = store_size(app, frame, window) || save;
    save = store_position(app, frame, window) || save;
    outcome.save = save;
    return outcome;
}

}  // namespace kx::widget
