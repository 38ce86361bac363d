// Unsigned binary fixed point with 120 fraction bits (values below 256), the working precision
// of ln and exp: about 36 decimal digits, so that their Dec128 results are right to the place.
#pragma once

#include "dec_internal.hpp"

namespace kx::fixed {

using wide::u128;

inline constexpr unsigned frac_bits = 120;
inline constexpr u128 one = u128{1} << frac_bits;
inline constexpr u128 ln2 = (u128{0xb17217f7d1cf79} << 64) | 0xabc9e3b39803f2f7;
inline constexpr u128 sqrt2 = (u128{0x16a09e667f3bcc9} << 64) | 0x8b2fb1366ea957d;

// a * b, truncated.
u128 mul(u128 a, u128 b) noexcept;

// a / b for b > 0 and a quotient below 256, truncated.
u128 div(u128 a, u128 b) noexcept;

// magnitude / 10^scale; the caller keeps the value below 256.
u128 from_decimal(u128 magnitude, unsigned scale) noexcept;

// (-1)^negative * value * 2^power2 as a Dec128, rounded to as many places as fit.
DecResult to_decimal(bool negative, u128 value, int power2) noexcept;

}  // namespace kx::fixed
