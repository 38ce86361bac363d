/*
 * Checks the kdv, kdvcompare and tevkifat modes. kdv adds VAT to a net amount, or extracts it from
 * a gross one when ikinci holds a flag word such as "dahil". kdvcompare shows one amount both
 * ways, and tevkifat splits the VAT into a withheld share in tenths and the part paid to the
 * seller, with an optional operation code.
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

TEST(Kdv, AddsVatToTheNetAmount) {
    // 1.234,56 reads as 1234.56. 20% of it is 246.912, rounded to 246.91, and the total is
    // 1481.47.
    expect_result(compute_mode("kdv", {.birinci = "1.234,56", .oran = "20"}),
                  ExpectedResult{
                      .ana = "246.91",
                      .alt = "1481.47",
                      .details = {{"% KDV", "246.91"},
                                  {"Net (girdiğiniz)", "1234.56"},
                                  {"Toplam", "1481.47"}},
                      .summary = "Hariciden Dahil — %20 KDV • KDV 246,91 • Toplam 1.481,47",
                  });
}

TEST(Kdv, ExtractsVatWhenIkinciSaysIncluded) {
    // 1200 with VAT included gives a net of 1200 / 1.2 = 1000 and VAT of 200.
    expect_result(
        compute_mode("kdv", {.birinci = "1200", .ikinci = "dahil", .oran = "20"}),
        ExpectedResult{
            .ana = "200",
            .alt = "1000",
            .details = {{"% KDV", "200"}, {"Net Tutar", "1000"}, {"Brüt (girdiğiniz)", "1200"}},
            .summary = "Dahilden Hariç — %20 KDV • KDV 200,00 • Net 1.000,00",
        });
}

TEST(Kdv, FractionalRateIsShownAsPlainText) {
    // The rate is shown as plain 18.5, while amounts use the Turkish format, 18,50 and 118,50.
    const auto result = compute_mode("kdv", {.birinci = "100", .oran = "18,5"});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->summary, "Hariciden Dahil — %18.5 KDV • KDV 18,50 • Toplam 118,50");
}

TEST(KdvCompare, ShowsBothViewsOfOneAmount) {
    // Taken as net, 1000 gives VAT 200 and a total of 1200. Taken as gross, it gives a net of
    // 833.33 and VAT of 166.67. ana is the difference, 200 − 166.67 = 33.33.
    expect_result(compute_mode("kdvcompare", {.birinci = "1000", .oran = "20"}),
                  ExpectedResult{
                      .ana = "33.33",
                      .alt = "1200",
                      .details = {{"Hariciden Dahil Toplam", "1200"},
                                  {"Dahilden Hariç Net", "833.33"},
                                  {"Dahildeki KDV", "166.67"},
                                  {"Haricideki KDV", "200"},
                                  {"KDV Farkı", "33.33"}},
                      .summary = "Karşılaştırma — %20 • Dahil KDV 166,67 • Hariç KDV 200,00 • "
                                 "Fark 33,33",
                  });
}

TEST(Tevkifat, WithholdsTenthsOfTheVat) {
    // 10,000 at 20% is 2,000 VAT. 7/10 of it, 1,400, is withheld, and the seller gets 10,000 +
    // 2,000 − 1,400 = 10,600.
    expect_result(compute_mode("tevkifat", {.birinci = "10.000", .oran = "20", .tevkifat_pay = 7}),
                  ExpectedResult{
                      .ana = "1400",
                      .alt = "10600",
                      .details = {{"Matrah", "10000"},
                                  {"%20 KDV", "2000"},
                                  {"Tevkifat (7/10)", "1400"},
                                  {"Satıcıya Ödenen", "10600"},
                                  {"2 No'lu Beyan", "1400"}},
                      .summary = "Tevkifat 7/10 — %20 KDV • Tevkifat 1.400,00 • Satıcıya 10.600,00",
                  });
}

TEST(Tevkifat, RoundsTheWithheldShareFromTheRoundedVat) {
    // The share is taken from the VAT already rounded to 246.91, and 123.455 rounds away from
    // zero. The seller gets 1234.56 + 246.91 − 123.46 = 1358.01.
    const auto result =
        compute_mode("tevkifat", {.birinci = "1.234,56", .oran = "20", .tevkifat_pay = 5});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ana, "123.46");  // 246.91 * 5 / 10 = 123.455
    EXPECT_EQ(result->alt, "1358.01");
    EXPECT_EQ(result->details[1].value, "246.91");
}

TEST(Tevkifat, OperationCode) {
    // A non-blank kod adds a sixth detail line and a code part to the summary.
    const auto with_code = compute_mode(
        "tevkifat", {.birinci = "10.000", .oran = "20", .kod = "601", .tevkifat_pay = 7});
    ASSERT_TRUE(with_code);
    ASSERT_EQ(with_code->details.size(), 6u);
    EXPECT_EQ(with_code->details[5], (DetailLine{"İşlem kodu", "601"}));
    EXPECT_EQ(with_code->summary,
              "Tevkifat 7/10 — %20 KDV • Kod 601 • Tevkifat 1.400,00 • Satıcıya 10.600,00");

    // Blanks make no code line, yet the summary repeats what was typed.
    const auto blank_code = compute_mode(
        "tevkifat", {.birinci = "10.000", .oran = "20", .kod = "  ", .tevkifat_pay = 7});
    ASSERT_TRUE(blank_code);
    EXPECT_EQ(blank_code->details.size(), 5u);
    EXPECT_EQ(blank_code->summary,
              "Tevkifat 7/10 — %20 KDV • Kod    • Tevkifat 1.400,00 • Satıcıya 10.600,00");
}

TEST(VatCalculators, NoResult) {
    const NoResultCase kdv_cases[] = {
        {"amount unreadable", {.birinci = "abc", .oran = "20"}},
        {"amount empty", {.birinci = "", .oran = "20"}},
        {"no rate at all", {.birinci = "100"}},
        {"both rate fields unreadable", {.birinci = "100", .ikinci = "x", .oran = "y"}},
        {"rate above 100", {.birinci = "100", .oran = "100,5"}},
        {"negative rate", {.birinci = "100", .oran = "-1"}},
        {"overflow", {.birinci = kLargestAmount, .oran = "20"}},
    };
    // kdv and kdvcompare reject the same inputs: an unreadable or empty amount, no readable rate,
    // a rate above 100 or below zero, and overflow.
    for (const char* mode : {"kdv", "kdvcompare"}) {
        for (const NoResultCase& c : kdv_cases) {
            SCOPED_TRACE(std::string(mode) + ": " + c.why);
            EXPECT_FALSE(compute_mode(mode, c.request));
        }
    }
    // A share of 0, 11 or below zero gives no result, as do a rate above 100, an unreadable amount
    // and overflow.
    const NoResultCase tevkifat_cases[] = {
        {"share 0 (empty or unreadable)", {.birinci = "100", .oran = "20", .tevkifat_pay = 0}},
        {"share 11", {.birinci = "100", .oran = "20", .tevkifat_pay = 11}},
        {"negative share", {.birinci = "100", .oran = "20", .tevkifat_pay = -3}},
        {"rate above 100", {.birinci = "100", .oran = "101", .tevkifat_pay = 5}},
        {"amount unreadable", {.birinci = "1a", .oran = "20", .tevkifat_pay = 5}},
        {"overflow", {.birinci = kLargestAmount, .oran = "20", .tevkifat_pay = 5}},
    };
    for (const NoResultCase& c : tevkifat_cases) {
        SCOPED_TRACE(std::string("tevkifat: ") + c.why);
        EXPECT_FALSE(compute_mode("tevkifat", c.request));
    }
}

}  // namespace
}  // namespace kx
