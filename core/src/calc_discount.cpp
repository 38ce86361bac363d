/*
 * Applies a chain of percentage discounts to a price and turns the outcome into a calculator
 * result. apply_discount_chain does the arithmetic and records each step, and
 * append_discount_step_lines turns those steps into detail lines; the price tag calculator calls
 * the same pair. compute_discount takes its rates from ekler, or falls back to the single rate in
 * ikinci. It then adds the effective discount and any warning about rejected rate texts.
 */
#include <algorithm>
#include "calc_discount.hpp"
#include "calc_support.hpp"
#include "checked_dec.hpp"
#include <kx/core/number_text.hpp>
#include <string>

namespace kx {

std::optional<DiscountChain> apply_discount_chain(const Dec128& price,
                                                  std::span<const Dec128> rates) {
    // Checking every rate up front means no partial chain is built when a later rate is out of
    // range.
    if (!std::ranges::all_of(rates, is_percent_in_range)) return std::nullopt;
    DiscountChain chain;
    chain.steps.reserve(rates.size());
    // Each rate works on the unrounded price the previous one left; only what is shown is
    // rounded.
    CheckedDec running = price;
    for (const Dec128& rate : rates) {
        // For price 200 with rates 10 and 20, the running price goes 200 − 20 = 180, then 180 − 36
        // = 144. The steps show 180,00 and 144,00, and the saving is 56,00.
        running = running - running * rate / 100;
        if (!running.ok()) return std::nullopt;
        chain.steps.push_back(DiscountStep{rate, round_places(running.value(), 2)});
    }
    const CheckedDec final_price = round2(running);
    const CheckedDec saving = round2(price - final_price);
    if (!all_ok(final_price, saving)) return std::nullopt;
    chain.final_price = final_price.value();
    chain.saving = saving.value();
    return chain;
}

void append_discount_step_lines(const std::vector<DiscountStep>& steps,
                                std::vector<DetailLine>& details) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        details.push_back(make_detail_line(
            "Adım " + std::to_string(i + 1) + " (" + percent_text(steps[i].rate) + ")",
            steps[i].price_after));
    }
}

std::optional<CalcResult> compute_discount(const CalcRequest& request) {
    const auto price = try_parse_tr_number(request.birinci);
    if (!price) return std::nullopt;
    RateList list = parse_rate_list(request.ekler);
    // ikinci is used only when no text in ekler produced a rate. Rejected texts still reach the
    // warning line below.
    if (list.rates.empty()) {
        const auto single_rate = try_parse_tr_number(request.ikinci);
        if (!single_rate) return std::nullopt;
        list.rates.push_back(*single_rate);
    }
    const auto chain = apply_discount_chain(*price, list.rates);
    if (!chain) return std::nullopt;
    CheckedDec effective = 0;
    // The effective discount is the saving as a share of the original price: 56 / 200 × 100 = 28.
    // A zero price leaves it at 0 instead of dividing by zero.
    if (!price->is_zero()) effective = round4(CheckedDec(chain->saving) / *price * 100);
    if (!effective.ok()) return std::nullopt;

    std::vector<DetailLine> details;
    details.reserve(5 + chain->steps.size());
    details.push_back(make_detail_line("Son Fiyat", chain->final_price));
    details.push_back(make_detail_line("Orijinal", *price));
    details.push_back(make_detail_line("Tasarruf", chain->saving));
    details.push_back(make_plain_detail_line("Etkin İndirim", effective.value()));
    append_discount_step_lines(chain->steps, details);
    if (auto warning = make_discount_warning(list.rejected)) details.push_back(*warning);

    std::string summary = "İndirimler: ";
    for (std::size_t i = 0; i < chain->steps.size(); ++i) {
        if (i > 0) summary += " → ";
        summary += percent_text(chain->steps[i].rate);
    }
    summary += " • Son fiyat " + format_tr_number(chain->final_price, 2);
    return build_calc_result(chain->final_price, chain->saving, std::move(details),
                             std::move(summary));
}

}  // namespace kx
