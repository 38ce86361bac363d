// Building blocks shared by every calculator: result building, detail lines, the discount
// warning, rate lists, the rate field rule and flag words.
#pragma once

#include <kx/core/calc_types.hpp>
#include <kx/dec128.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kx {

// ana = plain text of main; alt = plain text of second, or empty without one. Does not round:
// callers pass values already rounded.
CalcResult build_calc_result(const Dec128& main, const std::optional<Dec128>& second,
                             std::vector<DetailLine> details, std::string summary);

// A line whose value is x rounded to 2 places (midpoint away from zero), as plain text.
DetailLine make_detail_line(std::string_view label, const Dec128& x);

// A line holding x as plain text without rounding, for the lines that show a 4-place ratio
// or an exchange rate as it was typed.
DetailLine make_plain_detail_line(std::string_view label, const Dec128& x);

// The lines as a list, moved rather than copied (a braced list would copy every text).
template <class... Lines>
std::vector<DetailLine> detail_lines(Lines&&... lines) {
    std::vector<DetailLine> list;
    list.reserve(sizeof...(lines));
    (list.push_back(std::forward<Lines>(lines)), ...);
    return list;
}

// Nothing for an empty list; otherwise "Uyarı: geçersiz indirim" with
// "uygulanmadı: " and the rejected texts, unchanged, joined by ", ".
std::optional<DetailLine> make_discount_warning(const std::vector<std::string>& rejected);

struct RateList {
    std::vector<Dec128> rates;          // the texts that parsed, in input order
    std::vector<std::string> rejected;  // the texts that did not, unchanged, in input order
};

// Parses every text as a typed number (expressions included).
RateList parse_rate_list(const std::vector<std::string>& texts);

// Which request field holds the rate first; the other one is the fallback.
enum class RateOrder { OranFirst, IkinciFirst };

// The rate of a request: the first field of the order when it parses, else the second,
// else nothing.
std::optional<Dec128> read_rate(const CalcRequest& request, RateOrder order);

// The amount typed in birinci and the rate of the request (read_rate), the two inputs most
// calculators start from; nothing when either does not parse.
struct AmountAndRate {
    Dec128 amount;
    Dec128 rate;
};
std::optional<AmountAndRate> read_amount_and_rate(const CalcRequest& request, RateOrder order);

// True when the text, trimmed of white space and lower-cased by the full Unicode mapping, is
// one of "1", "-1", "true", "evet", "ters", "dahil", "cikar", "çıkar", "netten", "extract",
// "reverse". "DAHİL" is not a flag: the dotted capital lower-cases to "i" + U+0307.
bool is_truthy_flag(std::string_view text);

// True for 0 <= x <= 100, the range of every percentage rate that has one.
bool is_percent_in_range(const Dec128& x) noexcept;

// "%" and x as plain text ("%20", "%18.5"): how labels and summaries name a rate.
std::string percent_text(const Dec128& x);

}  // namespace kx
