// Reading and writing the plain amount texts kept in records ("1234.56": point as decimal mark,
// no grouping). Typed Turkish text ("1.234,56") is turned into this form by the engine before
// it reaches these functions.
#pragma once

#include <kx/dec128.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

// Reads a stored amount text. White space (Unicode) is trimmed from both ends and every "," is
// taken as the decimal point; there is no thousands grouping. Accepts what Dec128::parse
// accepts and, when that fails and the text holds an "e" or "E", scientific notation.
// "12,5" -> 12.5, "1,5e3" -> 1500, "2e-2" -> 0.02, "-3" -> -3.
// Nothing for an empty or blank text, a grouped text such as "1.234,56" (it becomes
// "1.234.56"), any other malformed text, and an integer part beyond the decimal range.
std::optional<Dec128> parse_decimal_lenient(std::string_view text);

// True for the plain form the program writes: an optional "-", digits, and optionally a "."
// followed by digits ("1234.56", "-80.5", "0125"); nothing around them.
bool is_plain_amount_text(std::string_view text) noexcept;

// The plain text of a value is written by format_plain_number (kx/numarq.hpp).

}  // namespace kx
