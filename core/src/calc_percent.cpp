/*
 * Computes p percent of a value v, the percent change from p to v, and the amount that p percent
 * was added to. All three figures are computed with CheckedDec and checked together before the
 * result is built.
 */
#include "calc_percent.hpp"
#include "calc_support.hpp"
#include "checked_dec.hpp"
#include <kx/core/number_text.hpp>
#include <string>

namespace kx {

std::optional<CalcResult> compute_percent(const CalcRequest& request) {
    const auto p = try_parse_tr_number(request.birinci);
    if (!p) return std::nullopt;
    const auto v = read_rate(request, RateOrder::IkinciFirst);
    if (!v) return std::nullopt;

    // With p 20 and v 120, the share is 120 × 20 / 100 = 24.
    const CheckedDec share = round4(CheckedDec(*v) * *p / 100);
    CheckedDec change = 0;
    // The change is measured against |p|: p 50 and v 75 give (75 − 50) / 50 × 100 = 50.
    if (!p->is_zero()) change = round2((CheckedDec(*v) - *p) / p->abs() * 100);
    // At 0% and -100% there is no base to go back to; the value stands for itself.
    CheckedDec back = round2(*v);
    if (!p->is_zero() && *p != Dec128::from_int(-100)) {
        // This reverses adding p percent: p 20 and v 120 give 120 / 1,2 = 100. At p −100 the
        // divisor would be zero.
        back = round2(CheckedDec(*v) / (1 + CheckedDec(*p) / 100));
    }
    if (!all_ok(share, change, back)) return std::nullopt;

    std::string summary = percent_text(*p) + " × " + format_tr_number(*v, 2) + " = " +
                          format_tr_number(share.value(), 2);
    return build_calc_result(share.value(), change.value(),
                             detail_lines(make_detail_line("Sonuç", share.value()),
                                          make_detail_line("Değişim %", change.value()),
                                          make_detail_line("Ters Hesap", back.value())),
                             std::move(summary));
}

}  // namespace kx
