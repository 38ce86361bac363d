// The monthly VAT settlement (mode "donem").
#pragma once

#include <kx/core/calc_types.hpp>
#include <optional>

namespace kx {

// Output VAT on the sales in `birinci` less input VAT on the purchases in `ikinci` (0 when it
// does not parse) less the carry-over of the previous period (the first of `ekler` when it
// parses, else `kod`, else 0), at the VAT rate in `oran`. Each VAT amount is rounded to 2
// places before the subtraction.
// - Nothing when the sales or the rate do not parse, the rate lies outside 0..100, or on
//   overflow.
// - A net of 0 or more (a rounded -0.00 included) is "Ödenecek KDV", a negative net
//   "Devreden KDV"; ana: the magnitude of the net; alt: the carry-over as read.
// - details: that label, "Satış matrahı", "Hesaplanan KDV", "Alış matrahı", "İndirilecek KDV",
//   "Önceki devreden"; summary "Dönem — %{rate} • {label} • {amount}".
std::optional<CalcResult> compute_donem(const CalcRequest& request);

}  // namespace kx
