// Dec128: the exact decimal number behind every amount in Kestrane.
//
// A value is a sign flag, a 96-bit unsigned magnitude (0 .. 2^96 - 1) and a scale of 0..28
// decimal places: value = (-1)^sign * magnitude / 10^scale. Negative zero exists (negation
// flips the flag, also of zero) but compares equal to zero everywhere.
//
// Every operation is quiet: it returns a value or a DecError and never throws. Rounding only
// happens where a call says so (round_places), or where an exact result does not fit, in which
// case the fraction is shortened to what fits, the midpoint rounded away from zero.
#pragma once

#include <compare>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

enum class DecError : std::uint8_t {
    Overflow,        // the integer part of the result does not fit in 96 bits
    DivisionByZero,  // a zero divisor
    InvalidText,     // the text is not a number of the accepted form
    Domain,          // ln of a value <= 0; a whole power above 1000
};

class Dec128 {
public:
    static constexpr unsigned max_scale = 28;

    constexpr Dec128() noexcept = default;  // +0 with scale 0

    // Exact conversions from machine integers (scale 0); never fail.
    static Dec128 from_int(std::int64_t value) noexcept;
    static Dec128 from_uint(std::uint64_t value) noexcept;

    // The value with the given parts; nothing when magnitude >= 2^96 or scale > 28.
    static std::optional<Dec128> from_parts(bool negative, unsigned __int128 magnitude,
                                            unsigned scale) noexcept;

    // Reads "[+|-]digits[.digits]" keeping the written scale ("1.50" has scale 2, "-0.00" is a
    // negative zero with scale 2). ".5" and "5." read (0.5 and 5); "+5" reads as 5; leading
    // zeros are allowed. White space, grouping and exponents are not accepted.
    // More than 28 fraction digits, or more than fit in 96 bits beside the integer digits, are
    // rounded to what fits, the midpoint away from zero ("0.00000000000000000000000000005" is
    // 0.0000000000000000000000000001). Fails with InvalidText on an empty or malformed text and
    // with Overflow when the integer part exceeds 2^96 - 1 (or the rounding carries it past).
    static std::expected<Dec128, DecError> parse(std::string_view text) noexcept;

    // parse, plus scientific notation: a mantissa as above, "e" or "E", an optionally signed
    // exponent of at least one digit ("1.5e3" is 1500, "2e-2" is 0.02, "1.50e1" is 15.0). The
    // scale is the written one minus the exponent, at least 0. Digits pushed past 28 places are
    // rounded as in parse; a value that lands past 2^96 - 1 gives Overflow.
    static std::expected<Dec128, DecError> parse_scientific(std::string_view text) noexcept;

    // Canonical text: "-" when the sign flag is set, the integer digits (at least "0") and,
    // when scale > 0, "." and exactly scale digits ("1234.5600", "-0.00"). Never grouping or
    // an exponent.
    std::string to_string() const;

    bool is_negative() const noexcept { return negative_; }  // the sign flag, also of -0
    bool is_zero() const noexcept { return magnitude_ == 0; }
    bool fraction_is_zero() const noexcept;  // a whole value, whatever its scale
    unsigned scale() const noexcept { return scale_; }
    unsigned __int128 magnitude() const noexcept { return magnitude_; }

    Dec128 operator-() const noexcept;  // flips the sign flag, also of zero
    Dec128 abs() const noexcept;
    Dec128 trunc() const noexcept;  // the integer part (toward zero), scale 0

    // The value as a 64-bit integer when it is whole and fits; nothing otherwise.
    std::optional<std::int64_t> to_int64() const noexcept;

    // Comparison by value: -0 == 0, 1.50 == 1.5.
    friend bool operator==(const Dec128& a, const Dec128& b) noexcept;
    friend std::strong_ordering operator<=>(const Dec128& a, const Dec128& b) noexcept;

private:
    // The arithmetic in dec128/src builds values whose parts it has already checked.
    friend struct DecInternals;
    constexpr Dec128(bool negative, unsigned __int128 magnitude, unsigned scale) noexcept
        : magnitude_(magnitude), scale_(std::uint8_t(scale)), negative_(negative) {}

    unsigned __int128 magnitude_ = 0;
    std::uint8_t scale_ = 0;
    bool negative_ = false;
};

using DecResult = std::expected<Dec128, DecError>;

// Arithmetic: exact whenever the exact result fits; otherwise the fraction is shortened to what
// fits in 96 bits and 28 places, the midpoint away from zero (1/3 is
// 0.3333333333333333333333333333). Overflow only when the integer part cannot fit; a zero divisor
// gives DivisionByZero.
// Scales: a sum or difference keeps the larger scale (1.50 + 1 = 2.50), a product the sum of the
// scales (1.10 * 2.0 = 2.200), each shortened only when it does not fit. An exact quotient has no
// trailing zero places (10 / 4 = 2.5, 1.50 / 0.5 = 3, 0 / 7 = 0); an inexact one has as many
// places as fit beside its integer part (100 / 3 = 33.333333333333333333333333333).
// Signs: a product or quotient is negative when exactly one operand's flag is set, also when it
// is zero (-0 * 5 = -0); a sum whose magnitudes cancel is +0, while -0 + -0 stays -0.
DecResult dec_add(const Dec128& a, const Dec128& b) noexcept;
DecResult dec_sub(const Dec128& a, const Dec128& b) noexcept;
DecResult dec_mul(const Dec128& a, const Dec128& b) noexcept;
DecResult dec_div(const Dec128& a, const Dec128& b) noexcept;

// x rounded to n places (n is capped at 28), the midpoint away from zero on the magnitude
// (2.345 -> 2.35, -2.345 -> -2.35, 0.005 -> 0.01). A value with scale <= n is returned as it is.
// Never fails. Not banker's rounding.
Dec128 round_places(const Dec128& x, unsigned places) noexcept;

// base^k for 0 <= k <= 1000 by repeated guarded multiplication, base * base * ... one factor at a
// time, each product shortened as in dec_mul (so 1.035^12 is 1.5110686573463616099616285158);
// base^0 is 1 with scale 0, also 0^0. Overflow is a failure; k > 1000 gives Domain.
DecResult dec_pow_whole(const Dec128& base, unsigned k) noexcept;

// Natural logarithm of x > 0 (Domain otherwise, -0 included) and exponential (Overflow when the
// result does not fit, from about exp(66.55); exp(x) below about -65.2 is 0). The result
// carries as many places as fit (at most 28) with trailing zeros removed, so ln(1) is 0 and
// exp(0) is 1. Computed with about 36 digits, so the result is the exact value rounded
// to its last place except in rare near-midpoint cases (one unit in the last place at most);
// well beyond 24 significant digits wherever the value has them.
DecResult dec_ln(const Dec128& x) noexcept;
DecResult dec_exp(const Dec128& x) noexcept;

}  // namespace kx
