// How the currency conversion reads its request, for whatever shows its values in their own
// currencies.
#pragma once

#include <kx/core/calc_types.hpp>
#include <string>

namespace kx {

// True when the request converts lira into the currency: its direction word (the first text of
// ekler, or kod when ekler is empty), trimmed of white space, is "fromtl" or "tlden" in any ASCII
// letter case. Anything else converts the currency into lira.
bool converts_from_lira(const CalcRequest& request);

// The currency the request names: kod trimmed of white space, "DÖVİZ" when that leaves nothing.
std::string currency_label(const CalcRequest& request);

}  // namespace kx
