// Whole powers by repeated multiplication.
#include "dec_internal.hpp"

namespace kx {

DecResult dec_pow_whole(const Dec128& base, unsigned k) noexcept {
    constexpr unsigned max_exponent = 1000;
    if (k > max_exponent) return std::unexpected(DecError::Domain);
    if (k == 0) return Dec128::from_int(1);
    // One product at a time, each shortened by dec_mul, so that a result never depends on how
    // the exponent splits into squarings.
    Dec128 result = base;
    for (unsigned i = 1; i < k; ++i) {
        const DecResult next = dec_mul(result, base);
        if (!next) return next;
        result = *next;
    }
    return result;
}

}  // namespace kx
