// The engine's way in and out for numbers: Turkish typed text ("1.234,56", "1,234.56",
// "(1.250+750)*18%") to Dec128, and Dec128 to plain text ("1234.56") or display text
// ("1.234,56").
#pragma once

#include <cstddef>
#include <expected>
#include <kx/dec128.hpp>  // round_places, the one rounding rule of the engine
#include <kx/numarq.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

// A cleaned text longer than this is refused as an expression; it also bounds the nesting
// depth of the expression rules.
inline constexpr std::size_t MAX_EXPRESSION_BYTES = 256;
// The most decimals format_tr_number writes.
inline constexpr unsigned MAX_DISPLAY_PLACES = 28;

// Reads a typed number. All Unicode White_Space is removed first, wherever it stands. A text
// holding any of % ( ) * + - / is an expression of + - * / ( ), unary + and -, and a postfix
// % on a number (divides that number by 100: "100+18%" is 100.18); other text is one number
// read by parse_tr_literal. The value is exact, not rounded.
// Messages: "Boş girdi"; "Geçersiz ifade: '{}' (dört işlem, parantez ve % desteklenir)" for any
// refused expression (over 256 bytes, bad characters or syntax, division by zero, overflow);
// otherwise those of parse_tr_literal. Never throws.
std::expected<Dec128, std::string> parse_tr_number(std::string_view text);

// parse_tr_number without the message.
std::optional<Dec128> try_parse_tr_number(std::string_view text);

// Reads one number of ASCII digits, '.' and ','. A trailing separator after a digit is
// dropped ("12," is 12). The decimal mark is chosen from the text: only ',' -> comma; both ->
// the one that occurs last; only '.' -> a thousands grouping when the text is such a grouping
// ("12.500" is 12500, "1.234" is 1234), else the decimal point ("1.5", "0.500", "1234.567").
// The written scale is kept. Messages: "Geçersiz karakter içeren sayı: '{}' (yalnız rakam, '.'
// ve ',' kabul edilir)" for other characters or an empty text; "Girdi çok uzun: {} karakter (en
// fazla 64 olmalı)"; "Girdide rakam yok: '{}'"; "Geçersiz binlik gruplama: '{}' (ilk grup 1-3
// hane, sonra tam 3 haneli gruplar olmalı)" (also for an integer part beyond 2^96 - 1).
std::expected<Dec128, std::string> parse_tr_literal(std::string_view text);

// format_plain_number, the plain text writer, comes with kx/numarq.hpp.

// Display text: x rounded (round_places) to min(places, 28) decimals, the integer digits
// grouped by '.', ',' before exactly that many decimals, none when places is 0
// (1234567.891, 2 -> "1.234.567,89"; -1234.5, 2 -> "-1.234,50"; 999.5, 0 -> "1.000").
// A value that rounds to zero has no sign ("0", "0,00").
std::string format_tr_number(const Dec128& x, unsigned places);

}  // namespace kx
