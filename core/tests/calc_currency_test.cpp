/*
 * Checks the doviz mode of compute_mode. birinci carries the amount, ikinci the rate for one unit
 * of the currency in kod, and a word in ekler reverses the direction. The tests pin the result
 * rows and summary, show that the rate stays unrounded, and list the requests that give no result.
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

// 100 at 32,5 gives 3250, and alt carries the rate itself.
TEST(Doviz, CurrencyIntoLira) {
    expect_result(compute_mode("doviz", {.birinci = "100", .ikinci = "32,5", .kod = "USD"}),
                  ExpectedResult{
                      .ana = "3250",
                      .alt = "32.5",
                      .details = {{"Sonuç", "3250"}, {"Girdi", "100"}, {"Kur (1 USD)", "32.5"}},
                      .summary = "USD → TL (alış) • Kur 32.5 • Sonuç 3.250,00",
                  });
}

TEST(Doviz, LiraIntoCurrency) {
    const ExpectedResult expected{
        .ana = "100",
        .alt = "32.5",
        .details = {{"Sonuç", "100"}, {"Girdi", "3250"}, {"Kur (1 USD)", "32.5"}},
        .summary = "USD → TL (satış) • Kur 32.5 • Sonuç 100,00",
    };
    // The direction word matches with surrounding spaces and letter case ignored. Both spellings
    // give 3250 / 32.5 = 100.
    for (const char* direction : {"fromtl", " fromTL ", "FROMTL", "tlden", "TLden"}) {
        SCOPED_TRACE(direction);
        expect_result(
            compute_mode("doviz",
                         {.birinci = "3250", .ikinci = "32,5", .kod = "USD", .ekler = {direction}}),
            expected);
    }
}

TEST(Doviz, RateIsShownUnrounded) {
    // ana rounds 1 × 32.12345 to 32.12, while alt and the rate row keep all five places.
    const auto result = compute_mode("doviz", {.birinci = "1", .ikinci = "32,12345", .kod = "USD"});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->alt, "32.12345");
    EXPECT_EQ(result->details[2], (DetailLine{"Kur (1 USD)", "32.12345"}));
    EXPECT_EQ(result->ana, "32.12");
}

TEST(Doviz, NoResult) {
    // The rate must be above zero, so "0" and "-30" give nothing. A missing ikinci fails even when
    // kod is set, and so does a result too large in either direction.
    const NoResultCase cases[] = {
        {"amount unreadable", {.birinci = "$5", .ikinci = "30"}},
        {"no rate", {.birinci = "5", .kod = "USD"}},
        {"rate 0", {.birinci = "5", .ikinci = "0"}},
        {"negative rate", {.birinci = "5", .ikinci = "-30"}},
        {"overflow", {.birinci = kLargestAmount, .ikinci = "2"}},
        {"overflow from lira", {.birinci = kLargestAmount, .ikinci = "0,5", .ekler = {"tlden"}}},
    };
    for (const NoResultCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(compute_mode("doviz", c.request));
    }
}

}  // namespace
}  // namespace kx
