// The depreciation table (mode "amortisman").
#pragma once

#include <kx/core/calc_types.hpp>
#include <optional>

namespace kx {

// Year-by-year depreciation of the cost in `birinci`, straight-line or, when the trimmed `kod`
// is "azalan" (ASCII case ignored), declining balance at twice the rate.
// - Rate: `oran`, else `ikinci`, else 100 / life; life: `yil` when 1 or more, else 5, at most 50.
// - Nothing when the cost does not parse or the rate lies outside 0..100.
// - ana: the first year's amount (0 without a row); alt: the total written off.
// - details: "Yıllık ayrılan", "Toplam ayrılan", "Maliyet", then one "Yıl n (kalan k)" row a year.
// Each row is rounded to 2 places; the row that writes the asset off (its kalan shows 0,00)
// takes what is left of the rounded cost, so that the rows add up to the cost exactly.
std::optional<CalcResult> compute_amortisman(const CalcRequest& request);

}  // namespace kx
