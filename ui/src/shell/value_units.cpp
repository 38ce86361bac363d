/*
 * Works out how each value of a mode's result is labelled: as a plain amount, as a percentage, or
 * with a currency code. result_units looks up the mode's spec. Only when some unit names a side of
 * a currency conversion does it build the calculation request, to learn the direction and the
 * currency label. shown then maps each ValueUnit to a ShownUnit. format_detail_in_unit finds a
 * detail line's unit by its label and falls back to format_detail_value when the label is not
 * listed.
 */
#include "kx/ui/shell/value_units.hpp"

#include <algorithm>
#include <optional>

#include "kx/core/currency_conversion.hpp"
#include "kx/ui/shell/calc_request.hpp"
#include "kx/ui/shell/mode_table.hpp"

namespace kx {
namespace {

bool names_the_currency(ValueUnit unit) {
    return unit == ValueUnit::Converted || unit == ValueUnit::Converting;
}

// The two sides of a currency conversion, as the engine reads them from the request the inputs
// make.
struct Conversion {
    bool from_lira = false;
    std::string currency;
};

ShownUnit shown(ValueUnit unit, const std::optional<Conversion>& conversion) {
    // The code-labelled unit is built up front; without a conversion its code is empty.
    const ShownUnit foreign{ShownUnit::Kind::Code, conversion ? conversion->currency : ""};
    switch (unit) {
        case ValueUnit::Amount:
            break;
        case ValueUnit::Percent:
            return {ShownUnit::Kind::Percent, {}};
        case ValueUnit::Converted:
            // Converted carries the code only when converting from lira, and Converting only when
            // converting to it. The other side falls through to the default unit, as Amount does.
            if (conversion && conversion->from_lira) return foreign;
            break;
        case ValueUnit::Converting:
            if (conversion && !conversion->from_lira) return foreign;
            break;
    }
    return {};
}

}  // namespace

ResultUnits result_units(std::string_view mode, const InputState& inputs) {
    const ModeSpec* spec = find_mode(mode);
    // An unknown mode gets default units for every value and no detail units.
    if (spec == nullptr) return {};
    // Only a conversion reads its request: a long batch's lines are not split again per frame.
    std::optional<Conversion> conversion;
    // The detail units are checked by their unit field, so one detail naming the currency is
    // enough to read the request.
    const bool converts =
        names_the_currency(spec->ana_unit) || names_the_currency(spec->alt_unit) ||
        std::ranges::any_of(spec->detail_units, names_the_currency, &DetailUnit::unit);
    if (converts) {
        const CalcRequest request = build_calc_request(mode, inputs);
        conversion = Conversion{converts_from_lira(request), currency_label(request)};
    }
    ResultUnits units{shown(spec->ana_unit, conversion), shown(spec->alt_unit, conversion), {}};
    for (const DetailUnit& detail : spec->detail_units) {
        units.details.emplace_back(detail.label, shown(detail.unit, conversion));
    }
    return units;
}

std::string format_detail_in_unit(const DetailLine& line, const ResultUnits& units,
                                  const DisplayFormat& format) {
    // The first detail unit whose label matches wins, so any later one with the same label is
    // never used.
    const auto named = std::ranges::find(units.details, std::string_view(line.label),
                                         &std::pair<std::string_view, ShownUnit>::first);
    if (named != units.details.end()) return format_in_unit(line.value, named->second, format);
    return format_detail_value(line.label, line.value, format);
}

}  // namespace kx
