// The per-mille taxes: stamp duty (mode "damga") and property tax (mode "emlak").
#pragma once

#include <kx/core/calc_types.hpp>
#include <optional>

namespace kx {

// tax = R2(base × rate / 1000) with the base in `birinci` and the rate per mille in `oran`,
// else `ikinci`. Neither has a range: negative values compute like any other.
// - Nothing when the base or both rate fields do not parse, or on overflow.
// - ana: the tax; alt: empty; details: "Damga vergisi" (tax), "Matrah" (base);
//   summary "Damga vergisi — {rate}‰ × {base} • Vergi {tax}".
std::optional<CalcResult> compute_damga(const CalcRequest& request);

// The same computation as compute_damga, with "Emlak vergisi" in place of "Damga vergisi".
std::optional<CalcResult> compute_emlak(const CalcRequest& request);

}  // namespace kx
