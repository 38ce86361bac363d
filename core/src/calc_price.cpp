/*
 * Works out what a price tag comes to after chained discounts and VAT. compute_fiyat reads the tag
 * and the VAT rate and runs the discounts through apply_discount_chain. It then either takes VAT
 * out of the discounted price or adds it on top, depending on the flag read from ikinci or kod.
 */
#include "calc_discount.hpp"
#include "calc_price.hpp"
#include "calc_support.hpp"
#include "checked_dec.hpp"
#include <kx/core/number_text.hpp>
#include <string>

namespace kx {

std::optional<CalcResult> compute_fiyat(const CalcRequest& request) {
    const auto tag = try_parse_tr_number(request.birinci);
    if (!tag) return std::nullopt;
    const auto r = read_rate(request, RateOrder::OranFirst);
    if (!r || !is_percent_in_range(*r)) return std::nullopt;
    const bool vat_included = is_truthy_flag(request.ikinci) || is_truthy_flag(request.kod);
    const RateList discounts = parse_rate_list(request.ekler);
    // With no discount rates, the chain leaves the tag rounded to 2 places as the final price and
    // records no steps.
    const auto chain = apply_discount_chain(*tag, discounts.rates);
    if (!chain) return std::nullopt;
    const Dec128& f = chain->final_price;

    // o is the first line and the main value: the base without VAT when the tag includes it,
    // the amount to pay when VAT comes on top.
    CheckedDec o = 0;
    CheckedDec vat = 0;
    if (vat_included) {
        // Take a discounted price of 118 at 18%. With VAT included, the base is 118 / 1,18 =
        // 100,00 and the VAT is 18,00. With VAT on top, the VAT is 21,24 and the total is 139,24.
        o = round2(CheckedDec(f) / (1 + CheckedDec(*r) / 100));
        vat = round2(f - o);
    } else {
        vat = round2(CheckedDec(f) * *r / 100);
        o = round2(f + vat);
    }
    if (!all_ok(o, vat)) return std::nullopt;

    const std::string rate_text = percent_text(*r);
    std::vector<DetailLine> details;
    details.reserve(6 + chain->steps.size());
    details.push_back(make_detail_line(vat_included ? "Matrah" : "Toplam", o.value()));
    details.push_back(make_detail_line("Etiket", *tag));
    details.push_back(make_detail_line(vat_included ? "Ödenecek" : "Matrah", f));
    // The saving and step lines appear only when ekler produced at least one rate.
    if (!discounts.rates.empty()) {
        details.push_back(make_detail_line("Tasarruf", chain->saving));
        append_discount_step_lines(chain->steps, details);
    }
    details.push_back(make_detail_line(rate_text + " KDV", vat.value()));
    if (auto warning = make_discount_warning(discounts.rejected)) details.push_back(*warning);

    std::string summary = std::string("Fiyat — ") +
                          (vat_included ? "KDV dahil etiket" : "KDV hariç matrah") + " • " +
                          rate_text + " KDV • " + format_tr_number(o.value(), 2);
    return build_calc_result(o.value(), vat.value(), std::move(details), std::move(summary));
}

}  // namespace kx
