/*
 * Implements the CheckedDec operators. Each one goes through combine, which turns a failed operand
 * into a failed result and otherwise wraps the DecResult of the dec_* call, so that call's own
 * failures also become a failed value. Rounding passes a failed value through unchanged.
 */
#include "checked_dec.hpp"

namespace kx {

namespace {

template <class Op>
CheckedDec combine(const CheckedDec& a, const CheckedDec& b, Op op) noexcept {
    // The error kind passed here is discarded, because the DecResult constructor keeps only a
    // value, so labelling the failure Overflow loses nothing.
    if (!a.ok() || !b.ok()) return CheckedDec(DecResult(std::unexpect, DecError::Overflow));
    return CheckedDec(op(a.value(), b.value()));
}

CheckedDec rounded(const CheckedDec& x, unsigned places) noexcept {
    if (!x.ok()) return x;
    return CheckedDec(round_places(x.value(), places));
}

}  // namespace

CheckedDec operator+(const CheckedDec& a, const CheckedDec& b) noexcept {
    return combine(a, b, dec_add);
}

CheckedDec operator-(const CheckedDec& a, const CheckedDec& b) noexcept {
    return combine(a, b, dec_sub);
}

CheckedDec operator*(const CheckedDec& a, const CheckedDec& b) noexcept {
    return combine(a, b, dec_mul);
}

CheckedDec operator/(const CheckedDec& a, const CheckedDec& b) noexcept {
    return combine(a, b, dec_div);
}

CheckedDec round2(const CheckedDec& x) noexcept {
    return rounded(x, 2);
}
CheckedDec round4(const CheckedDec& x) noexcept {
    return rounded(x, 4);
}

}  // namespace kx
