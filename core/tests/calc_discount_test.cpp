/*
 * Checks apply_discount_chain, which applies percentage rates one after another to a price, and
 * the discount mode of compute_mode. The chain keeps the running price unrounded between steps and
 * rounds the prices it reports. One rate outside 0 to 100 rejects the whole chain. The mode tests
 * pin the result rows (final price, original, saving, effective discount and one row per step),
 * the warning row for unreadable rates, the use of ikinci, and the requests that give no result.
 */
#include <gtest/gtest.h>

#include "calc_discount.hpp"
#include <kx/core/compute_mode.hpp>
#include <kx/core/number_text.hpp>
#include <vector>

#include "expected_result.hpp"

namespace kx {
namespace {

using testing::detail_pairs;
using testing::DetailPairs;
using testing::expect_result;
using testing::ExpectedResult;
using testing::NoResultCase;

// Reads test literals in Turkish notation. Every literal passed here parses, so the optional is
// dereferenced directly.
Dec128 dec(const char* text) {
    return *try_parse_tr_number(text);
}

TEST(DiscountChain, RunningPriceIsNotRoundedBetweenSteps) {
    const std::vector<Dec128> rates = {dec("50"), dec("50")};
    // 100.01 × 0.5 = 50.005 shows as 50.01, but the second step works on 50.005: 25.0025 rounds to
    // 25. Rounding between steps would give 50.01 × 0.5 = 25.005, which rounds to 25.01.
    const auto chain = apply_discount_chain(dec("100,01"), rates);
    ASSERT_TRUE(chain);
    ASSERT_EQ(chain->steps.size(), 2u);
    EXPECT_EQ(format_plain_number(chain->steps[0].price_after), "50.01");
    EXPECT_EQ(format_plain_number(chain->steps[1].price_after), "25");
    EXPECT_EQ(format_plain_number(chain->final_price), "25");
    EXPECT_EQ(format_plain_number(chain->saving), "75.01");
}

TEST(DiscountChain, NoRatesOnlyRoundsThePrice) {
    // The saving comes from the unrounded price, so here it turns negative.
    const auto chain = apply_discount_chain(dec("12,345"), {});
    ASSERT_TRUE(chain);
    EXPECT_TRUE(chain->steps.empty());
    EXPECT_EQ(format_plain_number(chain->final_price), "12.35");
    EXPECT_EQ(format_plain_number(chain->saving), "-0.01");  // -0.005, away from zero
}

TEST(DiscountChain, StepsKeepTheRateAsGiven) {
    const std::vector<Dec128> rates = {dec("12,50")};
    // The rate keeps its scale, 12.50 rather than 12.5, while 80 less 12.5 % gives 70.
    const auto chain = apply_discount_chain(dec("80"), rates);
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->steps[0].rate.to_string(), "12.50");
    EXPECT_EQ(format_plain_number(chain->steps[0].price_after), "70");
}

TEST(DiscountChain, OneRateOutOfRangeRejectsTheWholeChain) {
    // Rates just past either bound, 100.01 and -0.01, fail even after a valid first rate, while 0
    // and 100 themselves are accepted.
    for (const char* bad : {"100,01", "-0,01"}) {
        SCOPED_TRACE(bad);
        const std::vector<Dec128> rates = {dec("10"), dec(bad)};
        EXPECT_FALSE(apply_discount_chain(dec("100"), rates));
    }
    const std::vector<Dec128> bounds = {dec("0"), dec("100")};
    EXPECT_TRUE(apply_discount_chain(dec("100"), bounds));
}

TEST(Discount, ChainOfThreeRates) {
    // 2000 goes to 1600, then 1440, then 1368. The saving of 632 is 31.6 % of 2000, and alt
    // carries the saving.
    expect_result(compute_mode("discount", {.birinci = "2000", .ekler = {"20", "10", "5"}}),
                  ExpectedResult{
                      .ana = "1368",
                      .alt = "632",
                      .details = {{"Son Fiyat", "1368"},
                                  {"Orijinal", "2000"},
                                  {"Tasarruf", "632"},
                                  {"Etkin İndirim", "31.6"},
                                  {"Adım 1 (%20)", "1600"},
                                  {"Adım 2 (%10)", "1440"},
                                  {"Adım 3 (%5)", "1368"}},
                      .summary = "İndirimler: %20 → %10 → %5 • Son fiyat 1.368,00",
                  });
}

TEST(Discount, FullDiscountLeavesZero) {
    // A 100 % step leaves 0, and the next 10 % step still gets a row at 0. The saving is the whole
    // 500.
    const auto result = compute_mode("discount", {.birinci = "500", .ekler = {"100", "10"}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ana, "0");
    EXPECT_EQ(result->alt, "500");
    EXPECT_EQ(detail_pairs(result->details), (DetailPairs{{"Son Fiyat", "0"},
                                                          {"Orijinal", "500"},
                                                          {"Tasarruf", "500"},
                                                          {"Etkin İndirim", "100"},
                                                          {"Adım 1 (%100)", "0"},
                                                          {"Adım 2 (%10)", "0"}}));
}

TEST(Discount, UnreadableRatesAreSkippedAndNamed) {
    // "abc" is left out of the chain and the summary (100 to 80 to 72) and is named in a warning
    // row at the end of details.
    const auto result = compute_mode("discount", {.birinci = "100", .ekler = {"20", "abc", "10"}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ana, "72");
    EXPECT_EQ(result->details.back(), (DetailLine{"Uyarı: geçersiz indirim", "uygulanmadı: abc"}));
    EXPECT_EQ(result->summary, "İndirimler: %20 → %10 • Son fiyat 72,00");
}

TEST(Discount, IkinciIsTheRateWhenEklerHasNone) {
    // Every ekler entry is unreadable, so the 15 in ikinci becomes the only rate, and the warning
    // still names abc.
    expect_result(compute_mode("discount", {.birinci = "200", .ikinci = "15", .ekler = {"abc"}}),
                  ExpectedResult{
                      .ana = "170",
                      .alt = "30",
                      .details = {{"Son Fiyat", "170"},
                                  {"Orijinal", "200"},
                                  {"Tasarruf", "30"},
                                  {"Etkin İndirim", "15"},
                                  {"Adım 1 (%15)", "170"},
                                  {"Uyarı: geçersiz indirim", "uygulanmadı: abc"}},
                      .summary = "İndirimler: %15 • Son fiyat 170,00",
                  });
    // A readable rate in ekler makes ikinci irrelevant.
    const auto result =
        compute_mode("discount", {.birinci = "200", .ikinci = "15", .ekler = {"50"}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ana, "100");
}

TEST(Discount, ZeroPriceHasNoRatio) {
    // With a zero price, the effective discount row is 0 rather than a ratio to the price.
    const auto result = compute_mode("discount", {.birinci = "0", .ekler = {"20"}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->details[3], (DetailLine{"Etkin İndirim", "0"}));
}

TEST(Discount, NoResult) {
    // Rates come from ekler first and ikinci second. No result comes back when no rate is
    // readable, when any rate in either place is above 100, or when the price overflows.
    const NoResultCase cases[] = {
        {"price unreadable", {.birinci = "x", .ekler = {"10"}}},
        {"no rate anywhere", {.birinci = "100"}},
        {"only unreadable rates", {.birinci = "100", .ikinci = "y", .ekler = {"abc"}}},
        {"a rate above 100", {.birinci = "100", .ekler = {"20", "150"}}},
        {"ikinci rate above 100", {.birinci = "100", .ikinci = "101"}},
        {"overflow", {.birinci = testing::kLargestAmount, .ekler = {"50"}}},
    };
    for (const NoResultCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(compute_mode("discount", c.request));
    }
}

}  // namespace
}  // namespace kx
