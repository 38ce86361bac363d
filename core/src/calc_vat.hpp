// VAT calculators: VAT added to or extracted from an amount, the two views side by side, and
// VAT withholding in tenths.
#pragma once

#include <kx/core/calc_types.hpp>
#include <optional>

namespace kx {

// birinci: amount; rate from oran, else ikinci (0..100). Reverse (VAT inside the amount) when
// ikinci or kod is a flag word. Main value the VAT; second the total (forward) or the net
// (reverse).
std::optional<CalcResult> compute_kdv(const CalcRequest& request);

// birinci: amount; rate from oran, else ikinci (0..100). Main value the difference between the
// VAT added on top and the VAT inside; second the VAT-inclusive total.
std::optional<CalcResult> compute_kdvcompare(const CalcRequest& request);

// birinci: tax base; rate from oran, else ikinci (0..100); tevkifat_pay: withheld tenths
// (1..10); kod: optional operation code, shown as typed. Main value the withheld VAT; second
// what the seller is paid.
std::optional<CalcResult> compute_tevkifat(const CalcRequest& request);

}  // namespace kx
