// Reading Dec128 from text and writing its canonical text.
#include <algorithm>
#include <cstring>

#include "dec_internal.hpp"

namespace kx {

using wide::u128;
using wide::U256;

namespace {

bool is_digit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// "[+|-]digits[.digits]" taken apart; at least one digit in all.
struct Mantissa {
    bool negative = false;
    std::string_view int_digits;
    std::string_view frac_digits;
};

std::string_view take_digits(std::string_view text, std::size_t& pos) noexcept {
    const std::size_t start = pos;
    while (pos < text.size() && is_digit(text[pos])) ++pos;
    return text.substr(start, pos - start);
}

std::optional<Mantissa> split_mantissa(std::string_view text) noexcept {
    Mantissa m;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        m.negative = text[pos] == '-';
        ++pos;
    }
    m.int_digits = take_digits(text, pos);
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        m.frac_digits = take_digits(text, pos);
    }
    if (pos != text.size() || (m.int_digits.empty() && m.frac_digits.empty())) return std::nullopt;
    return m;
}

// Appends a digit when the magnitude stays below 2^96.
bool append_digit(u128& magnitude, unsigned digit) noexcept {
    constexpr u128 max = wide::limit96 - 1;
    constexpr u128 max_div10 = max / 10;
    constexpr unsigned max_last = unsigned(max % 10);
    if (magnitude > max_div10 || (magnitude == max_div10 && digit > max_last)) return false;
    magnitude = magnitude * 10 + digit;
    return true;
}

// Exponents beyond this make every non-zero mantissa overflow or round to zero.
constexpr long long exponent_cap = 100000;

// The value of the mantissa's digits times 10^exponent, keeping the written places.
DecResult assemble(const Mantissa& m, long long exponent) noexcept {
    const auto digit_at = [&m](long long i) {
        const auto n = static_cast<long long>(m.int_digits.size());
        return unsigned((i < n ? m.int_digits[i] : m.frac_digits[i - n]) - '0');
    };
    const auto count = static_cast<long long>(m.int_digits.size() + m.frac_digits.size());
    const long long places = static_cast<long long>(m.frac_digits.size()) - exponent;

    u128 magnitude = 0;
    if (places <= 0) {  // a whole number: all digits, then -places zeros
        for (long long i = 0; i < count; ++i) {
            if (!append_digit(magnitude, digit_at(i))) return std::unexpected(DecError::Overflow);
        }
        if (magnitude == 0) return dec_detail::make(m.negative, 0, 0);
        for (long long i = 0; i < -places; ++i) {
            if (!append_digit(magnitude, 0)) return std::unexpected(DecError::Overflow);
        }
        return dec_detail::make(m.negative, magnitude, 0);
    }

    // The digit i stands at place i + 1 - int_count (places <= 0 are integer digits).
    const long long int_count = count - places;
    unsigned scale =
        unsigned(std::clamp(-int_count, 0LL, static_cast<long long>(Dec128::max_scale)));
    bool round_up = false;
    for (long long i = 0; i < count; ++i) {
        const long long place = i + 1 - int_count;
        const unsigned digit = digit_at(i);
        if (place <= 0) {
            if (!append_digit(magnitude, digit)) return std::unexpected(DecError::Overflow);
            continue;
        }
        if (place > Dec128::max_scale || !append_digit(magnitude, digit)) {
            round_up = place == scale + 1 && digit >= 5;
            break;
        }
        scale = unsigned(place);
    }
    return dec_detail::shorten(m.negative, U256::of(magnitude), scale, round_up);
}

// The common short text: at most 19 digits, so the magnitude fits 64 bits and nothing needs
// rounding. Anything else (malformed text included) goes the general way.
bool parse_short(std::string_view text, Dec128& out) noexcept {
    const char* p = text.data();
    const char* const end = p + text.size();
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    const char* const begin = p;
    std::uint64_t magnitude = 0;  // wraps only past 19 digits, which are refused below
    while (p != end && is_digit(*p)) magnitude = magnitude * 10 + unsigned(*p++ - '0');
    std::size_t digits = std::size_t(p - begin);
    unsigned scale = 0;
    if (p != end && *p == '.') {
        const char* const fraction = ++p;
        while (p != end && is_digit(*p)) magnitude = magnitude * 10 + unsigned(*p++ - '0');
        scale = unsigned(p - fraction);
        digits += scale;
    }
    if (p != end || digits == 0 || digits > 19) return false;
    out = dec_detail::make(negative, magnitude, scale);
    return true;
}

[[gnu::noinline]] DecResult parse_general(std::string_view text) noexcept {
    const auto m = split_mantissa(text);
    if (!m) return std::unexpected(DecError::InvalidText);
    return assemble(*m, 0);
}

}  // namespace

std::expected<Dec128, DecError> Dec128::parse(std::string_view text) noexcept {
    Dec128 quick;
    if (parse_short(text, quick)) return quick;
    return parse_general(text);
}

std::expected<Dec128, DecError> Dec128::parse_scientific(std::string_view text) noexcept {
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string_view::npos) return parse(text);
    const auto m = split_mantissa(text.substr(0, e));
    if (!m) return std::unexpected(DecError::InvalidText);

    std::size_t pos = e + 1;
    bool exp_negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        exp_negative = text[pos] == '-';
        ++pos;
    }
    const std::string_view exp_digits = take_digits(text, pos);
    if (exp_digits.empty() || pos != text.size()) return std::unexpected(DecError::InvalidText);
    long long exponent = 0;
    for (const char c : exp_digits) exponent = std::min(exponent * 10 + (c - '0'), exponent_cap);
    return assemble(*m, exp_negative ? -exponent : exponent);
}

namespace {

constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the digits of v backwards ending at p, exactly width of them (leading zeros) when width
// is given, else as many as v has (none for 0). Returns the new start.
char* put_digits(std::uint64_t v, char* p, unsigned width = 0) noexcept {
    char* const stop = p - width;
    while (v >= 10) {
        p -= 2;
        std::memcpy(p, digit_pairs + 2 * (v % 100), 2);
        v /= 100;
    }
    if (v != 0) *--p = char('0' + v);
    while (p > stop) *--p = '0';
    return p;
}

}  // namespace

std::string Dec128::to_string() const {
    // The magnitude is below 2^96 < 10^29: one split at 10^19 leaves two 64-bit parts.
    constexpr std::uint64_t chunk = 10'000'000'000'000'000'000ULL;
    char buf[48];
    char* const end = buf + sizeof buf;
    char* p = end;
    if (magnitude_ >= chunk) {
        u128 low;
        const u128 high = wide::divmod(magnitude_, chunk, low);
        p = put_digits(std::uint64_t(low), p, 19);
        p = put_digits(std::uint64_t(high), p);
    } else {
        p = put_digits(std::uint64_t(magnitude_), p);
    }
    while (end - p < scale_ + 1) *--p = '0';

    char out[48];
    std::size_t len = 0;
    if (negative_) out[len++] = '-';
    const std::size_t int_digits = std::size_t(end - p) - scale_;
    std::memcpy(out + len, p, int_digits);
    len += int_digits;
    if (scale_ > 0) {
        out[len++] = '.';
        std::memcpy(out + len, p + int_digits, scale_);
        len += scale_;
    }
    return std::string(out, len);
}

}  // namespace kx
