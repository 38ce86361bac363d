// Dec128 beside GCC's std::decimal::decimal128 (libgcc's BID arithmetic) on the same operands.
//
// libstdc++ offers decimal128 arithmetic but no text conversion and no rounding to places, so
// the decimal128 side of those three is built here the way a program would have to:
// - parse: scan sign, digits and point into a 128-bit coefficient and pack the BID128 fields;
// - print: unpack the BID128 fields and write the coefficient's digits with the point placed
//   (same digit loop as Dec128's);
// - round to 2 places: multiply by 100, add +-0.5, truncate through long long, pack with
//   exponent -2 (no quantize in libgcc).
// These references do no more than the bare work, so the ratios err against Dec128.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <decimal/decimal>
#include <string>
#include <string_view>
#include <vector>

#include "kx/dec128.hpp"

namespace {

using std::decimal::decimal128;
using u128 = unsigned __int128;

// Eight operands, signed and with 0 to 4 places. Both libraries start from these same texts, so
// each paired benchmark works on equal values. Loops pick them with i % 8.
constexpr std::array<std::string_view, 8> amount_texts = {
    "1234.56", "98765.4321", "0.18", "100000", "3.5", "-250.75", "1.035", "7391.09"};

// BID128: sign bit, 14-bit exponent biased by 6176, 113-bit coefficient (small-coefficient form).
decimal128 pack_bid(bool negative, u128 coefficient, int exponent) {
    // Example: "1234.56" arrives as coefficient 123456 and exponent -2, giving an exponent field
    // of 6174. The coefficient must fit 113 bits and exponent + 6176 must fit 14 bits, or the bits
    // run into the neighbouring fields.
    const u128 bits =
        (u128(negative) << 127) | (u128(unsigned(exponent + 6176)) << 113) | coefficient;
    std::decimal::decimal128::__decfloat128 raw;
    // The memcpy copies the bit pattern as it is, so the decimal128 holds exactly the fields built
    // above rather than a converted value.
    std::memcpy(&raw, &bits, sizeof raw);
    return decimal128(raw);
}

void unpack_bid(decimal128 d, bool& negative, u128& coefficient, int& exponent) {
    // This is the inverse of pack_bid: the sign is the top bit, 0x3FFF masks the 14 exponent bits,
    // and the low 113 bits are the coefficient.
    const auto raw = d.__getval();
    u128 bits;
    std::memcpy(&bits, &raw, sizeof bits);
    negative = (bits >> 127) != 0;
    exponent = int((bits >> 113) & 0x3FFF) - 6176;
    coefficient = bits & ((u128{1} << 113) - 1);
}

// An optional sign comes first. Each digit is appended to the coefficient, and each digit after
// the point lowers the exponent by one. Example: "-250.75" gives negative, coefficient 25075 and
// exponent -2. Any other character, a second point included, returns zero. Empty text gives
// coefficient 0 and exponent 0.
decimal128 reference_parse(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    u128 coefficient = 0;
    int exponent = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            coefficient = coefficient * 10 + unsigned(c - '0');
            exponent -= point ? 1 : 0;
        } else {
            return decimal128(0);
        }
    }
    return pack_bid(negative, coefficient, exponent);
}

std::string reference_print(decimal128 d) {
    bool negative;
    u128 coefficient;
    int exponent;
    unpack_bid(d, negative, coefficient, exponent);
    // Least significant first, 19 digits per 64-bit chunk (the same digit work as Dec128's).
    char digits[48];
    std::size_t n = 0;
    // 10^19 is the largest power of ten below 2^64. Every full chunk writes exactly 19 digits, so
    // zeros inside the number are kept. The last, partial chunk stops at zero, so no leading zeros
    // are written.
    constexpr std::uint64_t chunk = 10'000'000'000'000'000'000ULL;
    while (coefficient >= chunk) {
        std::uint64_t low = std::uint64_t(coefficient % chunk);
        coefficient /= chunk;
        for (int k = 0; k < 19; ++k, low /= 10) digits[n++] = char('0' + low % 10);
    }
    for (auto low = std::uint64_t(coefficient); low != 0; low /= 10) {
        digits[n++] = char('0' + low % 10);
    }
    // The digits are padded to at least places + 1 so that one digit stands before the point.
    // Example: 0.18 has coefficient 18 and exponent -2, so "81" becomes "810" and prints as
    // "0.18". A zero coefficient prints "0".
    const std::size_t places = exponent < 0 ? std::size_t(-exponent) : 0;
    while (n < places + 1) digits[n++] = '0';
    char out[64];
    std::size_t len = 0;
    if (negative) out[len++] = '-';
    // The digits were stored least significant first, so both halves are copied backwards.
    for (std::size_t k = n; k > places; --k) out[len++] = digits[k - 1];
    if (places > 0) {
        out[len++] = '.';
        for (std::size_t k = places; k > 0; --k) out[len++] = digits[k - 1];
    }
    return std::string(out, len);
}

