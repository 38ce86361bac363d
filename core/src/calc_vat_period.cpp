/*
 * Settles a VAT period. It reads sales, purchases, a rate and a carry-over, computes output and
 * input VAT each rounded to 2 places, and subtracts the input VAT and the carry-over from the
 * output VAT. The sign of the result selects the label, and the magnitude becomes the main value.
 */
#include "calc_vat_period.hpp"

#include "calc_support.hpp"
#include "checked_dec.hpp"
#include <kx/core/number_text.hpp>
#include <string>
#include <vector>

namespace kx {

namespace {

// Only the first element of ekler is tried. If it does not parse, kod is used instead; an
// unparsable kod gives zero, and later elements of ekler are ignored.
Dec128 read_carry_over(const CalcRequest& request) {
    if (!request.ekler.empty()) {
        if (auto carry = try_parse_tr_number(request.ekler.front())) return *carry;
    }
    return try_parse_tr_number(request.kod).value_or(Dec128{});
}

}  // namespace

std::optional<CalcResult> compute_donem(const CalcRequest& request) {
    const auto sales = try_parse_tr_number(request.birinci);
    if (!sales) return std::nullopt;
    const Dec128 purchases = try_parse_tr_number(request.ikinci).value_or(Dec128{});
    const auto rate = try_parse_tr_number(request.oran);
    // The rate bounds are checked inline; they match is_percent_in_range, 0 to 100 inclusive.
    if (!rate || *rate < Dec128{} || *rate > Dec128::from_int(100)) return std::nullopt;
    const Dec128 carry = read_carry_over(request);

    const CheckedDec output_vat = round2(CheckedDec(*sales) * *rate / 100);
    const CheckedDec input_vat = round2(CheckedDec(purchases) * *rate / 100);
    // The carry-over is subtracted unrounded. Example: sales 10000, purchases 4000, rate 20, carry
    // 500 give 2000.00 - 800.00 - 500 = 700.00, which is payable. A carry of 1500 gives -300.00,
    // shown as 300.00 carried forward.
    const CheckedDec net = round2(output_vat - input_vat - carry);
    if (!all_ok(output_vat, input_vat, net)) return std::nullopt;

    // Compared by value, so a net that rounds to -0.00 is payable, not carried forward.
    const bool payable = net.value() >= Dec128{};
    const std::string label = payable ? "Ödenecek KDV" : "Devreden KDV";
    const Dec128 amount = net.value().abs();

    std::vector<DetailLine> details{
        make_detail_line(label, amount),
        make_detail_line("Satış matrahı", *sales),
        make_detail_line("Hesaplanan KDV", output_vat.value()),
        make_detail_line("Alış matrahı", purchases),
        make_detail_line("İndirilecek KDV", input_vat.value()),
        make_detail_line("Önceki devreden", carry),
    };
    std::string summary = "Dönem — %" + format_plain_number(*rate) + " • " + label + " • " +
                          format_tr_number(amount, 2);
    // The carry-over goes out as the second value unrounded, because build_calc_result does not
    // round.
    return build_calc_result(amount, carry, std::move(details), std::move(summary));
}

}  // namespace kx
