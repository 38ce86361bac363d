/*
 * Unsigned binary fixed-point arithmetic with frac_bits fractional bits, plus conversion from and
 * to Dec128. Each step widens to 256 bits, which keeps the shift or product exact, then truncates.
 * Only to_decimal rounds, at half a unit of the 28th place, and it strips trailing zeros.
 */
#include "fixed_point.hpp"

namespace kx::fixed {

using wide::U256;

u128 mul(u128 a, u128 b) noexcept {
    return wide::shift_right(wide::mul(a, b), frac_bits).low128();
}

u128 div(u128 a, u128 b) noexcept {
    U256 n = wide::shift_left(U256::of(a), frac_bits);
    wide::divmod(n, b);
    return n.low128();
}

u128 from_decimal(u128 magnitude, unsigned scale) noexcept {
    U256 n = wide::shift_left(U256::of(magnitude), frac_bits);
    wide::divmod(n, wide::pow10(scale));
    return n.low128();
}

DecResult to_decimal(bool negative, u128 value, int power2) noexcept {
    // value * 2^power2 * 10^28 = (value * 10^28) >> (120 - power2); callers keep power2 < 120.
    const unsigned shift = unsigned(int(frac_bits) - power2);
    const U256 scaled = wide::mul(value, wide::pow10(Dec128::max_scale));
    const U256 q = wide::shift_right(scaled, shift);
    // The highest shifted-out bit is half a unit of the last kept place; with shift 0 nothing is
    // dropped.
    const bool round_up = shift > 0 && wide::bit_at(scaled, shift - 1);
    const DecResult r = dec_detail::shorten(negative, q, Dec128::max_scale, round_up);
    if (!r) return r;
    return dec_detail::without_trailing_zeros(*r);
}

}  // namespace kx::fixed
