/*
 * Checks the fiyat mode. It applies the discount percentages in ekler to a tag price one after
 * another, then adds VAT, or, when the tag is flagged as including VAT, splits it into base and
 * VAT. Unreadable discount texts are skipped and named in a warning line, while discounts or VAT
 * rates out of range give no result.
 */
#include <gtest/gtest.h>

#include <kx/core/compute_mode.hpp>

#include "expected_result.hpp"

namespace kx {
namespace {

using testing::detail_pairs;
using testing::DetailPairs;
using testing::expect_result;
using testing::ExpectedResult;
using testing::kLargestAmount;
using testing::NoResultCase;

TEST(Fiyat, TagWithoutVat) {
    // 1000 less 10% is 900, and less 5% is 855, a saving of 145. 20% VAT on 855 is 171, so the
    // total is 1026. Each applied discount gets its own step line.
    expect_result(compute_mode("fiyat", {.birinci = "1000", .oran = "20", .ekler = {"10", "5"}}),
                  ExpectedResult{
                      .ana = "1026",
                      .alt = "171",
                      .details = {{"Toplam", "1026"},
                                  {"Etiket", "1000"},
                                  {"Matrah", "855"},
                                  {"Tasarruf", "145"},
                                  {"Adım 1 (%10)", "900"},
                                  {"Adım 2 (%5)", "855"},
                                  {"%20 KDV", "171"}},
                      .summary = "Fiyat — KDV hariç matrah • %20 KDV • 1.026,00",
                  });
}

// The price without VAT is the tax base and the tagged price is what the buyer pays, so the
// first line is "Matrah" and the line with the discounted tag is "Ödenecek".
TEST(Fiyat, TagWithVatNamesTheBaseAndThePaidAmountRightly) {
    // The discounted 855 now includes VAT, so the base is 855 / 1.2 = 712.5 and the VAT is 855 −
    // 712.5 = 142.5.
    const ExpectedResult expected{
        .ana = "712.5",
        .alt = "142.5",
        .details = {{"Matrah", "712.5"},
                    {"Etiket", "1000"},
                    {"Ödenecek", "855"},
                    {"Tasarruf", "145"},
                    {"Adım 1 (%10)", "900"},
                    {"Adım 2 (%5)", "855"},
                    {"%20 KDV", "142.5"}},
        .summary = "Fiyat — KDV dahil etiket • %20 KDV • 712,50",
    };
    expect_result(
        compute_mode("fiyat",
                     {.birinci = "1000", .ikinci = "dahil", .oran = "20", .ekler = {"10", "5"}}),
        expected);
    // A trimmed, upper-case " EVET " in kod sets the same flag and gives the same result as ikinci
    // "dahil".
    expect_result(
        compute_mode("fiyat",
                     {.birinci = "1000", .oran = "20", .kod = " EVET ", .ekler = {"10", "5"}}),
        expected);
}

TEST(Fiyat, UnreadableDiscountsAreSkippedAndNamed) {
    // Only the 10% discount applies (1000 → 900, VAT 180, total 1080). The warning comes last and
    // keeps the rejected texts in their typed order.
    const auto result =
        compute_mode("fiyat", {.birinci = "1000", .oran = "20", .ekler = {"10", "abc", "5x"}});
    ASSERT_TRUE(result);
    EXPECT_EQ(detail_pairs(result->details),
              (DetailPairs{{"Toplam", "1080"},
                           {"Etiket", "1000"},
                           {"Matrah", "900"},
                           {"Tasarruf", "100"},
                           {"Adım 1 (%10)", "900"},
                           {"%20 KDV", "180"},
                           {"Uyarı: geçersiz indirim", "uygulanmadı: abc, 5x"}}));
}

TEST(Fiyat, NoDiscountsShowsTheTagAsBase) {
    // 99,999 rounds to 100. Without discounts, no saving or step lines appear.
    const auto result = compute_mode("fiyat", {.birinci = "99,999", .oran = "20"});
    ASSERT_TRUE(result);
    EXPECT_EQ(
        detail_pairs(result->details),
        (DetailPairs{{"Toplam", "120"}, {"Etiket", "100"}, {"Matrah", "100"}, {"%20 KDV", "20"}}));
}

TEST(Fiyat, OnlyUnreadableDiscountsKeepTheTagAndWarn) {
    // A list holding only unreadable entries still gives a result, shaped like one with no
    // discounts, plus the warning.
    const auto result = compute_mode("fiyat", {.birinci = "100", .oran = "10", .ekler = {"y"}});
    ASSERT_TRUE(result);
    EXPECT_EQ(detail_pairs(result->details),
              (DetailPairs{{"Toplam", "110"},
                           {"Etiket", "100"},
                           {"Matrah", "100"},
                           {"%10 KDV", "10"},
                           {"Uyarı: geçersiz indirim", "uygulanmadı: y"}}));
}

TEST(Fiyat, NoResult) {
    // Unreadable discounts are skipped, but a discount above 100 or below zero fails the whole
    // calculation, as do a missing or out-of-range VAT rate and overflow.
    const NoResultCase cases[] = {
        {"tag unreadable", {.birinci = "x", .oran = "20"}},
        {"no VAT rate", {.birinci = "100"}},
        {"VAT rate above 100", {.birinci = "100", .oran = "101"}},
        {"negative VAT rate", {.birinci = "100", .oran = "-1"}},
        {"discount above 100", {.birinci = "1000", .oran = "20", .ekler = {"10", "120"}}},
        {"negative discount", {.birinci = "1000", .oran = "20", .ekler = {"-5"}}},
        {"overflow", {.birinci = kLargestAmount, .oran = "20"}},
    };
    for (const NoResultCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(compute_mode("fiyat", c.request));
    }
}

}  // namespace
}  // namespace kx
