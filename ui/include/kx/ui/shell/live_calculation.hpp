// The live result of a mode: what its inputs give as they stand, for the main window's current
// mode and for the widget's.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "kx/core/calc_types.hpp"
#include "kx/data/records.hpp"

namespace kx {

struct AppState;

// What the inputs of a mode give: the errors of their integer fields, and the engine's result,
// none while an error stands or when the engine gives none. The inputs are not changed.
struct LiveCalculation {
    std::vector<FieldError> errors;
    std::optional<CalcResult> result;
};
LiveCalculation calculate(std::string_view mode, const InputState& input);

// The result of the current mode from its inputs as they stand now, kept in app.result: gets or
// creates the mode's InputState, fills its choice defaults and replaces its field errors. Every
// action that reads the result asks here at the moment it runs, so keys the page took earlier in
// the same frame count. When the mode and its inputs are those the result was computed from,
// the result is kept as it is (the engine is pure, and a long batch costs milliseconds), so
// asking several times a frame computes at most once per change.
const std::optional<CalcResult>& update_live_result(AppState& app);

}  // namespace kx
