/*
 * Turns stored number text into display text for the shell. read_amount_text decides how a text is
 * parsed, and format_amount applies the precision and an optional currency symbol. format_in_unit
 * and format_detail_value choose between an amount, a percent and the untouched text. The
 * precision is capped by display_places before any formatting. A DisplayFormat built by
 * display_format_of carries the same three persisted settings that the long overloads take one by
 * one.
 */
#include "kx/ui/shell/amount_format.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "kx/core/number_text.hpp"
#include "kx/data/decimal_text.hpp"
#include "kx/text.hpp"

namespace kx {
namespace {

// Values under these labels are shown exactly as stored, even when they read as numbers.
constexpr std::array<std::string_view, 2> kVerbatimLabels = {"İşlem kodu", "Geçerli satır"};
// Numeric values under these labels are shown as percents, not as amounts with a currency symbol.
constexpr std::array<std::string_view, 5> kPercentLabels = {
    "Değişim %", "Gerçek Marj", "Efektif Oran", "Etkin İndirim", "Marj Karşılığı"};

// Results and records write their numbers in the plain form, a point as the decimal mark and no
// grouping, which is read as written: the typed-number reader would take "12.345" (a ratio with
// four places) as twelve thousand. Any other text, as a hand-edited or older data file holds
// ("1.234,56", "12,5", "(5)"), is read as the user would have typed it.
std::optional<Dec128> read_amount_text(std::string_view text) {
    // Text that is not in the plain form goes to the typed-number reader, and its result, empty or
    // not, is returned as it is.
    if (!is_plain_amount_text(text)) return try_parse_tr_number(text);
    auto value = parse_number_text(text, SeparatorMode::DotDecimal);
    if (!value) return std::nullopt;
    return *value;
}

// The cap is applied while the value is still 64-bit. A very large stored precision therefore
// becomes MAX_DISPLAY_PLACES and cannot wrap when it is narrowed to unsigned.
unsigned display_places(std::uint64_t precision) {
    return static_cast<unsigned>(std::min<std::uint64_t>(precision, MAX_DISPLAY_PLACES));
}

// The percent sign is placed in front of the formatted number, not after it.
std::string percent_text(const Dec128& value, std::uint64_t precision) {
    return "%" + format_tr_number(value, display_places(precision));
}

bool same_label(std::string_view a, std::string_view b) {
    // Unequal lengths fail before either lowered copy is made. Labels of equal length are then
    // compared exactly after lowering.
    return a.size() == b.size() && to_lower_ascii(a) == to_lower_ascii(b);
}

bool label_in(std::string_view label, std::span<const std::string_view> labels) {
    return std::any_of(labels.begin(), labels.end(),
                       [&](std::string_view known) { return same_label(label, known); });
}

}  // namespace

DisplayFormat display_format_of(const PersistedState& persisted) {
    return {persisted.precision, persisted.currency_symbol, persisted.show_currency_symbol};
}

std::string format_amount(std::string_view text, std::uint64_t precision,
                          std::string_view currency_symbol, bool show_currency_symbol) {
    // Text that cannot be read is shown as zero at the chosen places instead of failing.
    const Dec128 value = read_amount_text(text).value_or(Dec128{});
    std::string shown = format_tr_number(value, display_places(precision));
    // The symbol is added after a space, and only when the flag is set and the symbol is not
    // empty.
    if (show_currency_symbol && !currency_symbol.empty()) {
        shown += ' ';
        shown += currency_symbol;
    }
    return shown;
}

std::string format_amount(std::string_view text, const DisplayFormat& format) {
    return format_amount(text, format.precision, format.currency_symbol,
                         format.show_currency_symbol);
}

std::string format_in_unit(std::string_view text, const ShownUnit& unit,
                           const DisplayFormat& format) {
    // Symbol leaves the switch and falls back to the format's own symbol. Code shows the unit's
    // code in place of that symbol, still under the show flag. Percent drops any symbol.
    switch (unit.kind) {
        case ShownUnit::Kind::Symbol:
            break;
        case ShownUnit::Kind::Percent:
            return percent_text(read_amount_text(text).value_or(Dec128{}), format.precision);
        case ShownUnit::Kind::Code:
            return format_amount(text, format.precision, unit.code, format.show_currency_symbol);
    }
    return format_amount(text, format);
}

std::string format_detail_value(std::string_view label, std::string_view value,
                                std::uint64_t precision, std::string_view currency_symbol,
                                bool show_currency_symbol) {
    // The order matters. Verbatim labels win before any parsing, and a value that does not read as
    // a number is kept as typed. Only after that are percent labels told apart from amounts.
    label = trim_white_space(label);
    if (label_in(label, kVerbatimLabels)) return std::string(value);
    const std::optional<Dec128> number = read_amount_text(value);
    if (!number) return std::string(value);
    if (label_in(label, kPercentLabels)) return percent_text(*number, precision);
    return format_amount(value, precision, currency_symbol, show_currency_symbol);
}

std::string format_detail_value(std::string_view label, std::string_view value,
                                const DisplayFormat& format) {
    return format_detail_value(label, value, format.precision, format.currency_symbol,
                               format.show_currency_symbol);
}

}  // namespace kx
