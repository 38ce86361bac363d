// The units a result's values are shown in, from the mode table and the inputs the result was
// computed from (a currency conversion's direction and currency).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kx/core/calc_types.hpp"
#include "kx/data/records.hpp"
#include "kx/ui/shell/amount_format.hpp"

namespace kx {

struct ResultUnits {
    ShownUnit ana;
    ShownUnit alt;
    // The detail lines of a unit of their own, by label; the others show as their label tells.
    std::vector<std::pair<std::string_view, ShownUnit>> details;
};

// The units of a result of the mode computed from the inputs. A foreign currency is named as the
// conversion names it (its code, "DÖVİZ" without one). A mode the table does not know shows
// every value in the user's currency.
ResultUnits result_units(std::string_view mode, const InputState& inputs);

// A detail line's value: in its unit when the mode names the line (format_in_unit), else as
// format_detail_value shows it by its label.
std::string format_detail_in_unit(const DetailLine& line, const ResultUnits& units,
                                  const DisplayFormat& format);

}  // namespace kx