decimal128 reference_round2(decimal128 x) {
    // Rounds half away from zero. Example: 0.630 becomes 63.0, then 63.5 after adding 0.5, then 63
    // after truncation, giving 0.63. And -1.2345 becomes -123.45, then -123.95, then -123, giving
    // -1.23.
    decimal128 t = x * decimal128(100);
    t += t < decimal128(0) ? decimal128(-0.5) : decimal128(0.5);
    const long long whole = std::decimal::decimal128_to_long_long(t);
    // pack_bid takes a magnitude and a separate sign, so the sign is split off here.
    return pack_bid(whole < 0, u128(whole < 0 ? -whole : whole), -2);
}

// Built before the timed loops, so parsing never counts toward an arithmetic benchmark.
std::vector<kx::Dec128> dec_amounts() {
    std::vector<kx::Dec128> v;
    for (const auto t : amount_texts) v.push_back(*kx::Dec128::parse(t));
    return v;
}

std::vector<decimal128> bid_amounts() {
    std::vector<decimal128> v;
    for (const auto t : amount_texts) v.push_back(reference_parse(t));
    return v;
}

// Operands that give long results: 1/3-like quotients and 28-place values.
std::vector<kx::Dec128> dec_long_values() {
    // Dividing 1 by each amount's magnitude gives the long quotients, such as 1/3.5. None of the
    // amounts is zero, so every dec_div result can be dereferenced.
    const auto one = kx::Dec128::from_int(1);
    std::vector<kx::Dec128> v;
    for (const auto& a : dec_amounts()) v.push_back(*kx::dec_div(one.abs(), a.abs()));
    return v;
}

std::vector<decimal128> bid_long_values() {
    std::vector<decimal128> v;
    // The same quotients on the decimal128 side, with the magnitude taken by hand because the type
    // has no abs here.
    for (const auto& a : bid_amounts()) v.push_back(decimal128(1) / (a < decimal128(0) ? -a : a));
    return v;
}

void BM_Dec128_Parse(benchmark::State& state) {
    // The index cycles through the eight texts so that no single input dominates. The returned
    // value goes to DoNotOptimize so the parse is not dropped.
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kx::Dec128::parse(amount_texts[i++ % amount_texts.size()]));
    }
}
void BM_Decimal128_Parse(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reference_parse(amount_texts[i++ % amount_texts.size()]));
    }
}

template <typename Values, typename Print>
void print_loop(benchmark::State& state, const Values& values, Print print) {
    std::size_t i = 0;
    for (auto _ : state) {
        auto s = print(values[i++ % values.size()]);
        // Passing the buffer pointer to DoNotOptimize keeps the whole string construction inside
        // the timing.
        benchmark::DoNotOptimize(s.data());
    }
}
void BM_Dec128_Print(benchmark::State& state) {
    print_loop(state, dec_amounts(), [](const kx::Dec128& d) { return d.to_string(); });
}
void BM_Decimal128_Print(benchmark::State& state) {
    print_loop(state, bid_amounts(), reference_print);
}
void BM_Dec128_PrintLong(benchmark::State& state) {
    print_loop(state, dec_long_values(), [](const kx::Dec128& d) { return d.to_string(); });
}
void BM_Decimal128_PrintLong(benchmark::State& state) {
    print_loop(state, bid_long_values(), reference_print);
}

