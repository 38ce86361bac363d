/*
 * Checks the two withholding calculators reached through compute_mode. "stopaj" goes from gross to
 * net at oran percent, and kod "netten" turns it from net to gross. "netbrut" always finds the
 * gross behind a net payment. Each test either compares the whole result through expect_result or
 * checks ana and alt alone, and the last test runs requests that must give no result. A half-cent
 * input tells the two reverse paths apart, because they round at different steps.
 */
#include <gtest/gtest.h>

#include <kx/core/compute_mode.hpp>

#include "expected_result.hpp"

namespace kx {
namespace {

using testing::expect_result;
using testing::ExpectedResult;
using testing::kLargestAmount;
using testing::NoResultCase;

// "10.000" is read as ten thousand, since the lone point is a grouping here. 20% of 10000 gives
// the cut 2000 and the net 8000.
TEST(Stopaj, GrossToNet) {
    expect_result(compute_mode("stopaj", {.birinci = "10.000", .oran = "20"}),
                  ExpectedResult{
                      .ana = "2000",
                      .alt = "8000",
                      .details = {{"% Kesinti", "2000"},
                                  {"Net Ödenen", "8000"},
                                  {"Brüt (girdiğiniz)", "10000"}},
                      .summary = "Brütten Net — %20 Stopaj • Kesinti 2.000,00 • Net 8.000,00",
                  });
}

// The gross is 1000 / (1 - 0.15) = 1176.470588..., so the cut rounds to 176.47. This summary
// carries the cut but no net or gross amount.
TEST(Stopaj, NetToGrossWhenKodIsAFlag) {
    expect_result(
        compute_mode("stopaj", {.birinci = "1000", .oran = "15", .kod = "netten"}),
        ExpectedResult{
            .ana = "176.47",
            .alt = "1176.47",
            .details = {{"% Kesinti", "176.47"}, {"Brüt", "1176.47"}, {"Net (girdiğiniz)", "1000"}},
            .summary = "Netten Brüt — %15 Stopaj • Kesinti 176,47",
        });
}

TEST(Stopaj, ReverseCutComesFromTheUnroundedGross) {
    // Gross 1176.476470...: rounding it first would make the cut 176.48.
    const auto result =
        compute_mode("stopaj", {.birinci = "1000,005", .oran = "15", .kod = "netten"});
    ASSERT_TRUE(result);
    // 1176.476470... - 1000.005 = 176.471470..., which rounds to 176.47.
    EXPECT_EQ(result->ana, "176.47");
    EXPECT_EQ(result->alt, "1176.48");
}

// ikinci holding "netten" is ignored, so the direction is still gross to net.
TEST(Stopaj, DirectionComesFromKodOnly) {
    const auto result =
        compute_mode("stopaj", {.birinci = "10.000", .ikinci = "netten", .oran = "20"});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->alt, "8000");  // still gross to net
}

// At rate 100 the forward cut takes the whole 500, while a reverse at rate 100 is refused in the
// no-result cases below.
TEST(Stopaj, FullRateForwardLeavesNothing) {
    const auto result = compute_mode("stopaj", {.birinci = "500", .oran = "100"});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ana, "500");
    EXPECT_EQ(result->alt, "0");
}

// The input matches the reverse stopaj, but here ana is the gross and alt the withholding, the
// other way round.
TEST(NetBrut, GrossBehindANetPayment) {
    expect_result(compute_mode("netbrut", {.birinci = "1000", .oran = "15"}),
                  ExpectedResult{
                      .ana = "1176.47",
                      .alt = "176.47",
                      .details = {{"Brüt tutar", "1176.47"},
                                  {"Stopaj", "176.47"},
                                  {"Net (girdiğiniz)", "1000"}},
                      .summary = "Netten Brüt — %15 Stopaj • Brüt 1.176,47 • Stopaj 176,47",
                  });
}

TEST(NetBrut, WithholdingComesFromTheRoundedGross) {
    // Unlike the reverse stopaj: 1176.48 - 1000.005 = 176.475 rounds to 176.48.
    const auto result = compute_mode("netbrut", {.birinci = "1000,005", .oran = "15"});
    ASSERT_TRUE(result);
    // 1000.005 / 0.85 = 1176.4764..., which rounds to 1176.48 before the withholding is taken from
    // it.
    EXPECT_EQ(result->ana, "1176.48");
    EXPECT_EQ(result->alt, "176.48");
}

// With rate 0 the gross equals the net and nothing is withheld.
TEST(NetBrut, ZeroRateKeepsTheNet) {
    const auto result = compute_mode("netbrut", {.birinci = "1000", .oran = "0"});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ana, "1000");
    EXPECT_EQ(result->alt, "0");
}

// Every request here must make compute_mode give nothing. "100,01" shows that the rate may reach
// 100 but not pass it, and netbrut refuses 100 itself. kLargestAmount overflows on any product
// with the rate.
TEST(WithholdingCalculators, NoResult) {
    struct Case {
        const char* mode;
        NoResultCase c;
    };
    const Case cases[] = {
        {"stopaj", {"amount unreadable", {.birinci = "x", .oran = "20"}}},
        {"stopaj", {"no rate", {.birinci = "100"}}},
        {"stopaj", {"rate above 100", {.birinci = "100", .oran = "100,01"}}},
        {"stopaj", {"negative rate", {.birinci = "100", .oran = "-5"}}},
        {"stopaj", {"reverse with rate 100", {.birinci = "100", .oran = "100", .kod = "ters"}}},
        {"stopaj", {"forward overflow", {.birinci = kLargestAmount, .oran = "20"}}},
        {"stopaj",
         {"reverse overflow", {.birinci = kLargestAmount, .oran = "20", .kod = "netten"}}},
        {"netbrut", {"amount unreadable", {.birinci = "", .oran = "15"}}},
        {"netbrut", {"no rate", {.birinci = "100", .ikinci = "a"}}},
        {"netbrut", {"rate 100", {.birinci = "100", .oran = "100"}}},
        {"netbrut", {"negative rate", {.birinci = "100", .oran = "-1"}}},
        {"netbrut", {"overflow", {.birinci = kLargestAmount, .oran = "20"}}},
    };
    for (const Case& test : cases) {
        // Naming the mode and the reason tells apart failures that come from the same loop line.
        SCOPED_TRACE(std::string(test.mode) + ": " + test.c.why);
        EXPECT_FALSE(compute_mode(test.mode, test.c.request));
    }
}

}  // namespace
}  // namespace kx
