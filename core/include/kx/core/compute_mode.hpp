// The one entry of the calculation engine.
#pragma once

#include <kx/core/calc_types.hpp>
#include <optional>
#include <string_view>

namespace kx {

// Every calculator has this shape: the request in, a result or nothing out. Nothing stands for
// an unreadable required field, a value out of range or a decimal overflow; no text explains it.
using Calculator = std::optional<CalcResult> (*)(const CalcRequest&);

// Runs the calculator of the mode. The id is trimmed of white space and its ASCII letters are
// lower-cased ("KDV ", "kdvCompare" reach "kdv", "kdvcompare"); an id that names no calculator
// gives nothing.
std::optional<CalcResult> compute_mode(std::string_view mode_id, const CalcRequest& request);

}  // namespace kx
