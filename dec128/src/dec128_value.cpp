// Construction, sign, comparison and integer views of Dec128.
#include "dec_internal.hpp"

namespace kx {

using wide::u128;
using wide::U256;

namespace dec_detail {

// Swaps the operands so that ma carries the larger scale, negating the answer, then raises mb to
// that scale. Example: 1.5 (15, 1) against 1.50 (150, 2) swaps; 15 * 10 = 150 equals 150, giving
// 0.
int compare_magnitudes(u128 ma, unsigned sa, u128 mb, unsigned sb) noexcept {
    if (sa < sb) return -compare_magnitudes(mb, sb, ma, sa);
    const unsigned d = sa - sb;
    if (d <= 9) {  // mb * 10^9 < 2^126
        const u128 scaled = mb * wide::pow10(d);
        return ma < scaled ? -1 : (ma > scaled ? 1 : 0);
    }
    // A u128 by u128 product fits 256 bits, so any scale gap compares exactly.
    return wide::compare(U256::of(ma), wide::mul(mb, wide::pow10(d)));
}

}  // namespace dec_detail

Dec128 Dec128::from_int(std::int64_t value) noexcept {
    // Negating in unsigned arithmetic gives the magnitude 2^63 for INT64_MIN, which signed
    // negation could not.
    const auto magnitude = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
    return Dec128(value < 0, magnitude, 0);
}

Dec128 Dec128::from_uint(std::uint64_t value) noexcept {
    return Dec128(false, value, 0);
}

std::optional<Dec128> Dec128::from_parts(bool negative, unsigned __int128 magnitude,
                                         unsigned scale) noexcept {
    // A magnitude of 2^96 or more or a scale above max_scale gives no value rather than a clamped
    // one.
    if (magnitude >= wide::limit96 || scale > max_scale) return std::nullopt;
    return Dec128(negative, magnitude, scale);
}

bool Dec128::fraction_is_zero() const noexcept {
    // Example: 2.500 (2500, scale 3) gives 2500 % 1000 = 500, so false; 3.00 gives 300 % 100 = 0.
    return scale_ == 0 || magnitude_ % wide::pow10(scale_) == 0;
}

Dec128 Dec128::operator-() const noexcept {
    return Dec128(!negative_, magnitude_, scale_);
}

Dec128 Dec128::abs() const noexcept {
    return Dec128(false, magnitude_, scale_);
}

Dec128 Dec128::trunc() const noexcept {
    return Dec128(negative_, scale_ == 0 ? magnitude_ : magnitude_ / wide::pow10(scale_), 0);
}

std::optional<std::int64_t> Dec128::to_int64() const noexcept {
    if (!fraction_is_zero()) return std::nullopt;
    const u128 whole = trunc().magnitude_;
    constexpr u128 int64_limit = u128{1} << 63;
    if (negative_) {
        // A negative whole may equal 2^63, which is INT64_MIN; a positive one must stay below it.
        if (whole > int64_limit) return std::nullopt;
        return std::int64_t(0 - std::uint64_t(whole));
    }
    if (whole >= int64_limit) return std::nullopt;
    return std::int64_t(whole);
}

bool operator==(const Dec128& a, const Dec128& b) noexcept {
    return (a <=> b) == 0;
}

std::strong_ordering operator<=>(const Dec128& a, const Dec128& b) noexcept {
    // A negative zero counts as zero, so -0 and +0 compare equal.
    const bool a_neg = a.is_negative() && !a.is_zero();
    const bool b_neg = b.is_negative() && !b.is_zero();
    if (a_neg != b_neg) return a_neg ? std::strong_ordering::less : std::strong_ordering::greater;
    int c = dec_detail::compare_magnitudes(a.magnitude(), a.scale(), b.magnitude(), b.scale());
    // Between two negatives, the larger magnitude is the smaller value.
    if (a_neg) c = -c;
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

}  // namespace kx
