/*
 * Builds a year-by-year depreciation table for an asset cost, either straight-line or declining
 * balance. compute_amortisman first settles the life and the rate. It then walks the years on the
 * unrounded book value, adding one rounded row per year. The rows follow three headline lines, and
 * the first row's amount and the running total of the rows become the result's two values.
 */
#include "calc_depreciation.hpp"

#include <algorithm>
#include <iterator>
#include "calc_support.hpp"
#include "checked_dec.hpp"
#include <kx/core/number_text.hpp>
#include <kx/text.hpp>
#include <string>
#include <vector>

namespace kx {

namespace {

constexpr std::int32_t default_life_years = 5;
constexpr std::int32_t max_life_years = 50;
// Declining balance charges twice the yearly rate on the book value left at the start of each
// year.
constexpr std::int64_t declining_factor = 2;

bool is_declining_method(std::string_view kod) {
    return to_lower_ascii(trim_white_space(kod)) == "azalan";
}

std::string year_row_label(std::int32_t year, const Dec128& remaining) {
    return "Yıl " + std::to_string(year) + " (kalan " + format_tr_number(remaining, 2) + ")";
}

}  // namespace

std::optional<CalcResult> compute_amortisman(const CalcRequest& request) {
    const auto cost = try_parse_tr_number(request.birinci);
    if (!cost) return std::nullopt;
    const std::int32_t life =
        std::min(request.yil >= 1 ? request.yil : default_life_years, max_life_years);

    // Without a readable rate the asset is written off evenly over its life (100 / life cannot
    // fail: life is 1 to 50).
    const Dec128 rate =
        read_rate(request, RateOrder::OranFirst).value_or((CheckedDec(100) / life).value());
    // The check runs on the rate actually used, so an oran or ikinci above 100 is refused rather
    // than replaced by the default.
    if (rate < Dec128{} || rate > Dec128::from_int(100)) return std::nullopt;

    const bool declining = is_declining_method(request.kod);
    const CheckedDec r = CheckedDec(rate) / 100;
    const CheckedDec straight = CheckedDec(*cost) * r;
    if (!all_ok(r, straight)) return std::nullopt;

    // The rows are rounded one by one, so their sum can drift from the cost by a cent or two;
    // the row that writes the asset off absorbs that drift.
    const Dec128 rounded_cost = round_places(*cost, 2);
    const Dec128 zero{};
    Dec128 book = *cost;
    Dec128 total{};
    std::optional<Dec128> first;
    std::vector<DetailLine> rows;
    for (std::int32_t year = 1; year <= life; ++year) {
        // With rate 20, r is 0.2, so declining takes 1000 × 0.2 × 2 = 400 in year 1 and 600 × 0.4
        // = 240 in year 2. Straight-line takes cost × r every year.
        const CheckedDec candidate = declining ? CheckedDec(book) * r * declining_factor : straight;
        if (!candidate.ok()) return std::nullopt;
        // Capping at the book value stops the book from going below zero. A zero rate or a zero
        // cost gives amount 0, and the loop ends with no rows.
        const Dec128 amount = std::min(candidate.value(), book);
        if (amount <= zero) break;
        const CheckedDec book_after = CheckedDec(book) - amount;
        if (!book_after.ok()) return std::nullopt;
        book = book_after.value();
        const Dec128 remaining = round_places(book < zero ? zero : book, 2);
        const bool last_row = book <= zero || year == life;
        CheckedDec shown = round_places(amount, 2);
        // For cost 100 over 3 years at the default 100 / 3 rate, the rows show 33,33 and 33,33,
        // and the third row takes 100 − 66,66 = 33,34.
        if (last_row && remaining.is_zero()) shown = CheckedDec(rounded_cost) - total;
        const CheckedDec new_total = CheckedDec(total) + shown;
        if (!all_ok(shown, new_total)) return std::nullopt;
        total = new_total.value();
        if (!first) first = shown.value();
        rows.push_back({year_row_label(year, remaining), format_plain_number(shown.value())});
        // Under straight-line this can end the table before the life runs out: at rate 50 over 5
        // years, only 2 rows appear.
        if (book <= zero) break;
    }
    // With no rows, both the first amount and the total show 0.
    const Dec128 first_amount = first.value_or(zero);
    total = round_places(total, 2);

    std::vector<DetailLine> details;
    details.reserve(rows.size() + 3);
    details.push_back(make_detail_line("Yıllık ayrılan", first_amount));
    details.push_back(make_detail_line("Toplam ayrılan", total));
    details.push_back(make_detail_line("Maliyet", *cost));
    std::move(rows.begin(), rows.end(), std::back_inserter(details));

    std::string summary = "Amortisman — ";
    summary += declining ? "Azalan bakiyeler" : "Normal";
    summary += ", %" + format_plain_number(rate) + " • Yıllık " +
               format_tr_number(first_amount, 2) + " • Toplam " + format_tr_number(total, 2);
    return build_calc_result(first_amount, total, std::move(details), std::move(summary));
}

}  // namespace kx
