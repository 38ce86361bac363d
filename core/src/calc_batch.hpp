// One tax computation over many lines (mode "batch").
#pragma once

#include <kx/core/calc_types.hpp>
#include <optional>

namespace kx {

// Applies the sub-mode in `kod` (trimmed, ASCII lower-cased, "kdv" when empty) to every line:
// "stopaj" deducts the tax, "tevkifat" adds the VAT less its withheld part of `tevkifat_pay`
// tenths, any other word adds the VAT.
// - Lines: the elements of `ekler`, or when it is empty the text of `birinci` split at CR LF,
//   LF and a lone CR alike.
// - A trimmed line is "amount", "amount;rate" or "amount|rate" (the first ';' splits; '|' only
//   when there is no ';'). A missing or unreadable rate takes the default rate in `oran`.
//   Lines that are empty, whose amount does not parse, that have no usable rate, or whose rate
//   lies outside 0..100 are skipped silently.
// - Nothing when no line is computed, when "tevkifat" has a share outside 1..10, or on
//   overflow anywhere.
// - ana: the rounded sum of the results; alt: the rounded sum of the taxes (the withheld parts
//   for "tevkifat"). The sums add the per-line values; the amounts enter them unrounded.
// - details: one "{line} → {result}" line per computed line, then "Geçerli satır" (a count),
//   "Toplam matrah", "Toplam vergi", "Toplam sonuç";
//   summary "Toplu hesap ({sub}) — {count} geçerli satır • Toplam {result sum}".
std::optional<CalcResult> compute_batch(const CalcRequest& request);

}  // namespace kx
