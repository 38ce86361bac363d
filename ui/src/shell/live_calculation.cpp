#include "kx/ui/shell/live_calculation.hpp"

#include "kx/core/compute_mode.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/shell/calc_request.hpp"
#include "kx/ui/shell/input_map.hpp"

namespace kx {

LiveCalculation calculate(std::string_view mode, const InputState& input) {
    LiveCalculation calculation;
    calculation.errors = check_int_fields(input);
    if (calculation.errors.empty()) {
        calculation.result = compute_mode(mode, build_calc_request(mode, input));
    }
    return calculation;
}

const std::optional<CalcResult>& update_live_result(AppState& app) {
    InputState& input = insert_default_input(app.persisted.inputs, app.current_mode);
    fill_input_defaults(input, app.current_mode);
    // The field errors follow from the slots, so inputs equal to those of the kept result, errors
    // included, hold the right errors already.
    if (app.result_input && app.result_mode == app.current_mode && *app.result_input == input) {
        return app.result;
    }
    LiveCalculation calculation = calculate(app.current_mode, input);
    input.field_errors = std::move(calculation.errors);
    app.result = std::move(calculation.result);
    app.result_mode = app.current_mode;
    app.result_input = input;
    return app.result;
}

}  // namespace kx
