/*
 * Implements the 256-bit helpers declared in wide_int.hpp: limb-by-limb add, sub, compare and
 * shifts, a schoolbook 128-by-128 multiply, and division of a U256 by a u128. Division takes a
 * chain of 128-by-64 steps for one-limb divisors and a normalised long division for two-limb ones.
 * Both are built on divide_2by1, which uses the x86-64 divq instruction where it is available. A
 * compile-time table of the powers of ten up to 10^38 backs pow10 and decimal_digits.
 */
#include "wide_int.hpp"

#include <array>

namespace kx::wide {

namespace {

// Entry k holds 10^k. The multiply after the last entry wraps modulo 2^128, and its result is
// never stored.
constexpr std::array<u128, max_pow10_exponent + 1> make_pow10_table() {
    std::array<u128, max_pow10_exponent + 1> table{};
    u128 p = 1;
    for (auto& entry : table) {
        entry = p;
        p *= 10;
    }
    return table;
}

constexpr auto pow10_table = make_pow10_table();

// Counts the limbs up to the highest non-zero one. A zero value gives 0; a value at least 2^128
// but below 2^192 gives 3.
unsigned significant_limbs(const U256& v) noexcept {
    unsigned n = 4;
    while (n > 0 && v.w[n - 1] == 0) --n;
    return n;
}

// (hi:lo) / d for hi < d, so that the quotient fits one limb.
u64 divide_2by1(u64 hi, u64 lo, u64 d, u64& rem) noexcept {
#if defined(__x86_64__)
    u64 q;
    // divq divides rdx:rax by d, leaving the quotient in rax and the remainder in rdx. It traps
    // when the quotient does not fit one limb, which the rule hi < d rules out.
    asm("divq %4" : "=a"(q), "=d"(rem) : "a"(lo), "d"(hi), "rm"(d));
    return q;
#else
    const u128 n = (u128(hi) << 64) | lo;
    rem = u64(n % d);
    return u64(n / d);
#endif
}

// Division by a divisor of one limb: a chain of 128-by-64 divisions.
u64 divmod_small(U256& v, u64 divisor) noexcept {
    // rem starts at zero and stays below divisor after every step, so each call keeps the hi < d
    // rule. A zero v skips the loop and returns 0.
    u64 rem = 0;
    for (int i = int(significant_limbs(v)) - 1; i >= 0; --i) {
        v.w[i] = divide_2by1(rem, v.w[i], divisor, rem);
    }
    return rem;
}

// Long division by a two-limb divisor (Knuth's algorithm D with 64-bit digits).
u128 divmod_two_limbs(U256& v, u128 divisor) noexcept {
    // A dividend below 2^128 needs no long division; the 128-bit divmod handles it.
    if (v.fits_u128()) {
        u128 rem;
        v = U256::of(divmod(v.low128(), divisor, rem));
        return rem;
    }
    // Here v is at least 2^128, so m is 3 or 4 and the quotient has at most m - 1 limbs.
    const unsigned m = significant_limbs(v);
    // The divisor is shifted until the top bit of v1 is set, so an estimate taken from the top
    // limbs is close to the true limb. The high limb of the divisor is non-zero here, so shift is
    // below 64.
    const unsigned shift = unsigned(std::countl_zero(u64(divisor >> 64)));
    const u128 vn = divisor << shift;
    const u64 v1 = u64(vn >> 64);
    const u64 v0 = u64(vn);

    u64 un[5] = {0, 0, 0, 0, 0};
    const U256 shifted = shift_left(v, shift);
    for (unsigned i = 0; i < 4; ++i) un[i] = shifted.w[i];
    // shift_left drops the bits pushed out of the top limb; they are kept here as a fifth limb of
    // the dividend.
    un[4] = shift ? v.w[3] >> (64 - shift) : 0;

    U256 q{};
    for (int j = int(m) - 2; j >= 0; --j) {
        u128 qhat, rhat;
        // The three-limb window un[j+2..j] is first divided by v1 alone. When its top limb is
        // below v1 the estimate fits one limb and the hardware division applies; otherwise the
        // 128-bit path yields an estimate that the loop below lowers.
        if (un[j + 2] < v1) {
            u64 r;
            qhat = divide_2by1(un[j + 2], un[j + 1], v1, r);
            rhat = r;
        } else {
            const u128 num = (u128(un[j + 2]) << 64) | un[j + 1];
            qhat = num / v1;
            rhat = num % v1;
        }
        // qhat is lowered while it exceeds one limb or, once v0 is weighed in, overshoots the
        // window. After rhat reaches 2^64 the test can no longer hold, so the loop stops there.
        while ((qhat >> 64) != 0 || qhat * v0 > ((rhat << 64) | un[j])) {
            --qhat;
            rhat += v1;
            if ((rhat >> 64) != 0) break;
        }
        // With a two-limb divisor the test above weighs qhat against the whole divisor, so qhat
        // is the exact quotient limb and the new partial remainder is below the divisor: it can
        // be worked out modulo 2^128.
        const u128 partial = (u128(un[j + 1]) << 64) | un[j];
        const u128 rem = partial - (qhat * v0 + ((qhat * v1) << 64));
        un[j] = u64(rem);
        un[j + 1] = u64(rem >> 64);
        un[j + 2] = 0;
        // The limbs of q above index m - 2 stay zero.
        q.w[j] = u64(qhat);
    }
    v = q;
    // The normalised remainder is below the normalised divisor, so it lies in un[0..1].
    return ((u128(un[1]) << 64) | un[0]) >> shift;
}

}  // namespace

// k must be at most max_pow10_exponent; the lookup itself makes no check.
u128 pow10(unsigned k) noexcept {
    return pow10_table[k];
}

unsigned decimal_digits(u128 v) noexcept {
    if (v == 0) return 1;
    // Example: v = 1000 has 10 bits, and (10 * 1233) >> 12 = 3. Since 1000 is not below 10^3, the
    // result is 4; for v = 999 it is 3. For 128 bits t is 38, so the table index stays in range.
    const unsigned t = (bit_length(v) * 1233) >> 12;  // floor(bits * log10(2)), off by at most one
    return t + 1 - (v < pow10_table[t] ? 1 : 0);
}

unsigned bit_length(const U256& v) noexcept {
    for (int i = 3; i >= 0; --i) {
        if (v.w[i] != 0) return unsigned(i) * 64 + 64 - unsigned(std::countl_zero(v.w[i]));
    }
    return 0;
}

U256 mul(u128 a, u128 b) noexcept {
    const u64 a0 = u64(a), a1 = u64(a >> 64), b0 = u64(b), b1 = u64(b >> 64);
    const u128 p00 = u128(a0) * b0;
    const u128 p01 = u128(a0) * b1;
    const u128 p10 = u128(a1) * b0;
    const u128 p11 = u128(a1) * b1;
    // mid sums three values below 2^64 and so fits 128 bits. Its high half is the carry into limb
    // 2.
    const u128 mid = (p00 >> 64) + u64(p01) + u64(p10);
    const u128 high = p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
    return U256{{u64(p00), u64(mid), u64(high), u64(high >> 64)}};
}

U256 add(const U256& a, const U256& b) noexcept {
    U256 r;
    u128 carry = 0;
    for (unsigned i = 0; i < 4; ++i) {
        // A carry out of limb 3 is dropped, which gives the sum modulo 2^256.
        const u128 s = u128(a.w[i]) + b.w[i] + carry;
        r.w[i] = u64(s);
        carry = s >> 64;
    }
    return r;
}

U256 sub(const U256& a, const U256& b) noexcept {
    U256 r;
    u64 borrow = 0;
    for (unsigned i = 0; i < 4; ++i) {
        const u64 d = a.w[i] - b.w[i];
        // b1 is the borrow of the limb difference itself. d < borrow catches the second borrow
        // taken when the incoming borrow is subtracted.
        const u64 b1 = a.w[i] < b.w[i];
        r.w[i] = d - borrow;
        borrow = b1 | (d < borrow);
    }
    return r;
}

int compare(const U256& a, const U256& b) noexcept {
    for (int i = 3; i >= 0; --i) {
        if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
    }
    return 0;
}

U256 shift_left(const U256& v, unsigned bits) noexcept {
    if (bits >= 256) return U256{};
    const unsigned limbs = bits / 64, rest = bits % 64;
    U256 r;
    for (int i = 3; i >= int(limbs); --i) {
        const unsigned src = unsigned(i) - limbs;
        r.w[i] = v.w[src] << rest;
        // The rest != 0 test avoids shifting by 64, which is undefined for a 64-bit operand.
        if (rest != 0 && src > 0) r.w[i] |= v.w[src - 1] >> (64 - rest);
    }
    return r;
}

U256 shift_right(const U256& v, unsigned bits) noexcept {
    if (bits >= 256) return U256{};
    const unsigned limbs = bits / 64, rest = bits % 64;
    U256 r;
    for (unsigned i = 0; i + limbs < 4; ++i) {
        const unsigned src = i + limbs;
        r.w[i] = v.w[src] >> rest;
        // As in shift_left, the rest != 0 test keeps the shift count below 64.
        if (rest != 0 && src < 3) r.w[i] |= v.w[src + 1] << (64 - rest);
    }
    return r;
}

bool bit_at(const U256& v, unsigned index) noexcept {
    return index < 256 && ((v.w[index / 64] >> (index % 64)) & 1) != 0;
}

u128 divmod(u128 a, u128 b, u128& rem) noexcept {
    // When both operands fit 64 bits, a plain 64-bit division is enough. When only the divisor
    // does and the high limb of a is below it, one divq gives the quotient.
    if (((a | b) >> 64) == 0) {
        rem = u64(a) % u64(b);
        return u64(a) / u64(b);
    }
    if ((b >> 64) == 0 && u64(a >> 64) < u64(b)) {
        u64 r;
        const u64 q = divide_2by1(u64(a >> 64), u64(a), u64(b), r);
        rem = r;
        return q;
    }
    rem = a % b;
    return a / b;
}

u128 divmod(U256& v, u128 divisor) noexcept {
    // A divisor whose high limb is zero goes to the cheaper one-limb division.
    if ((divisor >> 64) == 0) return divmod_small(v, u64(divisor));
    return divmod_two_limbs(v, divisor);
}

}  // namespace kx::wide
