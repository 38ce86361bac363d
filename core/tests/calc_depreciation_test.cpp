/*
 * Checks compute_amortisman, called directly and through compute_mode with "amortisman". It writes
 * off the cost in birinci over the life in yil, straight-line or by declining balance. Details
 * open with three fixed rows (the yearly amount, the total and the cost), followed by one row per
 * year labelled with the book value left. ana is the first year's amount and alt the total written
 * off. The cases pin the rounding that makes the rows add up to the cost, the defaults for life
 * and rate, and the inputs that give no result.
 */
#include <gtest/gtest.h>

#include "calc_depreciation.hpp"
#include <kx/core/compute_mode.hpp>
#include <string>
#include <vector>

#include "detail_pairs.hpp"

namespace kx {
namespace {

using testing::detail_pairs;
using testing::DetailPairs;

// Puts the cost in birinci, the life in yil, and the optional rate and method in oran and kod.
// Empty rate and method texts leave the defaults in force.
CalcRequest asset(std::string cost, std::int32_t years, std::string rate = "",
                  std::string method = "") {
    return CalcRequest{.birinci = std::move(cost),
                       .oran = std::move(rate),
                       .kod = std::move(method),
                       .yil = years};
}

// The yearly rows only (after the three fixed lines), as (label, value).
DetailPairs rows_of(const CalcResult& result) {
    DetailPairs all = detail_pairs(result.details);
    return DetailPairs(all.begin() + 3, all.end());
}

TEST(Amortisman, StraightLineWorkedExample) {
    // With no rate the default is 100 / 5 = 20 %, so each year writes off 2000 of the 10000 and
    // the fifth row reaches a book value of 0.
    const auto result = compute_mode("amortisman", asset("10.000", 5));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ana, "2000");
    EXPECT_EQ(result->alt, "10000");
    EXPECT_EQ(detail_pairs(result->details), (DetailPairs{
                                                 {"Yıllık ayrılan", "2000"},
                                                 {"Toplam ayrılan", "10000"},
                                                 {"Maliyet", "10000"},
                                                 {"Yıl 1 (kalan 8.000,00)", "2000"},
                                                 {"Yıl 2 (kalan 6.000,00)", "2000"},
                                                 {"Yıl 3 (kalan 4.000,00)", "2000"},
                                                 {"Yıl 4 (kalan 2.000,00)", "2000"},
                                                 {"Yıl 5 (kalan 0,00)", "2000"},
                                             }));
    EXPECT_EQ(result->summary, "Amortisman — Normal, %20 • Yıllık 2.000,00 • Toplam 10.000,00");
}

TEST(Amortisman, DecliningBalanceLeavesTheRestStanding) {
    // Each year takes 20 % of the book value left: 4000, 2400, 1440, 864 and 518.4. Their total of
    // 9222.4 stays short of the cost, and ana is the first and largest row. The method name
    // matches with spaces and case ignored.
    const auto result = compute_amortisman(asset("10.000", 5, "", " AZALAN "));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ana, "4000");
    EXPECT_EQ(result->alt, "9222.4");
    EXPECT_EQ(rows_of(*result), (DetailPairs{
                                    {"Yıl 1 (kalan 6.000,00)", "4000"},
                                    {"Yıl 2 (kalan 3.600,00)", "2400"},
                                    {"Yıl 3 (kalan 2.160,00)", "1440"},
                                    {"Yıl 4 (kalan 1.296,00)", "864"},
                                    {"Yıl 5 (kalan 777,60)", "518.4"},
                                }));
    EXPECT_EQ(result->summary,
              "Amortisman — Azalan bakiyeler, %20 • Yıllık 4.000,00 • Toplam 9.222,40");
}

