// Arithmetic that carries its own failure, so that a calculation can be written as formulas
// and checked once at the end instead of after every step.
#pragma once

#include <cstdint>
#include <kx/dec128.hpp>
#include <optional>

namespace kx {

// A Dec128, or the mark that some step on the way to it overflowed or divided by zero.
// Every operation with a failed operand is failed, so checking the values a calculator
// outputs covers every step they were computed from.
class CheckedDec {
public:
    CheckedDec(const Dec128& value) noexcept : value_(value) {}  // NOLINT: implicit on purpose
    CheckedDec(std::int64_t value) noexcept                      // NOLINT: literals in formulas
        : value_(Dec128::from_int(value)) {}
    CheckedDec(const DecResult& result) noexcept {  // NOLINT: the outcome of a dec_* call
        if (result) value_ = *result;
    }

    bool ok() const noexcept { return value_.has_value(); }
    // The value; only meaningful when ok().
    const Dec128& value() const noexcept { return *value_; }

    friend CheckedDec operator+(const CheckedDec& a, const CheckedDec& b) noexcept;
    friend CheckedDec operator-(const CheckedDec& a, const CheckedDec& b) noexcept;
    friend CheckedDec operator*(const CheckedDec& a, const CheckedDec& b) noexcept;
    // A zero divisor makes the quotient failed.
    friend CheckedDec operator/(const CheckedDec& a, const CheckedDec& b) noexcept;

private:
    CheckedDec() noexcept = default;
    std::optional<Dec128> value_;
};

// round_places of a checked value (failed stays failed).
CheckedDec round2(const CheckedDec& x) noexcept;
CheckedDec round4(const CheckedDec& x) noexcept;

// True when none of the values failed.
template <class... Values>
bool all_ok(const Values&... values) noexcept {
    return (values.ok() && ...);
}

}  // namespace kx
