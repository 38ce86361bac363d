// Simple interest by days.
#pragma once

#include <kx/core/calc_types.hpp>
#include <optional>

namespace kx {

// birinci: principal; yearly rate from oran, else ikinci (any sign); gun: days (1..3650), a
// year of 365 days. Main value the interest; second principal plus interest.
std::optional<CalcResult> compute_basitfaiz(const CalcRequest& request);

}  // namespace kx
