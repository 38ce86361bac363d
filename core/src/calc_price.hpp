// Price tag calculator: chained discounts on a tag price, then VAT.
#pragma once

#include <kx/core/calc_types.hpp>
#include <optional>

namespace kx {

// birinci: tag price; VAT rate from oran, else ikinci (0..100); ekler: discount rates, each
// 0..100 (unreadable ones are skipped and named in a warning line). The tag includes VAT when
// ikinci or kod is a flag word. Main value what is paid (tag with VAT: the discounted price
// without VAT; without VAT: discounted price plus VAT); second the VAT.
std::optional<CalcResult> compute_fiyat(const CalcRequest& request);

}  // namespace kx
