#include "kx/ui/shell/live_calculation.hpp"

#include "kx/core/compute_mode.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/shell/calc_request.hpp"
#include "kx/ui/shell/input_map.hpp"

namespace kx {

void update_live_result(AppState& app) {
    InputState& input = insert_default_input(app.persisted.inputs, app.current_mode);
    fill_input_defaults(input, app.current_mode);
    input.field_errors = check_int_fields(input);
    if (app.result_input && app.result_mode == app.current_mode && *app.result_input == input) {
        return;
    }
    const CalcRequest request = build_calc_request(app.current_mode, input);
    app.result.reset();
    if (input.field_errors.empty()) app.result = compute_mode(app.current_mode, request);
    app.result_mode = app.current_mode;
    app.result_input = input;
}

}  // namespace kx
