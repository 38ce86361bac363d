/*
 * Tests the pure checks used while downloading: sha256_matches against a hex digest string,
 * digest_equals on raw 32-byte digests, and read_content_length on a header value. Each case gives
 * an input and its exact expected answer.
 */
#include "kx/updater/update_install.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "update_download.hpp"

namespace kx {
namespace {

// The first expectation below requires this to be the SHA-256 of "abc".
const std::string kAbcDigest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

TEST(Digest, MatchesOnlyTheSha256OfTheWholeBuffer) {
    EXPECT_TRUE(sha256_matches("abc", kAbcDigest));
    // Leading spaces, an upper-case "SHA256:" prefix and upper-case hex are all accepted as the
    // same digest.
    EXPECT_TRUE(
        sha256_matches("abc", "  SHA256:" + std::string("BA7816BF8F01CFEA414140DE5DAE2223"
                                                        "B00361A396177A9CB410FF61F20015AD")));
    EXPECT_TRUE(
        sha256_matches("", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    EXPECT_FALSE(sha256_matches("abd", kAbcDigest));
    // An embedded NUL is hashed too, so the buffer's whole length counts.
    EXPECT_FALSE(sha256_matches(std::string("abc\0", 4), kAbcDigest));
    EXPECT_FALSE(sha256_matches("abc", ""));
    // Dropping the first character leaves 63 hex digits, which are refused.
    EXPECT_FALSE(sha256_matches("abc", kAbcDigest.substr(1)));
}

TEST(Digest, EqualsComparesEveryByte) {
    Sha256Digest a{};
    Sha256Digest b{};
    EXPECT_TRUE(digest_equals(a, b));
    // Changing the first, a middle or the last byte must each break equality.
    for (std::size_t i : {0u, 17u, 31u}) {
        Sha256Digest c = a;
        c[i] = 1;
        EXPECT_FALSE(digest_equals(a, c)) << i;
    }
}

TEST(ContentLength, ReadsOnlyPlainUnsignedNumbers) {
    const struct {
        const char* text;
        std::optional<std::uint64_t> value;
    } cases[] = {
        {"67108864", 67108864},
        {"+67108865", 67108865},
        {"0", 0},
        {"18446744073709551615", UINT64_MAX},
        {"18446744073709551616", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-1", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"0x10", std::nullopt},
    };
    // A leading "+" is accepted. A sign, space or hex prefix anywhere else is refused, and so is
    // UINT64_MAX + 1, which overflows.
    for (const auto& c : cases) EXPECT_EQ(read_content_length(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace kx
