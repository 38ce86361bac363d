/*
 * Computes simple interest on a principal at a yearly rate over a number of days, plus the total
 * due, and formats them as a result.
 */
#include "calc_simple_interest.hpp"
#include "calc_support.hpp"
#include "checked_dec.hpp"
#include <kx/core/number_text.hpp>
#include <string>

namespace kx {

std::optional<CalcResult> compute_basitfaiz(const CalcRequest& request) {
    const auto input = read_amount_and_rate(request, RateOrder::OranFirst);
    const std::int32_t days = request.gun;
    // The days must lie in 1..3650. A gun of 0 or below, or an amount or rate that does not read,
    // gives no result.
    if (!input || days < 1 || days > 3650) return std::nullopt;
    const Dec128& principal = input->amount;
    const Dec128& r = input->rate;

    // Left to right with a single rounding at the end, on a year of 365 days.
    const CheckedDec interest = round2(CheckedDec(principal) * r / 100 * days / 365);
    const CheckedDec total = round2(principal + interest);
    if (!all_ok(interest, total)) return std::nullopt;

    std::string summary = "Basit faiz — yıllık " + percent_text(r) + ", " + std::to_string(days) +
                          " gün • Faiz " + format_tr_number(interest.value(), 2);
    return build_calc_result(interest.value(), total.value(),
                             detail_lines(make_detail_line("Faiz tutarı", interest.value()),
                                          make_detail_line("Anapara", principal),
                                          make_detail_line("Toplam", total.value())),
                             std::move(summary));
}

}  // namespace kx
