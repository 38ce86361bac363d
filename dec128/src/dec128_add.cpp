// Addition and subtraction: scales aligned exactly, the result keeps the larger scale and is
// shortened only when it does not fit.
#include <algorithm>

#include "dec_internal.hpp"

namespace kx {

using wide::u128;
using wide::U256;

namespace {

// Sum of two aligned magnitudes with their signs. Magnitudes that cancel give +0; two negative
// operands keep the flag, so -0 + -0 is -0.
template <typename Wide, typename Fit>
DecResult signed_sum(bool a_neg, const Wide& a, bool b_neg, const Wide& b, Fit fit) noexcept {
    if (a_neg == b_neg) return fit(a_neg, a + b);
    if (a < b) return fit(b_neg, b - a);
    return fit(a_neg && a != b, a - b);
}

struct W256 {  // U256 with the operators signed_sum needs
    U256 v;
    friend W256 operator+(const W256& x, const W256& y) { return {wide::add(x.v, y.v)}; }
    friend W256 operator-(const W256& x, const W256& y) { return {wide::sub(x.v, y.v)}; }
    friend bool operator<(const W256& x, const W256& y) { return wide::compare(x.v, y.v) < 0; }
    friend bool operator!=(const W256& x, const W256& y) { return wide::compare(x.v, y.v) != 0; }
};

DecResult add_signed(bool a_neg, const Dec128& a, bool b_neg, const Dec128& b) noexcept {
    const unsigned scale = std::max(a.scale(), b.scale());
    const unsigned da = scale - a.scale(), db = scale - b.scale();
    if (std::max(da, db) <= 9) {  // both aligned magnitudes stay below 2^126
        const u128 ma = a.magnitude() * wide::pow10(da);
        const u128 mb = b.magnitude() * wide::pow10(db);
        return signed_sum(a_neg, ma, b_neg, mb, [scale](bool neg, u128 m) noexcept -> DecResult {
            if (m < wide::limit96) return dec_detail::make(neg, m, scale);
            return dec_detail::shorten(neg, U256::of(m), scale, false);
        });
    }
    const W256 ma{wide::mul(a.magnitude(), wide::pow10(da))};
    const W256 mb{wide::mul(b.magnitude(), wide::pow10(db))};
    return signed_sum(a_neg, ma, b_neg, mb, [scale](bool neg, const W256& m) noexcept {
        return dec_detail::shorten(neg, m.v, scale, false);
    });
}

}  // namespace

DecResult dec_add(const Dec128& a, const Dec128& b) noexcept {
    return add_signed(a.is_negative(), a, b.is_negative(), b);
}

DecResult dec_sub(const Dec128& a, const Dec128& b) noexcept {
    return add_signed(a.is_negative(), a, !b.is_negative(), b);
}

}  // namespace kx
