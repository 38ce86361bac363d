/*
 * Computes a per-mille tax on a base for both stamp duty and property tax. The two public
 * calculators call one helper and differ only in the tax name, which labels the first detail line
 * and opens the summary.
 */
#include "calc_permille.hpp"

#include "calc_support.hpp"
#include "checked_dec.hpp"
#include <kx/core/number_text.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

namespace {

std::optional<CalcResult> compute_permille_tax(const CalcRequest& request,
                                               std::string_view tax_name) {
    const auto base = try_parse_tr_number(request.birinci);
    if (!base) return std::nullopt;
    const auto rate = read_rate(request, RateOrder::OranFirst);
    if (!rate) return std::nullopt;
    // The rate is per mille: base 200000 at rate 9,48 gives 200000 × 9,48 / 1000 = 1896,00.
    const CheckedDec tax = round2(CheckedDec(*base) * *rate / 1000);
    if (!tax.ok()) return std::nullopt;

    std::vector<DetailLine> details{make_detail_line(tax_name, tax.value()),
                                    make_detail_line("Matrah", *base)};
    std::string summary{tax_name};
    summary += " — " + format_plain_number(*rate) + "‰ × " + format_tr_number(*base, 2) +
               " • Vergi " + format_tr_number(tax.value(), 2);
    // The second value is left empty, so the result carries the tax alone.
    return build_calc_result(tax.value(), std::nullopt, std::move(details), std::move(summary));
}

}  // namespace

std::optional<CalcResult> compute_damga(const CalcRequest& request) {
    return compute_permille_tax(request, "Damga vergisi");
}

std::optional<CalcResult> compute_emlak(const CalcRequest& request) {
    return compute_permille_tax(request, "Emlak vergisi");
}

}  // namespace kx
