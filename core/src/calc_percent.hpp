// Percentage calculator.
#pragma once

#include <kx/core/calc_types.hpp>
#include <optional>

namespace kx {

// birinci: the percentage p; ikinci, else oran: the value v. Main value p% of v to 4 places;
// second the change from p to v in percent of |p| (0 when p is 0).
std::optional<CalcResult> compute_percent(const CalcRequest& request);

}  // namespace kx
