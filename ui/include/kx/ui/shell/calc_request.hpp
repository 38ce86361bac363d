// Between a mode's stored inputs and the engine: the default choices, the integer checks and
// the per-mode rules that turn an InputState into a CalcRequest. Called in this order every
// frame, for the main window's mode and again for the widget's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kx/core/calc_types.hpp"
#include "kx/data/records.hpp"

namespace kx {

// Fills every empty choice slot of the mode (length 0; spaces count as text) with its first
// choice, then an empty tevkifat_pay with "1", also for an id the table does not know.
void fill_input_defaults(InputState& input, std::string_view mode_id);

// "{label}: geçerli bir tam sayı girin" for each of the four integer slots (INT_FIELD_CHECKS
// order) whose trimmed text is neither empty nor a signed 32-bit integer; at most four errors.
std::vector<FieldError> check_int_fields(const InputState& input);

// The request of the mode: copies of the slots (untrimmed), the integers by parse_int_or_zero,
// then the one rule keyed by the exact mode id (see the .cpp). The input is not changed.
CalcRequest build_calc_request(std::string_view mode_id, const InputState& input);

// The items of a discount list: cut at every '|' and ';', each trimmed, empty ones dropped.
// Commas do not separate, so "12,5" stays one item.
std::vector<std::string> split_list_items(std::string_view text);

// The trimmed text as a signed 32-bit integer: an optional single '+' or '-', then ASCII digits
// only. Anything else, a sign alone, or a value out of range gives 0.
std::int32_t parse_int_or_zero(std::string_view text) noexcept;

}  // namespace kx
