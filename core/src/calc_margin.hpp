// Sale price from a cost: by a target margin on the price, or by a markup on the cost.
#pragma once

#include <kx/core/calc_types.hpp>
#include <optional>

namespace kx {

// birinci: cost; ikinci, else oran: target margin in percent. A margin below 0 or of 100 or
// more gives a zero result with the summary "Geçersiz hedef marj". Main value the sale price;
// second the profit.
std::optional<CalcResult> compute_margin(const CalcRequest& request);

// birinci: cost; ikinci, else oran: markup in percent. A negative markup gives the cost as the
// price, no profit and the summary "Negatif kâr oranı". Main value the sale price; second the
// profit.
std::optional<CalcResult> compute_markup(const CalcRequest& request);

}  // namespace kx
