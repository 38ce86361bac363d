/*
 * Three interest calculators that share the amount-and-rate reader but differ in how the term is
 * read and in the formula. They cover an equal-instalment loan, late-payment interest on a 30-day
 * month, and compound interest over a number of years. read_extra_or_field lets a term come first
 * from a parsed ekler entry and then from an integer field. Each calculator computes with
 * CheckedDec, checks its results together with all_ok, and builds the result from its detail lines
 * and summary.
 */
#include "calc_loan.hpp"

#include "calc_support.hpp"
#include "checked_dec.hpp"
#include <kx/core/number_text.hpp>
#include "pow_decimal.hpp"
#include <string>
#include <vector>

namespace kx {

namespace {

// This bound on ay caps the power in the instalment formula at 360.
constexpr std::int32_t max_loan_months = 360;
constexpr std::int64_t days_per_month = 30;
constexpr std::int64_t default_periods_per_year = 12;

// The element of `ekler` at index when it exists and parses, else the integer field when it
// is above 0, else nothing.
std::optional<Dec128> read_extra_or_field(const CalcRequest& request, std::size_t index,
                                          std::int32_t field) {
    if (index < request.ekler.size()) {
        // An entry that exists but does not parse falls through to the field instead of failing.
        if (auto value = try_parse_tr_number(request.ekler[index])) return value;
    }
    // A field of 0 or below counts as unset.
    if (field > 0) return Dec128::from_int(field);
    return std::nullopt;
}

}  // namespace

std::optional<CalcResult> compute_kredi(const CalcRequest& request) {
    const auto input = read_amount_and_rate(request, RateOrder::OranFirst);
    if (!input) return std::nullopt;
    const Dec128& principal = input->amount;
    const Dec128& rate = input->rate;
    const std::int32_t months = request.ay;
    if (months < 1 || months > max_loan_months) return std::nullopt;
    const CheckedDec i = CheckedDec(rate) / 100;
    if (!i.ok() || i.value() < Dec128{}) return std::nullopt;

    // This is the zero-rate instalment: 1200 over 12 months gives 100,00. A nonzero rate replaces
    // it just below.
    CheckedDec instalment = round2(CheckedDec(principal) / months);
    if (!i.value().is_zero()) {
        const CheckedDec one_plus_i = i + 1;
        if (!one_plus_i.ok()) return std::nullopt;
        // The annuity formula is P·i·(1+i)^n / ((1+i)^n − 1). For 1000 at 1% over 12 months,
        // growth is about 1,126825, giving an instalment of 88,85.
        const CheckedDec growth = pow_decimal(one_plus_i.value(), Dec128::from_int(months));
        const CheckedDec denominator = growth - 1;
        // A power that comes out exactly 1 would divide by zero. A failed subtraction is left to
        // the all_ok check below.
        if (denominator.ok() && denominator.value().is_zero()) return std::nullopt;
        instalment = round2(CheckedDec(principal) * i * growth / denominator);
    }
    const CheckedDec total = round2(instalment * months);
    const CheckedDec interest = round2(total - principal);
    if (!all_ok(instalment, total, interest)) return std::nullopt;

    std::vector<DetailLine> details{
        make_detail_line("Aylık taksit", instalment.value()),
        make_detail_line("Toplam ödeme", total.value()),
        make_detail_line("Toplam faiz", interest.value()),
        make_detail_line("Anapara", principal),
    };
    std::string summary = "Kredi — " + std::to_string(months) + " ay, aylık %" +
                          format_plain_number(rate) + " • Taksit " +
                          format_tr_number(instalment.value(), 2);
    return build_calc_result(instalment.value(), total.value(), std::move(details),
                             std::move(summary));
}

std::optional<CalcResult> compute_gecikme(const CalcRequest& request) {
    const auto input = read_amount_and_rate(request, RateOrder::IkinciFirst);
    if (!input) return std::nullopt;
    const Dec128& principal = input->amount;
    const Dec128& rate = input->rate;
    const Dec128 days =
        read_extra_or_field(request, 0, request.gun).value_or(Dec128::from_int(days_per_month));
    if (days < Dec128{}) return std::nullopt;

    // The monthly rate is prorated by days over 30: 10000 at 3% for 15 days gives 10000 × 3 / 100
    // × 15 / 30 = 150,00.
    const CheckedDec interest = round2(CheckedDec(principal) * rate / 100 * days / days_per_month);
    const CheckedDec total = round2(interest + principal);
    if (!all_ok(interest, total)) return std::nullopt;

    std::vector<DetailLine> details{
        make_detail_line("Gecikme Faizi", interest.value()),
        make_detail_line("Anapara", principal),
        make_detail_line("Toplam (anapara + faiz)", total.value()),
    };
    std::string summary = "Gecikme — %" + format_plain_number(rate) + " aylık, " +
                          format_plain_number(days) + " gün • Faiz " +
                          format_tr_number(interest.value(), 2) + " • Toplam " +
                          format_tr_number(total.value(), 2);
    return build_calc_result(interest.value(), total.value(), std::move(details),
                             std::move(summary));
}

std::optional<CalcResult> compute_compound(const CalcRequest& request) {
    const auto input = read_amount_and_rate(request, RateOrder::IkinciFirst);
    if (!input) return std::nullopt;
    const Dec128& principal = input->amount;
    const Dec128& rate = input->rate;
    // Years have no default: with no parsable ekler[0] and yil 0 there is no result, whereas
    // periods fall back to 12.
    const auto years = read_extra_or_field(request, 0, request.yil);
    if (!years || *years <= Dec128{}) return std::nullopt;
    const Dec128 periods = read_extra_or_field(request, 1, request.ay)
                               .value_or(Dec128::from_int(default_periods_per_year));
    if (periods <= Dec128{}) return std::nullopt;

    // This is the per-period growth factor: 12% a year compounded 12 times gives 1,01, raised to
    // 12 × years. For one year, 1000 grows to 1126,83.
    const CheckedDec base = CheckedDec(rate) / 100 / periods + 1;
    const CheckedDec exponent = CheckedDec(periods) * *years;
    if (!all_ok(base, exponent)) return std::nullopt;
    const CheckedDec growth = pow_decimal(base.value(), exponent.value());
    const CheckedDec maturity = round2(CheckedDec(principal) * growth);
    const CheckedDec interest = round2(maturity - principal);
    // The growth over the whole term, not a yearly rate.
    const CheckedDec effective =
        principal.is_zero() ? CheckedDec(0) : round4((maturity / principal - 1) * 100);
    if (!all_ok(maturity, interest, effective)) return std::nullopt;

    std::vector<DetailLine> details{
        make_detail_line("Vade Sonu", maturity.value()),
        make_detail_line("Ana Para", principal),
        make_detail_line("Faiz", interest.value()),
        make_plain_detail_line("Efektif Oran", effective.value()),
    };
    std::string summary = "Vade Sonu — " + format_plain_number(*years) + " yıl, yılda " +
                          format_plain_number(periods) + " bileşik • Faiz " +
                          format_tr_number(interest.value(), 2);
    return build_calc_result(maturity.value(), interest.value(), std::move(details),
                             std::move(summary));
}

}  // namespace kx
