/*
 * Converts an amount between lira and a named currency at a given rate, and builds the result with
 * its detail lines and summary. compute_doviz reads the amount and then the rate, and picks the
 * direction with converts_from_lira. It then divides or multiplies by the rate, and currency_label
 * supplies the name used in the summary and the rate line.
 */
#include "calc_currency.hpp"

#include <kx/core/currency_conversion.hpp>
#include <kx/core/number_text.hpp>
#include <kx/text.hpp>
#include <string>

#include "calc_support.hpp"
#include "checked_dec.hpp"

namespace kx {

bool converts_from_lira(const CalcRequest& request) {
    // When ekler holds any text, its first element decides the direction and kod is ignored here.
    // For example, ekler {" TLden"} trims and lowercases to "tlden", so the result is true.
    const std::string_view word = request.ekler.empty() ? request.kod : request.ekler.front();
    const std::string direction = to_lower_ascii(trim_white_space(word));
    return direction == "fromtl" || direction == "tlden";
}

std::string currency_label(const CalcRequest& request) {
    const std::string_view code = trim_white_space(request.kod);
    return code.empty() ? std::string("DÖVİZ") : std::string(code);
}

std::optional<CalcResult> compute_doviz(const CalcRequest& request) {
    const auto a = try_parse_tr_number(request.birinci);
    if (!a) return std::nullopt;
    const auto k = read_rate(request, RateOrder::IkinciFirst);
    // Refusing a rate of zero or below keeps the lira-to-currency branch from dividing by zero.
    if (!k || *k <= Dec128()) return std::nullopt;

    const bool from_lira = converts_from_lira(request);
    const CheckedDec converted = round2(from_lira ? CheckedDec(*a) / *k : CheckedDec(*a) * *k);
    if (!converted.ok()) return std::nullopt;

    // The currency is named by kod even when the direction came from ekler.
    const std::string currency = currency_label(request);
    const std::string rate_text = format_plain_number(*k);
    std::string summary = currency + " → TL (" + (from_lira ? "satış" : "alış") + ") • Kur " +
                          rate_text + " • Sonuç " + format_tr_number(converted.value(), 2);
    return build_calc_result(
        converted.value(), *k,
        detail_lines(make_detail_line("Sonuç", converted.value()), make_detail_line("Girdi", *a),
                     make_plain_detail_line("Kur (1 " + currency + ")", *k)),
        std::move(summary));
}

}  // namespace kx