// Rows rounded one by one drifted from the cost (1000.02 over 6 years, 999.99 over 3); the
// row that writes the asset off now takes what is left of the cost.
TEST(Amortisman, RowsThatWriteTheAssetOffAddUpToTheCost) {
    struct Case {
        CalcRequest request;
        DetailPairs rows;
    };
    // Over 6 years, five rows of 166.67 take 833.35, so the sixth takes the 166.65 left. Over 7
    // years, six rows of 14.29 take 85.74, leaving 14.26. At 30 %, three rows of 300 leave 100,
    // which year 4 writes off before the five-year life ends.
    const std::vector<Case> cases = {
        {asset("1000", 6),
         {{"Yıl 1 (kalan 833,33)", "166.67"},
          {"Yıl 2 (kalan 666,67)", "166.67"},
          {"Yıl 3 (kalan 500,00)", "166.67"},
          {"Yıl 4 (kalan 333,33)", "166.67"},
          {"Yıl 5 (kalan 166,67)", "166.67"},
          {"Yıl 6 (kalan 0,00)", "166.65"}}},
        // The last year leaves a remainder far below a cent.
        {asset("1000", 3),
         {{"Yıl 1 (kalan 666,67)", "333.33"},
          {"Yıl 2 (kalan 333,33)", "333.33"},
          {"Yıl 3 (kalan 0,00)", "333.34"}}},
        // That remainder becomes a fourth row when the life is longer.
        {asset("1000", 5, "100/3"),
         {{"Yıl 1 (kalan 666,67)", "333.33"},
          {"Yıl 2 (kalan 333,33)", "333.33"},
          {"Yıl 3 (kalan 0,00)", "333.33"},
          {"Yıl 4 (kalan 0,00)", "0.01"}}},
        {asset("1000", 5, "30"),
         {{"Yıl 1 (kalan 700,00)", "300"},
          {"Yıl 2 (kalan 400,00)", "300"},
          {"Yıl 3 (kalan 100,00)", "300"},
          {"Yıl 4 (kalan 0,00)", "100"}}},
        {asset("100", 7),
         {{"Yıl 1 (kalan 85,71)", "14.29"},
          {"Yıl 2 (kalan 71,43)", "14.29"},
          {"Yıl 3 (kalan 57,14)", "14.29"},
          {"Yıl 4 (kalan 42,86)", "14.29"},
          {"Yıl 5 (kalan 28,57)", "14.29"},
          {"Yıl 6 (kalan 14,29)", "14.29"},
          {"Yıl 7 (kalan 0,00)", "14.26"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.birinci + " over " + std::to_string(c.request.yil));
        const auto result = compute_amortisman(c.request);
        ASSERT_TRUE(result);
        EXPECT_EQ(rows_of(*result), c.rows);
        // alt and details[1], the total row, must equal the cost text exactly, because the rows
        // sum to it.
        EXPECT_EQ(result->alt, c.request.birinci);
        EXPECT_EQ(result->details[1].value, c.request.birinci);
    }
}

TEST(Amortisman, ThreeYearDefaultRateIsShownWithAllItsDecimals) {
    // The default rate 100 / 3 is not rounded for the summary and shows all its digits, while the
    // yearly amount shows as 333,33.
    const auto result = compute_amortisman(asset("1000", 3));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->summary,
              "Amortisman — Normal, %33.333333333333333333333333333 • Yıllık 333,33 • "
              "Toplam 1.000,00");
}

TEST(Amortisman, NoRowWhenNothingIsWrittenOff) {
    // A rate of 0, a zero cost and a negative cost each give a result with only the three fixed
    // rows and zero in ana and alt. The cost row echoes the input.
    for (const CalcRequest& request : {asset("5000", 5, "0"), asset("0", 5), asset("-500", 5)}) {
        SCOPED_TRACE(request.birinci + " at " + request.oran);
        const auto result = compute_amortisman(request);
        ASSERT_TRUE(result);
        EXPECT_EQ(detail_pairs(result->details), (DetailPairs{{"Yıllık ayrılan", "0"},
                                                              {"Toplam ayrılan", "0"},
                                                              {"Maliyet", request.birinci}}));
        EXPECT_EQ(result->ana, "0");
        EXPECT_EQ(result->alt, "0");
    }
}

TEST(Amortisman, WholeCostInTheFirstYear) {
    // Straight-line at 100 %, and declining balance at 50 % or more.
    for (const CalcRequest& request :
         {asset("1.234,56", 5, "100"), asset("1.234,56", 5, "50", "azalan"),
          asset("1.234,56", 5, "80", "azalan")}) {
        SCOPED_TRACE(request.oran + " " + request.kod);
        const auto result = compute_amortisman(request);
        ASSERT_TRUE(result);
        // A single row holds the whole cost, and no later year appears although the life is 5.
        EXPECT_EQ(rows_of(*result), (DetailPairs{{"Yıl 1 (kalan 0,00)", "1234.56"}}));
        EXPECT_EQ(result->ana, "1234.56");
    }
}

TEST(Amortisman, LifeAndRateDefaults) {
    struct Case {
        CalcRequest request;
        std::size_t rows;
        std::string first;
    };
    // A life of 0 or below falls back to 5 years, so the first row is 200 at 20 %. A life of 60 is
    // capped at 50 rows of 20. An unreadable oran falls back to the life-based rate (250 over 4),
    // but with ikinci set the first row is 100, 10 % of 1000. A readable oran of 40 wins over
    // ikinci and writes 1000 off in 3 rows of 400, 400 and 200.
    const std::vector<Case> cases = {
        {asset("1000", 0), 5, "200"},
        {asset("1000", -3), 5, "200"},
        {asset("1000", 60), 50, "20"},  // life capped at 50, so 2 %
        {asset("1000", 4, "abc"), 4, "250"},
        {CalcRequest{.birinci = "1000", .ikinci = "10", .oran = "abc", .yil = 4}, 4, "100"},
        {CalcRequest{.birinci = "1000", .ikinci = "10", .oran = "40", .yil = 4}, 3, "400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.request.yil) + " years, oran " + c.request.oran);
        const auto result = compute_amortisman(c.request);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->details.size(), 3 + c.rows);
        EXPECT_EQ(result->ana, c.first);
    }
}

TEST(Amortisman, NoResult) {
    // A rate above 100 (100,0001) or below 0 is refused, and so is an unreadable or empty cost.
    for (const CalcRequest& request :
         {asset("abc", 5), asset("", 5), asset("1000", 5, "100,0001"), asset("1000", 5, "-1"),
          // twice the book value overflows
          asset("79.228.162.514.264.337.593.543.950.335", 5, "100", "azalan")}) {
        SCOPED_TRACE(request.birinci + " at " + request.oran);
        EXPECT_FALSE(compute_amortisman(request));
    }
}

}  // namespace
}  // namespace kx
