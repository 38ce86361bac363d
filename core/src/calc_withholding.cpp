/*
 * Computes income withholding. compute_stopaj goes from gross to net, or from net to gross when
 * kod is a flag word. compute_netbrut is a separate net-to-gross path that rounds the gross before
 * deriving the withheld amount, while net_to_gross takes the cut from the unrounded gross. Both
 * reverse paths refuse a 100% rate, because nothing of the gross would be kept.
 */
#include "calc_support.hpp"
#include "calc_withholding.hpp"
#include "checked_dec.hpp"
#include <kx/core/number_text.hpp>
#include <string>

namespace kx {

namespace {

std::optional<CalcResult> gross_to_net(const Dec128& g, const Dec128& r) {
    // Example: g=1000, r=20 gives a cut of 200.00 and a net of 800.00.
    const CheckedDec cut = round2(CheckedDec(g) * r / 100);
    const CheckedDec net = round2(g - cut);
    if (!all_ok(cut, net)) return std::nullopt;
    std::string summary = "Brütten Net — " + percent_text(r) + " Stopaj • Kesinti " +
                          format_tr_number(cut.value(), 2) + " • Net " +
                          format_tr_number(net.value(), 2);
    return build_calc_result(cut.value(), net.value(),
                             detail_lines(make_detail_line("% Kesinti", cut.value()),
                                          make_detail_line("Net Ödenen", net.value()),
                                          make_detail_line("Brüt (girdiğiniz)", g)),
                             std::move(summary));
}

std::optional<CalcResult> net_to_gross(const Dec128& n, const Dec128& r) {
    const CheckedDec kept_share = 1 - CheckedDec(r) / 100;
    // A rate of 100 makes the kept share 0, so the request is refused before any division. The
    // rate is already checked to be 0..100, so the share is never negative.
    if (!kept_share.ok() || kept_share.value() <= Dec128()) return std::nullopt;
    // The gross stays unrounded so that the cut is taken from the exact amount.
    const CheckedDec gross = CheckedDec(n) / kept_share;
    const CheckedDec cut = round2(gross - n);
    if (!all_ok(gross, cut)) return std::nullopt;
    std::string summary = "Netten Brüt — " + percent_text(r) + " Stopaj • Kesinti " +
                          format_tr_number(cut.value(), 2);
    // The gross is rounded only for output: here for the second value, and inside make_detail_line
    // for its line.
    return build_calc_result(cut.value(), round_places(gross.value(), 2),
                             detail_lines(make_detail_line("% Kesinti", cut.value()),
                                          make_detail_line("Brüt", gross.value()),
                                          make_detail_line("Net (girdiğiniz)", n)),
                             std::move(summary));
}

}  // namespace

std::optional<CalcResult> compute_stopaj(const CalcRequest& request) {
    const auto input = read_amount_and_rate(request, RateOrder::OranFirst);
    if (!input || !is_percent_in_range(input->rate)) return std::nullopt;
    // Only kod selects the direction here; unlike compute_kdv, ikinci is not checked for a flag
    // word.
    return is_truthy_flag(request.kod) ? net_to_gross(input->amount, input->rate)
                                       : gross_to_net(input->amount, input->rate);
}

std::optional<CalcResult> compute_netbrut(const CalcRequest& request) {
    const auto input = read_amount_and_rate(request, RateOrder::OranFirst);
    // 100 passes the range check, so it is refused separately; otherwise the divisor 1 - r/100
    // below would be zero.
    if (!input || !is_percent_in_range(input->rate) || input->rate == Dec128::from_int(100)) {
        return std::nullopt;
    }
    const Dec128& n = input->amount;
    const Dec128& r = input->rate;
    // The gross is rounded first, and the withholding is its difference from the net. Example:
    // n=1000, r=15 gives gross 1176.47 and withheld 176.47.
    const CheckedDec gross = round2(CheckedDec(n) / (1 - CheckedDec(r) / 100));
    const CheckedDec withheld = round2(gross - n);
    if (!all_ok(gross, withheld)) return std::nullopt;
    std::string summary = "Netten Brüt — " + percent_text(r) + " Stopaj • Brüt " +
                          format_tr_number(gross.value(), 2) + " • Stopaj " +
                          format_tr_number(withheld.value(), 2);
    return build_calc_result(gross.value(), withheld.value(),
                             detail_lines(make_detail_line("Brüt tutar", gross.value()),
                                          make_detail_line("Stopaj", withheld.value()),
                                          make_detail_line("Net (girdiğiniz)", n)),
                             std::move(summary));
}

}  // namespace kx
