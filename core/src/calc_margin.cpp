/*
 * Works out a sale price from a cost, either by a target margin on the price or by a markup on the
 * cost. Both calculators read the cost and rate the same way and compute with CheckedDec. They
 * express the profit as a share of the price through share_of_price and build four detail lines
 * with price_lines. A rate outside the accepted range returns fallback_result instead of nothing.
 */
#include "calc_margin.hpp"
#include "calc_support.hpp"
#include "checked_dec.hpp"
#include <kx/core/number_text.hpp>
#include <string>

namespace kx {

namespace {

// profit as a percentage of price to 4 places; 0 for a zero price.
CheckedDec share_of_price(const CheckedDec& profit, const CheckedDec& price) {
    // The check comes before the division, so a zero price, such as one from a zero cost, gives 0.
    if (price.ok() && price.value().is_zero()) return 0;
    return round4(profit / price * 100);
}

// The four lines both calculators show; the last one names the ratio.
std::vector<DetailLine> price_lines(const Dec128& price, const Dec128& cost, const Dec128& profit,
                                    std::string_view ratio_label, const Dec128& ratio) {
    return detail_lines(make_detail_line("Satış Fiyatı", price), make_detail_line("Maliyet", cost),
                        make_detail_line("Kâr", profit),
                        make_plain_detail_line(ratio_label, ratio));
}

// The fallback results carry three lines only: no ratio is meaningful for them.
CalcResult fallback_result(const Dec128& price, const Dec128& cost, std::string summary) {
    const Dec128 zero;
    return build_calc_result(
        price, zero,
        detail_lines(make_detail_line("Satış Fiyatı", price), make_detail_line("Maliyet", cost),
                     make_detail_line("Kâr", zero)),
        std::move(summary));
}

}  // namespace

std::optional<CalcResult> compute_margin(const CalcRequest& request) {
    const auto input = read_amount_and_rate(request, RateOrder::IkinciFirst);
    if (!input) return std::nullopt;
    const Dec128& cost = input->amount;
    const Dec128& m = input->rate;
    // At 100 the price formula would divide by zero, and above 100 the price would turn negative,
    // so both cases fall back.
    if (m < Dec128() || m >= Dec128::from_int(100)) {
        return fallback_result(Dec128(), cost, "Geçersiz hedef marj");
    }
    // Cost 80 at a 20% margin gives 80 / 0,8 = 100,00, a profit of 20,00 and a real margin of 20 /
    // 100 × 100 = 20.
    const CheckedDec price = round2(CheckedDec(cost) / (1 - CheckedDec(m) / 100));
    const CheckedDec profit = round2(price - cost);
    // The real margin is recomputed from rounded values, so it can differ slightly from the
    // target.
    const CheckedDec real = share_of_price(profit, price);
    if (!all_ok(price, profit, real)) return std::nullopt;
    return build_calc_result(
        price.value(), profit.value(),
        price_lines(price.value(), cost, profit.value(), "Gerçek Marj", real.value()),
        "Satış Fiyatı — Marj: " + format_plain_number(real.value()) + "%");
}

std::optional<CalcResult> compute_markup(const CalcRequest& request) {
    const auto input = read_amount_and_rate(request, RateOrder::IkinciFirst);
    if (!input) return std::nullopt;
    const Dec128& cost = input->amount;
    const Dec128& k = input->rate;
    if (k < Dec128()) {
        // The price line shows the cost rounded to 2 places, while the cost line shows it as
        // entered.
        return fallback_result(round_places(cost, 2), cost, "Negatif kâr oranı");
    }
    // Cost 80 at a 25% markup gives a profit of 20,00, a price of 100,00 and a margin equivalent
    // of 20 / 100 × 100 = 20.
    const CheckedDec profit = round2(CheckedDec(cost) * k / 100);
    const CheckedDec price = round2(cost + profit);
    const CheckedDec equivalent = share_of_price(profit, price);
    if (!all_ok(profit, price, equivalent)) return std::nullopt;
    return build_calc_result(
        price.value(), profit.value(),
        price_lines(price.value(), cost, profit.value(), "Marj Karşılığı", equivalent.value()),
        "Satış Fiyatı — Kâr Oranı: " + format_plain_number(k) + "%");
}

}  // namespace kx
