// Pieces shared by the Dec128 operations: building a value from checked parts and shortening
// an exact wide result to what a Dec128 holds.
#pragma once

#include "kx/dec128.hpp"
#include "wide_int.hpp"

namespace kx {

struct DecInternals {
    // The caller guarantees magnitude < 2^96 and scale <= 28.
    static constexpr Dec128 make(bool negative, wide::u128 magnitude, unsigned scale) noexcept {
        return Dec128(negative, magnitude, scale);
    }
};

namespace dec_detail {

inline constexpr Dec128 make(bool negative, wide::u128 magnitude, unsigned scale) noexcept {
    return DecInternals::make(negative, magnitude, scale);
}

// The value (-1)^negative * (q + f) / 10^scale, where 0 <= f < 1 and round_up tells whether
// f >= 1/2, as a Dec128: places are dropped, the midpoint away from zero, until the magnitude is
// below 2^96 and the scale at most 28. Overflow when even scale 0 does not fit. Any scale is
// accepted on entry (products reach 56).
DecResult shorten(bool negative, const wide::U256& q, unsigned scale, bool round_up) noexcept;

// The same value with its trailing zero places removed (1.2500 -> 1.25, 0.00 -> 0).
Dec128 without_trailing_zeros(const Dec128& x) noexcept;

// Compares ma / 10^sa with mb / 10^sb: -1, 0 or 1.
int compare_magnitudes(wide::u128 ma, unsigned sa, wide::u128 mb, unsigned sb) noexcept;

}  // namespace dec_detail
}  // namespace kx
