// Multiplication and division through 256-bit intermediates.
#include <algorithm>

#include "dec_internal.hpp"

namespace kx {

using wide::u128;
using wide::U256;

namespace {

// The most places (at most room) that can follow the integer part q within 96 bits.
unsigned places_beside(u128 q, unsigned room) noexcept {
    if (q == 0) return room;
    constexpr unsigned max_digits = 29;  // 2^96 - 1 has 29 digits
    const unsigned digits = wide::decimal_digits(q);
    if (digits >= max_digits) return 0;
    unsigned places = std::min(room, max_digits - digits);
    if (digits + places == max_digits && q * wide::pow10(places) >= wide::limit96) --places;
    return places;
}

}  // namespace

DecResult dec_mul(const Dec128& a, const Dec128& b) noexcept {
    const bool negative = a.is_negative() != b.is_negative();
    const unsigned scale = a.scale() + b.scale();
    const u128 ma = a.magnitude(), mb = b.magnitude();
    if (((ma | mb) >> 64) == 0) {
        const u128 product = ma * mb;
        if (product < wide::limit96 && scale <= Dec128::max_scale) {
            return dec_detail::make(negative, product, scale);
        }
        return dec_detail::shorten(negative, U256::of(product), scale, false);
    }
    return dec_detail::shorten(negative, wide::mul(ma, mb), scale, false);
}

// An exact quotient is given without trailing zero places (10 / 4 = 2.5, 1.50 / 0.5 = 3); an
// inexact one gets as many places as fit beside its integer part, up to 28.
DecResult dec_div(const Dec128& a, const Dec128& b) noexcept {
    if (b.is_zero()) return std::unexpected(DecError::DivisionByZero);
    const bool negative = a.is_negative() != b.is_negative();
    if (a.is_zero()) return dec_detail::make(negative, 0, 0);

    // a / b = (ma / mb) * 10^(sb - sa): bring the numerator to a scale of at least 0.
    const int shift = int(a.scale()) - int(b.scale());
    const u128 divisor = b.magnitude();
    unsigned scale;
    u128 whole, rem;
    if (shift >= 0) {
        scale = unsigned(shift);
        whole = wide::divmod(a.magnitude(), divisor, rem);
    } else {
        scale = 0;
        U256 n = wide::mul(a.magnitude(), wide::pow10(unsigned(-shift)));
        rem = wide::divmod(n, divisor);
        if (!n.fits_u128() || n.low128() >= wide::limit96) {
            return std::unexpected(DecError::Overflow);
        }
        whole = n.low128();
    }
    if (rem == 0)
        return dec_detail::without_trailing_zeros(dec_detail::make(negative, whole, scale));

    const unsigned places = places_beside(whole, Dec128::max_scale - scale);
    if (places == 0)
        return dec_detail::shorten(negative, U256::of(whole), scale, 2 * rem >= divisor);
    U256 fraction = wide::mul(rem, wide::pow10(places));
    const u128 last_rem = wide::divmod(fraction, divisor);  // fraction < 10^places now
    const u128 digits = whole * wide::pow10(places) + fraction.low128();
    scale += places;
    if (last_rem == 0 && digits < wide::limit96) {
        return dec_detail::without_trailing_zeros(dec_detail::make(negative, digits, scale));
    }
    return dec_detail::shorten(negative, U256::of(digits), scale, 2 * last_rem >= divisor);
}

}  // namespace kx
