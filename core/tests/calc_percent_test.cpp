/*
 * Checks the percent mode, which takes a percentage in birinci and a value in ikinci or oran. It
 * reports the share, the percent change from the first to the second number and the reverse base.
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

TEST(Percent, ShareChangeAndReverseBase) {
    // For 15 and 200, the share is 200 × 15% = 30, the change is (200 − 15) / 15 × 100 = 1233.33,
    // and the reverse base is 200 / 1.15 = 173.913, rounded to 173.91.
    expect_result(
        compute_mode("percent", {.birinci = "15", .ikinci = "200"}),
        ExpectedResult{
            .ana = "30",
            .alt = "1233.33",
            .details = {{"Sonuç", "30"}, {"Değişim %", "1233.33"}, {"Ters Hesap", "173.91"}},
            .summary = "%15 × 200,00 = 30,00",
        });
}

TEST(Percent, MainValueKeepsFourPlaces) {
    const auto result = compute_mode("percent", {.birinci = "12,5", .ikinci = "9,876"});
    ASSERT_TRUE(result);
    // 12.5% of 9.876 is 1.2345. ana keeps four places, while the detail line and the
    // Turkish-formatted summary round to two.
    EXPECT_EQ(result->ana, "1.2345");
    EXPECT_EQ(result->details[0].value, "1.23");
    EXPECT_EQ(result->summary, "%12.5 × 9,88 = 1,23");
}

TEST(Percent, NoResult) {
    // An unreadable percentage, a missing value, both value fields unreadable, or overflow gives
    // no result.
    const NoResultCase cases[] = {
        {"percentage unreadable", {.birinci = "x", .ikinci = "10"}},
        {"no value", {.birinci = "10"}},
        {"both value fields unreadable", {.birinci = "10", .ikinci = "a", .oran = "b"}},
        {"overflow", {.birinci = kLargestAmount, .ikinci = kLargestAmount}},
    };
    for (const NoResultCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(compute_mode("percent", c.request));
    }
}

}  // namespace
}  // namespace kx
