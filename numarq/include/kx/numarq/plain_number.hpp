// The plain number text kept in records and handed between modules ("1234.56": a point as the
// decimal mark, no grouping); parse_number_text with SeparatorMode::DotDecimal reads it back.
#pragma once

#include <kx/dec128.hpp>
#include <string>

namespace kx {

// Plain text: the canonical text without trailing fraction zeros and without a bare '.';
// any zero is "0" ("1234.5600" -> "1234.56", "100.00" -> "100", "-0.00" -> "0", "1000" stays).
std::string format_plain_number(const Dec128& x);

}  // namespace kx
