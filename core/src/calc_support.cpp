/*
 * Implements the helpers the calculators share: reading amounts and rates from request fields,
 * turning decimals into detail lines and results, building the discount warning, and recognising
 * flag words. read_amount_and_rate builds on read_rate, which tries two request fields in a chosen
 * order. make_detail_line rounds and then hands off to make_plain_detail_line. None of the
 * functions keeps state between calls.
 */
#include <array>
#include "calc_support.hpp"
#include <kx/core/number_text.hpp>
#include <kx/text.hpp>
#include <utility>

namespace kx {

CalcResult build_calc_result(const Dec128& main, const std::optional<Dec128>& second,
                             std::vector<DetailLine> details, std::string summary) {
    return CalcResult{
        .ana = format_plain_number(main),
        .alt = second ? format_plain_number(*second) : std::string(),
        .details = std::move(details),
        .summary = std::move(summary),
    };
}

DetailLine make_detail_line(std::string_view label, const Dec128& x) {
    // The rounding happens here, before formatting, so 12.345 becomes "12.35" rather than being
    // shown in full.
    return make_plain_detail_line(label, round_places(x, 2));
}

DetailLine make_plain_detail_line(std::string_view label, const Dec128& x) {
    return DetailLine{.label = std::string(label), .value = format_plain_number(x)};
}

std::optional<DetailLine> make_discount_warning(const std::vector<std::string>& rejected) {
    if (rejected.empty()) return std::nullopt;
    std::string value = "uygulanmadı: ";
    // The separator goes before every item but the first, so {"a", "b"} gives "uygulanmadı: a, b"
    // with no trailing comma.
    for (std::size_t i = 0; i < rejected.size(); ++i) {
        if (i > 0) value += ", ";
        value += rejected[i];
    }
    return DetailLine{.label = "Uyarı: geçersiz indirim", .value = std::move(value)};
}

RateList parse_rate_list(const std::vector<std::string>& texts) {
    RateList list;
    for (const std::string& text : texts) {
        // Each text lands in exactly one of the two lists, so rates.size() + rejected.size()
        // always equals texts.size().
        if (auto rate = try_parse_tr_number(text)) {
            list.rates.push_back(*rate);
        } else {
            list.rejected.push_back(text);
        }
    }
    return list;
}

std::optional<Dec128> read_rate(const CalcRequest& request, RateOrder order) {
    const bool oran_first = order == RateOrder::OranFirst;
    const std::string& first = oran_first ? request.oran : request.ikinci;
    const std::string& second = oran_first ? request.ikinci : request.oran;
    // The second field is consulted only when the first does not parse; when both parse, the first
    // wins.
    if (auto rate = try_parse_tr_number(first)) return rate;
    return try_parse_tr_number(second);
}

std::optional<AmountAndRate> read_amount_and_rate(const CalcRequest& request, RateOrder order) {
    const auto amount = try_parse_tr_number(request.birinci);
    // The amount is checked first, so the rate fields are not read at all when birinci fails.
    if (!amount) return std::nullopt;
    const auto rate = read_rate(request, order);
    if (!rate) return std::nullopt;
    return AmountAndRate{*amount, *rate};
}

bool is_truthy_flag(std::string_view text) {
    static constexpr std::array<std::string_view, 11> flag_words = {
        "1",     "-1",    "true",   "evet",    "ters",    "dahil",
        "cikar", "çıkar", "netten", "extract", "reverse",
    };
    // Trimming and lower-casing first make " EVET " match "evet"; the comparison after that is
    // exact, so "evet." is not a flag.
    const std::string word = to_lower_unicode(trim_white_space(text));
    for (std::string_view flag : flag_words) {
        if (word == flag) return true;
    }
    return false;
}

bool is_percent_in_range(const Dec128& x) noexcept {
    // Both bounds are inclusive: 0 and 100 pass, 100.01 fails.
    return x >= Dec128() && x <= Dec128::from_int(100);
}

std::string percent_text(const Dec128& x) {
    return "%" + format_plain_number(x);
}

}  // namespace kx
