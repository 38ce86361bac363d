// Income withholding calculators.
#pragma once

#include <kx/core/calc_types.hpp>
#include <optional>

namespace kx {

// birinci: the gross amount, or the net amount when kod is a flag word (net to gross); rate
// from oran, else ikinci (0..100; net to gross refuses 100). Main value the withheld amount;
// second the net (forward) or the gross (reverse).
std::optional<CalcResult> compute_stopaj(const CalcRequest& request);

// birinci: the net amount; rate from oran, else ikinci (0 <= rate < 100). Main value the
// gross amount; second the withheld amount.
std::optional<CalcResult> compute_netbrut(const CalcRequest& request);

}  // namespace kx
