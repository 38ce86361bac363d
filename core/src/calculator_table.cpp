/*
 * Maps mode keys to calculator functions. compute_mode normalises the requested key and scans the
 * table in order, calling the first entry that matches. Keys must therefore be stored already
 * normalised.
 */
#include "calc_batch.hpp"
#include "calc_currency.hpp"
#include "calc_depreciation.hpp"
#include "calc_discount.hpp"
#include "calc_loan.hpp"
#include "calc_margin.hpp"
#include "calc_percent.hpp"
#include "calc_permille.hpp"
#include "calc_price.hpp"
#include "calc_simple_interest.hpp"
#include "calc_vat.hpp"
#include "calc_vat_period.hpp"
#include "calc_withholding.hpp"
#include <kx/core/compute_mode.hpp>
#include <kx/text.hpp>
#include <string>

namespace kx {

namespace {

struct CalculatorEntry {
    // Keys must stay lower case. Lookup lower-cases the requested key, so an entry with a capital
    // letter could never match.
    std::string_view key;  // lower case
    Calculator calculator;
};

// One line per mode key.
constexpr CalculatorEntry calculator_table[] = {
    {"kdv", compute_kdv},
    {"kdvcompare", compute_kdvcompare},
    {"stopaj", compute_stopaj},
    {"netbrut", compute_netbrut},
    {"tevkifat", compute_tevkifat},
    {"fiyat", compute_fiyat},
    {"percent", compute_percent},
    {"doviz", compute_doviz},
    {"basitfaiz", compute_basitfaiz},
    {"amortisman", compute_amortisman},
    {"damga", compute_damga},
    {"emlak", compute_emlak},
    {"donem", compute_donem},
    {"batch", compute_batch},
    {"kredi", compute_kredi},
    {"gecikme", compute_gecikme},
    {"compound", compute_compound},
    {"margin", compute_margin},
    {"markup", compute_markup},
    {"discount", compute_discount},
};

}  // namespace

std::optional<CalcResult> compute_mode(std::string_view mode_id, const CalcRequest& request) {
    // Trimming and lower-casing make " KDV " find the "kdv" entry.
    const std::string key = to_lower_ascii(trim_white_space(mode_id));
    for (const CalculatorEntry& entry : calculator_table) {
        // The first match wins, so a duplicate key further down would never be reached.
        if (entry.key == key) return entry.calculator(request);
    }
    // An unknown mode gives the same empty result as a calculator refusing its input, so callers
    // cannot tell the two apart.
    return std::nullopt;
}

}  // namespace kx
