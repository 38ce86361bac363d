/*
 * Computes VAT for an amount: added on top, extracted from inside, both side by side, and a
 * withholding share of the VAT in tenths. Each public entry first reads the amount and a 0..100
 * rate through read_amount_and_vat_rate. It then writes the formulas with CheckedDec, rounding
 * each intermediate to 2 places, and checks all_ok once before building the result with Turkish
 * detail lines and a summary. A failed parse, an out-of-range rate or an overflow gives nothing.
 */
#include "calc_support.hpp"
#include "calc_vat.hpp"
#include "checked_dec.hpp"
#include <kx/core/number_text.hpp>
#include <kx/text.hpp>
#include <string>

namespace kx {

namespace {

// The amount of birinci and a rate of 0..100 from oran (else ikinci); nothing otherwise.
std::optional<AmountAndRate> read_amount_and_vat_rate(const CalcRequest& request) {
    // OranFirst: oran is tried first, with ikinci as the fallback.
    auto input = read_amount_and_rate(request, RateOrder::OranFirst);
    // A rate of 0 is allowed. It gives a VAT of 0 forward, and a net equal to the amount in
    // reverse.
    if (!input || !is_percent_in_range(input->rate)) return std::nullopt;
    return input;
}

std::optional<CalcResult> add_vat(const Dec128& a, const Dec128& r) {
    // The VAT is rounded before it is added, so the total equals the amount plus the VAT as shown.
    // Example: a=1000, r=18 gives vat 180.00 and total 1180.00.
    const CheckedDec vat = round2(CheckedDec(a) * r / 100);
    const CheckedDec total = round2(a + vat);
    if (!all_ok(vat, total)) return std::nullopt;
    std::string summary = "Hariciden Dahil — " + percent_text(r) + " KDV • KDV " +
                          format_tr_number(vat.value(), 2) + " • Toplam " +
                          format_tr_number(total.value(), 2);
    return build_calc_result(vat.value(), total.value(),
                             detail_lines(make_detail_line("% KDV", vat.value()),
                                          make_detail_line("Net (girdiğiniz)", a),
                                          make_detail_line("Toplam", total.value())),
                             std::move(summary));
}

std::optional<CalcResult> extract_vat(const Dec128& a, const Dec128& r) {
    // The divisor 1 + r/100 is at least 1 for a rate in range, so it is never zero. Example:
    // a=1180, r=18 gives net 1180/1.18 = 1000.00.
    const CheckedDec net = round2(CheckedDec(a) / (1 + CheckedDec(r) / 100));
    // The VAT is taken as the difference from the rounded net. The net plus the VAT therefore
    // gives back a whenever a has at most two decimals (1180 - 1000.00 = 180.00).
    const CheckedDec vat = round2(a - net);
    if (!all_ok(net, vat)) return std::nullopt;
    std::string summary = "Dahilden Hariç — " + percent_text(r) + " KDV • KDV " +
                          format_tr_number(vat.value(), 2) + " • Net " +
                          format_tr_number(net.value(), 2);
    return build_calc_result(vat.value(), net.value(),
                             detail_lines(make_detail_line("% KDV", vat.value()),
                                          make_detail_line("Net Tutar", net.value()),
                                          make_detail_line("Brüt (girdiğiniz)", a)),
                             std::move(summary));
}

}  // namespace

std::optional<CalcResult> compute_kdv(const CalcRequest& request) {
    const auto input = read_amount_and_vat_rate(request);
    if (!input) return std::nullopt;
    // Either field turns on reverse mode. Neither one being a flag word means VAT is added on top.
    const bool vat_included = is_truthy_flag(request.ikinci) || is_truthy_flag(request.kod);
    return vat_included ? extract_vat(input->amount, input->rate)
                        : add_vat(input->amount, input->rate);
}

std::optional<CalcResult> compute_kdvcompare(const CalcRequest& request) {
    const auto input = read_amount_and_vat_rate(request);
    if (!input) return std::nullopt;
    const Dec128& a = input->amount;
    const Dec128& r = input->rate;
    // Both views are computed from the same inputs. Example: a=1000, r=20 gives net 833.33 and
    // vat_in 166.67, then vat_out 200.00, total 1200.00 and diff 33.33.
    const CheckedDec net = round2(CheckedDec(a) / (1 + CheckedDec(r) / 100));
    const CheckedDec vat_in = round2(a - net);
    const CheckedDec vat_out = round2(CheckedDec(a) * r / 100);
    const CheckedDec total = round2(a + vat_out);
    const CheckedDec diff = round2(vat_out - vat_in);
    // One check covers all five values, because a failure anywhere propagates into every value
    // computed from it.
    if (!all_ok(net, vat_in, vat_out, total, diff)) return std::nullopt;
    std::string summary = "Karşılaştırma — " + percent_text(r) + " • Dahil KDV " +
                          format_tr_number(vat_in.value(), 2) + " • Hariç KDV " +
                          format_tr_number(vat_out.value(), 2) + " • Fark " +
                          format_tr_number(diff.value(), 2);
    // The main value is the difference between the two VATs; the second value is the total with
    // VAT added on top.
    return build_calc_result(diff.value(), total.value(),
                             detail_lines(make_detail_line("Hariciden Dahil Toplam", total.value()),
                                          make_detail_line("Dahilden Hariç Net", net.value()),
                                          make_detail_line("Dahildeki KDV", vat_in.value()),
                                          make_detail_line("Haricideki KDV", vat_out.value()),
                                          make_detail_line("KDV Farkı", diff.value())),
                             std::move(summary));
}

std::optional<CalcResult> compute_tevkifat(const CalcRequest& request) {
    const auto input = read_amount_and_vat_rate(request);
    const std::int32_t share = request.tevkifat_pay;
    // The share is checked together with the parsed input, so a share of 0 or 11 gives nothing
    // even when the amount and rate are valid.
    if (!input || share < 1 || share > 10) return std::nullopt;
    const Dec128& b = input->amount;
    const Dec128& r = input->rate;
    const CheckedDec vat = round2(CheckedDec(b) * r / 100);
    // The withheld part is taken from the already rounded VAT. Example: b=1000, r=20, share 5
    // gives vat 200.00, withheld 100.00 and paid 1100.00.
    const CheckedDec withheld = round2(vat * share / 10);
    const CheckedDec paid = round2(b + vat - withheld);
    if (!all_ok(vat, withheld, paid)) return std::nullopt;

    const std::string share_text = std::to_string(share);
    const std::string rate_text = percent_text(r);
    std::vector<DetailLine> details = detail_lines(
        make_detail_line("Matrah", b), make_detail_line(rate_text + " KDV", vat.value()),
        make_detail_line("Tevkifat (" + share_text + "/10)", withheld.value()),
        make_detail_line("Satıcıya Ödenen", paid.value()),
        make_detail_line("2 No'lu Beyan", withheld.value()));
    // A code of blanks is no code to show, but the summary still carries what was typed.
    if (!trim_white_space(request.kod).empty()) {
        // The value is the code exactly as typed, untrimmed.
        details.push_back(DetailLine{.label = "İşlem kodu", .value = request.kod});
    }
    const std::string code_part = request.kod.empty() ? std::string() : " • Kod " + request.kod;
    std::string summary = "Tevkifat " + share_text + "/10 — " + rate_text + " KDV" + code_part +
                          " • Tevkifat " + format_tr_number(withheld.value(), 2) + " • Satıcıya " +
                          format_tr_number(paid.value(), 2);
    // The main value is the withheld VAT, which the detail lines also show again as "2 No'lu
    // Beyan"; the second value is what the seller receives.
    return build_calc_result(withheld.value(), paid.value(), std::move(details),
                             std::move(summary));
}

}  // namespace kx
