// The loan and interest calculators: loan instalment (mode "kredi"), late-payment interest
// ("gecikme") and compound interest ("compound").
#pragma once

#include <kx/core/calc_types.hpp>
#include <optional>

namespace kx {

// The equal monthly instalment of the principal in `birinci` at the monthly rate in `oran`
// (else `ikinci`) over `ay` months.
// - Nothing when the principal or both rate fields do not parse, `ay` lies outside 1..360,
//   the rate is negative, or on overflow. A zero rate divides the principal evenly.
// - ana: the instalment; alt: the total paid;
//   details: "Aylık taksit", "Toplam ödeme", "Toplam faiz", "Anapara";
//   summary "Kredi — {n} ay, aylık %{rate} • Taksit {instalment}".
std::optional<CalcResult> compute_kredi(const CalcRequest& request);

// Interest on the principal in `birinci` at the monthly rate in `ikinci` (else `oran`; any sign)
// for a number of days counted as 30 to the month: the first of `ekler` when it parses (a
// fraction or 0 allowed), else `gun` when above 0, else 30.
// - Nothing when the principal or both rate fields do not parse, the days are negative, or on
//   overflow.
// - ana: the interest; alt: principal + interest;
//   details: "Gecikme Faizi", "Anapara", "Toplam (anapara + faiz)";
//   summary "Gecikme — %{rate} aylık, {days} gün • Faiz {interest} • Toplam {total}".
std::optional<CalcResult> compute_gecikme(const CalcRequest& request);

// The value at maturity of the principal in `birinci` at the yearly rate in `ikinci` (else
// `oran`; any sign), compounded m times a year over the years. Years: the first of `ekler` when
// it parses, else `yil` when above 0; m: the second of `ekler` when it parses, else `ay` when
// above 0, else 12. Both may be fractions.
// - Nothing when the principal or both rate fields do not parse, the years are missing or not
//   above 0, m is not above 0, the power cannot be taken, or on overflow.
// - ana: the maturity value; alt: the interest;
//   details: "Vade Sonu", "Ana Para", "Faiz", "Efektif Oran" (growth over the whole term in
//   percent, 4 places, 0 for a zero principal);
//   summary "Vade Sonu — {years} yıl, yılda {m} bileşik • Faiz {interest}".
std::optional<CalcResult> compute_compound(const CalcRequest& request);

}  // namespace kx
