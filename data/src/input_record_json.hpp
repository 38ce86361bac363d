// JSON form of an InputState: an object of the thirteen slot names, each a string. The field
// errors are never written nor read.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "kx/data/records.hpp"

namespace kx {

// Object with all thirteen slots as strings (an empty slot as ""). Cannot fail.
nlohmann::json input_state_to_json(const InputState& state);

// Strict reader; takes the value over. Accepts an object holding all thirteen slot names (exact,
// case-sensitive) as strings, other members ignored, or an array of exactly thirteen strings in
// slot order. Anything else, a missing slot or a slot of another JSON type gives nothing.
// The result has no field errors.
std::optional<InputState> deserialize_input_state(nlohmann::json&& value);

// The same reading on a copy; the caller's value is left unchanged.
std::optional<InputState> input_state_from_json(const nlohmann::json& value);

// Independent copies (plain value copies; kept as named operations for the screens).
InputState clone_input_state(const InputState& state);
std::vector<FieldError> clone_field_errors(const std::vector<FieldError>& errors);

}  // namespace kx
