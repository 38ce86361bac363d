/*
 * Works out one period's VAT from user-entered decimal texts, totals stored periods, and groups
 * them into a yearly archive. Amounts are read leniently, computed as Dec128 values and returned
 * as plain number text. group_donemler_by_year sorts each year and totals its members through
 * sum_donemler, which in turn uses SaturatingSum.
 */
#include "kx/data/vat_periods.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "kx/data/decimal_text.hpp"
#include "kx/numarq.hpp"

namespace kx {
namespace {

const Dec128 kHundred = Dec128::from_int(100);

// Computes base × rate / 100, rounded to two places. For example, 1000 at 18 gives 18000 / 100 =
// 180.00. Any overflow in the product or quotient gives nothing.
std::optional<Dec128> vat_of(const Dec128& base, const Dec128& rate) {
    const auto product = dec_mul(base, rate);
    if (!product) return std::nullopt;
    const auto vat = dec_div(*product, kHundred);
    if (!vat) return std::nullopt;
    return round_places(*vat, 2);
}

// A running total that cannot stop the program: once an addition leaves the decimal range the
// total pins at the largest magnitude with the overflow's sign and ignores later terms, so a
// corrupt stored amount shows up as an absurd total rather than a wrong plausible one.
class SaturatingSum {
public:
    void add(const Dec128& term) {
        if (saturated_) return;
        if (auto sum = dec_add(value_, term)) {
            value_ = *sum;
            return;
        }
        // An addition can only leave the range in the direction of the term's sign, so the pinned
        // total takes that sign.
        constexpr unsigned __int128 kMaxMagnitude = (static_cast<unsigned __int128>(1) << 96) - 1;
        value_ = *Dec128::from_parts(term.is_negative(), kMaxMagnitude, 0);
        saturated_ = true;
    }
    std::string text() const { return format_plain_number(value_); }

private:
    Dec128 value_;
    bool saturated_ = false;
};

}  // namespace

// One unreadable amount among sales and purchases counts as zero, but both unreadable, or an
// unreadable rate, give nothing. An unreadable carry-over also counts as zero. Net is output minus
// input minus carry-over, and zero counts as payable. For example, sales 1000, purchases 400, rate
// 20 and carry 50 give 200.00 − 80.00 − 50 = 70.00 payable.
std::optional<DonemHesabi> compute_donem_kdv(std::string_view satis, std::string_view alis,
                                             std::string_view devreden, std::string_view rate) {
    const auto sales = parse_decimal_lenient(satis);
    const auto purchases = parse_decimal_lenient(alis);
    if (!sales && !purchases) return std::nullopt;
    const auto vat_rate = parse_decimal_lenient(rate);
    if (!vat_rate) return std::nullopt;
    const Dec128 carry_over = parse_decimal_lenient(devreden).value_or(Dec128{});

    const auto output_vat = vat_of(sales.value_or(Dec128{}), *vat_rate);
    const auto input_vat = vat_of(purchases.value_or(Dec128{}), *vat_rate);
    if (!output_vat || !input_vat) return std::nullopt;
    const auto difference = dec_sub(*output_vat, *input_vat);
    if (!difference) return std::nullopt;
    const auto unrounded_net = dec_sub(*difference, carry_over);
    if (!unrounded_net) return std::nullopt;
    const Dec128 net = round_places(*unrounded_net, 2);

    return DonemHesabi{
        .hesaplanan = format_plain_number(*output_vat),
        .indirilecek = format_plain_number(*input_vat),
        .net = format_plain_number(net),
        .odenecek = net >= Dec128{},
    };
}

// Unreadable stored amounts add zero. The net total keeps both signs. A payable period adds its
// net to odenecek; any other period adds the net's absolute value to devreden.
DonemToplami sum_donemler(const std::vector<DonemKayit>& periods) {
    SaturatingSum hesaplanan;
    SaturatingSum indirilecek;
    SaturatingSum net;
    SaturatingSum odenecek;
    SaturatingSum devreden;
    for (const DonemKayit& period : periods) {
        const Dec128 period_net = parse_decimal_lenient(period.net).value_or(Dec128{});
        hesaplanan.add(parse_decimal_lenient(period.hesaplanan).value_or(Dec128{}));
        indirilecek.add(parse_decimal_lenient(period.indirilecek).value_or(Dec128{}));
        net.add(period_net);
        if (period.odenecek) {
            odenecek.add(period_net);
        } else {
            devreden.add(period_net.abs());
        }
    }
    return DonemToplami{
        .hesaplanan = hesaplanan.text(),
        .indirilecek = indirilecek.text(),
        .net = net.text(),
        .odenecek = odenecek.text(),
        .devreden = devreden.text(),
        .count = periods.size(),
    };
}

// The greater-than map lists years newest first. Each year's totals are computed after its ids are
// sorted, from that year's members alone.
DonemArsivi group_donemler_by_year(const std::vector<DonemKayit>& periods) {
    std::map<std::int32_t, std::vector<DonemKayit>, std::greater<>> by_year;
    for (const DonemKayit& period : periods) by_year[period.year].push_back(period);

    DonemArsivi groups;
    groups.reserve(by_year.size());
    for (auto& [year, members] : by_year) {
        // std::string compares bytes as unsigned and puts a prefix first, which is the order
        // the archive lists ids in, reversed.
        std::ranges::stable_sort(members, std::greater<>{}, &DonemKayit::id);
        DonemToplami totals = sum_donemler(members);
        groups.push_back(
            DonemGrubu{.periods = std::move(members), .year = year, .totals = std::move(totals)});
    }
    return groups;
}

}  // namespace kx
