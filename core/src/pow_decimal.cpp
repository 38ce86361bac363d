#include "pow_decimal.hpp"

#include <cstdint>

namespace kx {

namespace {

// Up to this exponent the repeated product is cheap and exact to the type's precision.
constexpr std::int64_t max_multiplied_exponent = 1000;

}  // namespace

DecResult pow_decimal(const Dec128& base, const Dec128& exponent) {
    if (exponent.fraction_is_zero() &&
        exponent.abs() <= Dec128::from_int(max_multiplied_exponent)) {
        const std::int64_t whole = exponent.to_int64().value_or(0);
        const auto power = dec_pow_whole(base, static_cast<unsigned>(whole < 0 ? -whole : whole));
        if (!power || whole >= 0) return power;
        return dec_div(Dec128::from_int(1), *power);
    }
    if (base <= Dec128{}) return std::unexpected(DecError::Domain);
    const auto log = dec_ln(base);
    if (!log) return log;
    const auto scaled = dec_mul(exponent, *log);
    if (!scaled) return scaled;
    return dec_exp(*scaled);
}

}  // namespace kx
