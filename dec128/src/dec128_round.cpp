// Rounding: round_places and the shortening of exact results that do not fit.
#include <algorithm>

#include "dec_internal.hpp"

namespace kx {

using wide::u128;
using wide::U256;

namespace {

// Drops the k lowest decimal digits of v (v becomes v / 10^k, truncated) and tells whether the
// dropped part was at least half a unit of the new last place. Only the first dropped digit
// decides that, which is why a value that was already truncated may be shortened again.
bool drop_digits(U256& v, unsigned k) noexcept {
    // Lower chunks first: the remainder of the last division holds the leading dropped digits.
    constexpr unsigned chunk = 19;  // 10^19 fits one limb, so each division stays on the short path
    while (k > chunk) {
        wide::divmod(v, wide::pow10(chunk));
        k -= chunk;
    }
    const u128 rem = wide::divmod(v, wide::pow10(k));
    return rem >= 5 * wide::pow10(k - 1);
}

}  // namespace

namespace dec_detail {

DecResult shorten(bool negative, const U256& q, unsigned scale, bool round_up) noexcept {
    unsigned drop = scale > Dec128::max_scale ? scale - Dec128::max_scale : 0;
    const unsigned bits = wide::bit_length(q);
    if (bits > 97) {
        // A lower bound of the places to drop: q >= 2^(bits-1) needs 10^k > 2^(bits-97).
        drop = std::max(drop, ((bits - 97) * 1233) >> 12);
    }
    U256 v = q;
    if (drop > 0) {
        if (drop > scale) return std::unexpected(DecError::Overflow);
        round_up = drop_digits(v, drop);
    }
    while (!v.fits_u128() || v.low128() >= wide::limit96) {
        if (drop >= scale) return std::unexpected(DecError::Overflow);
        round_up = drop_digits(v, 1);
        ++drop;
    }
    u128 magnitude = v.low128() + (round_up ? 1 : 0);
    unsigned result_scale = scale - drop;
    if (magnitude == wide::limit96) {
        // Rounded up to 2^96 = 79228162514264337593543950336: one place less, whose dropped digit
        // (6) rounds up again.
        if (result_scale == 0) return std::unexpected(DecError::Overflow);
        magnitude = wide::limit96 / 10 + 1;
        --result_scale;
    }
    return make(negative, magnitude, result_scale);
}

namespace {

// Removes zero places k at a time while they are there; constant divisors keep it cheap.
template <std::uint64_t Unit, unsigned K>
void strip_zero_places(u128& magnitude, unsigned& scale) noexcept {
    while (scale >= K) {
        if ((magnitude >> 64) == 0) {
            const auto m = std::uint64_t(magnitude);
            if (m % Unit != 0) return;
            magnitude = m / Unit;
        } else {
            if (magnitude % Unit != 0) return;
            magnitude /= Unit;
        }
        scale -= K;
    }
}

}  // namespace

Dec128 without_trailing_zeros(const Dec128& x) noexcept {
    u128 magnitude = x.magnitude();
    unsigned scale = x.scale();
    if (magnitude == 0) return make(x.is_negative(), 0, 0);
    // After each stage fewer than K zero places remain, so the stages find them all.
    strip_zero_places<10'000'000'000'000'000ULL, 16>(magnitude, scale);
    strip_zero_places<100'000'000ULL, 8>(magnitude, scale);
    strip_zero_places<10'000ULL, 4>(magnitude, scale);
    strip_zero_places<100ULL, 2>(magnitude, scale);
    strip_zero_places<10ULL, 1>(magnitude, scale);
    return make(x.is_negative(), magnitude, scale);
}

}  // namespace dec_detail

Dec128 round_places(const Dec128& x, unsigned places) noexcept {
    const unsigned n = std::min(places, Dec128::max_scale);
    if (x.scale() <= n) return x;
    const unsigned k = x.scale() - n;
    const u128 magnitude = x.magnitude();
    const u128 unit = wide::pow10(k);
    u128 rem;
    u128 q = wide::divmod(magnitude, unit, rem);
    if (rem >= unit / 2) ++q;  // unit is 10^k with k >= 1, so unit / 2 is the exact midpoint
    return dec_detail::make(x.is_negative(), q, n);
}

}  // namespace kx
