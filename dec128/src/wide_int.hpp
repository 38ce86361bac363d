// Unsigned integers wider than 128 bits for the intermediates of Dec128 arithmetic: products of
// two 96-bit magnitudes, magnitudes scaled by up to 10^38, and the fixed-point values of ln/exp.
#pragma once

#include <bit>
#include <cstdint>

namespace kx::wide {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

inline constexpr u128 limit96 = u128{1} << 96;  // one past the largest magnitude

// 256-bit unsigned integer, four 64-bit limbs, least significant first.
struct U256 {
    u64 w[4] = {0, 0, 0, 0};

    static constexpr U256 of(u128 v) noexcept { return U256{{u64(v), u64(v >> 64), 0, 0}}; }
    constexpr bool fits_u128() const noexcept { return (w[2] | w[3]) == 0; }
    constexpr u128 low128() const noexcept { return (u128(w[1]) << 64) | w[0]; }
    constexpr bool is_zero() const noexcept { return (w[0] | w[1] | w[2] | w[3]) == 0; }
};

// 10^k for k <= 38, the largest power of ten below 2^128.
inline constexpr unsigned max_pow10_exponent = 38;
u128 pow10(unsigned k) noexcept;

// Number of decimal digits of v (1 for zero).
unsigned decimal_digits(u128 v) noexcept;

// Number of significant bits (0 for zero).
inline unsigned bit_length(u128 v) noexcept {
    const u64 hi = u64(v >> 64);
    return hi ? 128 - unsigned(std::countl_zero(hi)) : 64 - unsigned(std::countl_zero(u64(v)));
}
unsigned bit_length(const U256& v) noexcept;

// The full 256-bit product.
U256 mul(u128 a, u128 b) noexcept;

// Sum and difference modulo 2^256; callers keep them in range (b <= a for sub).
U256 add(const U256& a, const U256& b) noexcept;
U256 sub(const U256& a, const U256& b) noexcept;

int compare(const U256& a, const U256& b) noexcept;  // -1, 0 or 1

// Shifts; bits shifted past either end are lost.
U256 shift_left(const U256& v, unsigned bits) noexcept;
U256 shift_right(const U256& v, unsigned bits) noexcept;
bool bit_at(const U256& v, unsigned index) noexcept;  // false beyond bit 255

// a / b and its remainder for b > 0, with short paths for operands of one limb.
u128 divmod(u128 a, u128 b, u128& rem) noexcept;

// Divides v by a non-zero divisor in place and returns the remainder.
u128 divmod(U256& v, u128 divisor) noexcept;

}  // namespace kx::wide
