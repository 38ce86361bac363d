// Currency conversion calculator.
#pragma once

#include <kx/core/calc_types.hpp>
#include <optional>

namespace kx {

// birinci: amount; ikinci, else oran: exchange rate (> 0); kod: currency code. The direction
// word is the first text of ekler, or kod when ekler is empty: "fromtl"/"tlden" (any ASCII
// case) converts lira into the currency, anything else the currency into lira. Main value the
// converted amount; second the rate unrounded.
std::optional<CalcResult> compute_doviz(const CalcRequest& request);

}  // namespace kx