template <typename Values, typename Op>
void binary_loop(benchmark::State& state, const Values& values, Op op) {
    std::size_t i = 0;
    const std::size_t n = values.size();
    for (auto _ : state) {
        // Element i is paired with element i + 3 (mod 8), so no operation gets two equal operands.
        // Example: 0 with 3, 7 with 2. For the divisions, no divisor is zero.
        benchmark::DoNotOptimize(op(values[i % n], values[(i + 3) % n]));
        ++i;
    }
}

void BM_Dec128_Add(benchmark::State& state) {
    binary_loop(state, dec_amounts(), kx::dec_add);
}
void BM_Decimal128_Add(benchmark::State& state) {
    binary_loop(state, bid_amounts(), [](decimal128 a, decimal128 b) { return a + b; });
}
void BM_Dec128_Multiply(benchmark::State& state) {
    binary_loop(state, dec_amounts(), kx::dec_mul);
}
void BM_Decimal128_Multiply(benchmark::State& state) {
    binary_loop(state, bid_amounts(), [](decimal128 a, decimal128 b) { return a * b; });
}
void BM_Dec128_MultiplyLong(benchmark::State& state) {
    binary_loop(state, dec_long_values(), kx::dec_mul);
}
void BM_Decimal128_MultiplyLong(benchmark::State& state) {
    binary_loop(state, bid_long_values(), [](decimal128 a, decimal128 b) { return a * b; });
}
void BM_Dec128_Divide(benchmark::State& state) {
    binary_loop(state, dec_amounts(), kx::dec_div);
}
void BM_Decimal128_Divide(benchmark::State& state) {
    binary_loop(state, bid_amounts(), [](decimal128 a, decimal128 b) { return a / b; });
}

void BM_Dec128_DivideLong(benchmark::State& state) {
    binary_loop(state, dec_long_values(), kx::dec_div);
}
void BM_Decimal128_DivideLong(benchmark::State& state) {
    binary_loop(state, bid_long_values(), [](decimal128 a, decimal128 b) { return a / b; });
}

void BM_Dec128_RoundPlaces(benchmark::State& state) {
    std::vector<kx::Dec128> v;  // products with 4 to 8 places, as a calculator rounds them
    const auto amounts = dec_amounts();
    for (std::size_t k = 0; k < amounts.size(); ++k) {
        // Each amount is multiplied by the one two places on. Example: 1234.56 × 0.18 = 222.2208,
        // which then rounds to 2 places.
        v.push_back(*kx::dec_mul(amounts[k], amounts[(k + 2) % amounts.size()]));
    }
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(kx::round_places(v[i++ % v.size()], 2));
}
void BM_Decimal128_RoundPlaces(benchmark::State& state) {
    std::vector<decimal128> v;
    const auto amounts = bid_amounts();
    for (std::size_t k = 0; k < amounts.size(); ++k) {
        // The same pairs of products as the Dec128 side, so both libraries round equal values.
        v.push_back(amounts[k] * amounts[(k + 2) % amounts.size()]);
    }
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(reference_round2(v[i++ % v.size()]));
}

}  // namespace

// Each Dec128 benchmark is registered just before its decimal128 counterpart, so the report lists
// every pair side by side.
BENCHMARK(BM_Dec128_Parse);
BENCHMARK(BM_Decimal128_Parse);
BENCHMARK(BM_Dec128_Print);
BENCHMARK(BM_Decimal128_Print);
BENCHMARK(BM_Dec128_PrintLong);
BENCHMARK(BM_Decimal128_PrintLong);
BENCHMARK(BM_Dec128_Add);
BENCHMARK(BM_Decimal128_Add);
BENCHMARK(BM_Dec128_Multiply);
BENCHMARK(BM_Decimal128_Multiply);
BENCHMARK(BM_Dec128_MultiplyLong);
BENCHMARK(BM_Decimal128_MultiplyLong);
BENCHMARK(BM_Dec128_Divide);
BENCHMARK(BM_Decimal128_Divide);
BENCHMARK(BM_Dec128_DivideLong);
BENCHMARK(BM_Decimal128_DivideLong);
BENCHMARK(BM_Dec128_RoundPlaces);
BENCHMARK(BM_Decimal128_RoundPlaces);
