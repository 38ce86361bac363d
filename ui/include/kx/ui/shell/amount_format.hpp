// How every amount is shown: Turkish grouping, the user's decimals and currency symbol. Pure
// functions of their arguments, without the toolkit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kx/data/records.hpp"

namespace kx {

// The three display settings every caller hands over, read from the persisted state.
struct DisplayFormat {
    std::uint64_t precision = 2;             // decimals shown; above 28 counts as 28
    std::string currency_symbol = "\u20BA";  // used exactly as stored, untrimmed
    bool show_currency_symbol = true;
};

DisplayFormat display_format_of(const PersistedState& persisted);

// A number text in the display form: rounded half away from zero to `precision` decimals,
// grouped by '.', ',' before the decimals, no sign on a zero; then " {symbol}" when the symbol is
// shown and not empty. The plain form results and records hold ("1234.56", "12.345") is read
// with the point as decimal mark; any other text as a typed number ("1.234,56", "(5)" is 5,
// "2+3"). A text that does not read shows as zero.
std::string format_amount(std::string_view text, std::uint64_t precision,
                          std::string_view currency_symbol, bool show_currency_symbol);
std::string format_amount(std::string_view text, const DisplayFormat& format);

// A detail line's value by its label (trimmed; ASCII letters compared without case): the
// operation code and the line count verbatim; a value that does not read unchanged; the ratio
// labels as "%{number}" without a symbol; everything else as format_amount.
std::string format_detail_value(std::string_view label, std::string_view value,
                                std::uint64_t precision, std::string_view currency_symbol,
                                bool show_currency_symbol);
std::string format_detail_value(std::string_view label, std::string_view value,
                                const DisplayFormat& format);

// The unit a value is shown in: the user's currency symbol, the percent sign, or the code of a
// foreign currency.
struct ShownUnit {
    enum class Kind : std::uint8_t { Symbol, Percent, Code };
    Kind kind = Kind::Symbol;
    std::string code;  // Code: the currency's code, shown as it is
};

// A value in its unit, read as format_amount reads it: Symbol as format_amount shows it;
// Percent as "%{number}" (the sign before the number, as the ratio lines show it); Code as
// "{number} {code}", the code standing where the currency symbol would, so only while the
// symbol is shown.
std::string format_in_unit(std::string_view text, const ShownUnit& unit,
                           const DisplayFormat& format);

}  // namespace kx
