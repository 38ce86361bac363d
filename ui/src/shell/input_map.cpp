/*
 * Keeps the per-mode input map in the persisted state. Each mode id owns one InputState, which is
 * created empty on first use and filled with choice defaults whenever it is fetched as the current
 * input.
 */
#include "kx/ui/shell/input_map.hpp"

#include "kx/text.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/shell/calc_request.hpp"
#include "kx/ui/shell/mode_table.hpp"

namespace kx {

InputState& insert_default_input(std::map<std::string, InputState>& inputs,
                                 std::string_view mode_id) {
    // try_emplace leaves an existing entry untouched, so stored input is never reset here.
    return inputs.try_emplace(std::string(mode_id)).first->second;
}

InputState& get_current_input(AppState& app) {
    InputState& input = insert_default_input(app.persisted.inputs, app.current_mode);
    fill_input_defaults(input, app.current_mode);
    return input;
}

bool has_any_input(const AppState& app) {
    const ModeSpec* mode = find_mode(app.current_mode);
    if (!mode) return false;
    const auto found = app.persisted.inputs.find(app.current_mode);
    if (found == app.persisted.inputs.end()) return false;
    for (const FieldSpec& field : mode->fields) {
        // Choice fields are skipped because their filled-in defaults would otherwise count as
        // input the user typed.
        if (field.kind != FieldKind::Text && field.kind != FieldKind::MultiLine) continue;
        if (!trim_white_space(slot_text(found->second, field.slot)).empty()) return true;
    }
    return false;
}

}  // namespace kx
