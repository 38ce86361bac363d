// Natural logarithm and exponential in 120-bit binary fixed point.
#include "fixed_point.hpp"

namespace kx {

using wide::u128;
using wide::U256;

namespace {

// ln(y) for y in [1/sqrt2, sqrt2] as 2 atanh(z), z = (y - 1) / (y + 1), |z| < 0.172: the series
// z + z^3/3 + z^5/5 + ... needs about 25 terms for 120 bits. Gives |ln y| and its sign.
u128 ln_near_one(u128 y, bool& negative) noexcept {
    negative = y < fixed::one;
    const u128 z = fixed::div(negative ? fixed::one - y : y - fixed::one, y + fixed::one);
    const u128 z2 = fixed::mul(z, z);
    u128 power = z, sum = z;
    for (unsigned k = 3;; k += 2) {
        power = fixed::mul(power, z2);
        const u128 term = power / k;
        if (term == 0) break;
        sum += term;
    }
    return 2 * sum;
}

// exp(r) for 0 <= r < ln 2 by its Taylor series (about 30 terms for 120 bits).
u128 exp_reduced(u128 r) noexcept {
    u128 term = fixed::one, sum = fixed::one;
    for (unsigned k = 1;; ++k) {
        term = fixed::mul(term, r) / k;
        if (term == 0) break;
        sum += term;
    }
    return sum;
}

}  // namespace

// x = 2^k * y with y in [1/sqrt2, sqrt2], so ln x = k ln 2 + ln y without cancellation near 1.
DecResult dec_ln(const Dec128& x) noexcept {
    if (x.is_zero() || x.is_negative()) return std::unexpected(DecError::Domain);
    const u128 m = x.magnitude();
    const u128 divisor = wide::pow10(x.scale());
    // floor(log2 x) is k0 or k0 - 1.
    int k = int(wide::bit_length(m)) - int(wide::bit_length(divisor));
    // y = m * 2^-k / 10^scale; m < 2^(k+2) * 10^scale keeps the shifted value below 2^216.
    const auto y_for = [&](int power) {
        U256 n = wide::shift_left(U256::of(m), unsigned(int(fixed::frac_bits) - power));
        wide::divmod(n, divisor);
        return n.low128();
    };
    u128 y = y_for(k);
    if (y < fixed::one) y = y_for(--k);
    if (y > fixed::sqrt2) {
        y >>= 1;
        ++k;
    }
    bool ln_y_negative = false;
    const u128 ln_y = ln_near_one(y, ln_y_negative);

    // k ln 2 (|k| <= 96) and ln y, each below 2^127: combine with signs.
    const bool k_negative = k < 0;
    const u128 k_ln2 = u128(k_negative ? -k : k) * fixed::ln2;
    if (k_negative == ln_y_negative || k == 0) {
        return fixed::to_decimal(k == 0 ? ln_y_negative : k_negative, k_ln2 + ln_y, 0);
    }
    if (k_ln2 >= ln_y) return fixed::to_decimal(k_negative, k_ln2 - ln_y, 0);
    return fixed::to_decimal(ln_y_negative, ln_y - k_ln2, 0);
}

// exp(x) = 2^n * exp(r) with n = floor(x / ln 2) and 0 <= r < ln 2.
DecResult dec_exp(const Dec128& x) noexcept {
    if (x.is_zero()) return Dec128::from_int(1);
    // exp(67) > 2^96 overflows; exp(-70) rounds to zero at 28 places.
    const Dec128 bound = Dec128::from_int(70);
    if (x.abs() > bound) {
        if (x.is_negative()) return Dec128{};
        return std::unexpected(DecError::Overflow);
    }
    const u128 ax = fixed::from_decimal(x.magnitude(), x.scale());
    u128 n = ax / fixed::ln2;
    u128 r = ax - n * fixed::ln2;
    int power2 = int(n);
    if (x.is_negative()) {  // -ax = -(n + 1) ln 2 + (ln 2 - r)
        power2 = -power2;
        if (r != 0) {
            --power2;
            r = fixed::ln2 - r;
        }
    }
    return fixed::to_decimal(false, exp_reduced(r), power2);
}

}  // namespace kx
