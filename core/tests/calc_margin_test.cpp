/*
 * Checks the margin and markup modes of compute_mode. Margin turns a cost and a target margin into
 * a selling price, and markup does the same with a markup rate; both report price, cost and
 * profit, and a derived percentage where one applies. Each case compares the whole result through
 * expect_result or checks single fields, and the last test lists inputs that must give no result
 * at all.
 */
#include <gtest/gtest.h>

#include <kx/core/compute_mode.hpp>

#include "expected_result.hpp"

namespace kx {
namespace {

using testing::expect_result;
using testing::ExpectedResult;
using testing::NoResultCase;

TEST(Margin, PriceFromTargetMargin) {
    // 800 at a 25 target margin gives a price of 800 / (1 − 0.25) = 1066.666…, rounded to 1066.67,
    // and a profit of 266.67. The real margin, 266.67 / 1066.67 × 100 = 25.0002, is taken from the
    // rounded values, so it is not exactly 25.
    expect_result(compute_mode("margin", {.birinci = "800", .ikinci = "25"}),
                  ExpectedResult{
                      .ana = "1066.67",
                      .alt = "266.67",
                      .details = {{"Satış Fiyatı", "1066.67"},
                                  {"Maliyet", "800"},
                                  {"Kâr", "266.67"},
                                  {"Gerçek Marj", "25.0002"}},
                      .summary = "Satış Fiyatı — Marj: 25.0002%",
                  });
}

TEST(Margin, InvalidTargetGivesAZeroResult) {
    const ExpectedResult invalid{
        .ana = "0",
        .alt = "0",
        .details = {{"Satış Fiyatı", "0"}, {"Maliyet", "800"}, {"Kâr", "0"}},
        .summary = "Geçersiz hedef marj",
    };
    // Targets of 100 and above, or below zero (down to −0.01 read through the decimal comma),
    // still give a result, with zero price and profit and the cost kept; they do not give an empty
    // result.
    for (const char* target : {"100", "-5", "150", "-0,01"}) {
        SCOPED_TRACE(target);
        expect_result(compute_mode("margin", {.birinci = "800", .ikinci = target}), invalid);
    }
}

TEST(Markup, PriceFromMarkup) {
    // 800 at a 30 markup gives 800 × 1.30 = 1040, a profit of 240 and a margin equivalent of 240 /
    // 1040 × 100 = 23.0769.
    expect_result(compute_mode("markup", {.birinci = "800", .ikinci = "30"}),
                  ExpectedResult{
                      .ana = "1040",
                      .alt = "240",
                      .details = {{"Satış Fiyatı", "1040"},
                                  {"Maliyet", "800"},
                                  {"Kâr", "240"},
                                  {"Marj Karşılığı", "23.0769"}},
                      .summary = "Satış Fiyatı — Kâr Oranı: 30%",
                  });
}

TEST(Markup, SummaryShowsTheTypedMarkup) {
    // With ikinci absent the rate comes from oran; 12,50 shows as plain 12.5 in the summary, and
    // 800 × 1.125 = 900.
    const auto result = compute_mode("markup", {.birinci = "800", .oran = "12,50"});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->summary, "Satış Fiyatı — Kâr Oranı: 12.5%");
    EXPECT_EQ(result->ana, "900");
}

TEST(Markup, NegativeMarkupKeepsTheCost) {
    // A cost of 800,005 rounds away from zero to 800.01. A negative markup keeps the price at the
    // cost with zero profit, and no margin line appears.
    expect_result(compute_mode("markup", {.birinci = "800,005", .ikinci = "-10"}),
                  ExpectedResult{
                      .ana = "800.01",
                      .alt = "0",
                      .details = {{"Satış Fiyatı", "800.01"}, {"Maliyet", "800.01"}, {"Kâr", "0"}},
                      .summary = "Negatif kâr oranı",
                  });
}

TEST(Markup, ZeroCostAndZeroMarkup) {
    const auto zero_cost = compute_mode("markup", {.birinci = "0", .ikinci = "30"});
    ASSERT_TRUE(zero_cost);
    // With zero cost the price is zero, yet the fourth line, the margin equivalent, still reads 0.
    EXPECT_EQ(zero_cost->details[3].value, "0");
    const auto zero_markup = compute_mode("markup", {.birinci = "50", .ikinci = "0"});
    ASSERT_TRUE(zero_markup);
    EXPECT_EQ(zero_markup->ana, "50");
    EXPECT_EQ(zero_markup->summary, "Satış Fiyatı — Kâr Oranı: 0%");
}

TEST(MarginAndMarkup, NoResult) {
    struct Case {
        const char* mode;
        NoResultCase c;
    };
    // An unreadable or empty cost, a missing or unreadable rate (markup reads both ikinci and
    // oran) and overflow all give an empty result, not a zero one.
    const Case cases[] = {
        {"margin", {"cost unreadable", {.birinci = "x", .ikinci = "25"}}},
        {"margin", {"no target", {.birinci = "800"}}},
        {"margin", {"overflow", {.birinci = testing::kLargestAmount, .ikinci = "50"}}},
        {"markup", {"cost unreadable", {.birinci = "", .ikinci = "25"}}},
        {"markup", {"no markup", {.birinci = "800", .ikinci = "y", .oran = "z"}}},
        {"markup", {"overflow", {.birinci = "1" + std::string(27, '0'), .ikinci = "1000"}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.mode) + ": " + test.c.why);
        EXPECT_FALSE(compute_mode(test.mode, test.c.request));
    }
}

}  // namespace
}  // namespace kx
