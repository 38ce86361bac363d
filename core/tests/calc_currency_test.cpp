#include <gtest/gtest.h>

#include <kx/core/compute_mode.hpp>

#include "expected_result.hpp"

namespace kx {
namespace {

using testing::expect_result;
using testing::ExpectedResult;
using testing::kLargestAmount;
using testing::NoResultCase;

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
    for (const char* direction : {"fromtl", " fromTL ", "FROMTL", "tlden", "TLden"}) {
        SCOPED_TRACE(direction);
        expect_result(
            compute_mode("doviz",
                         {.birinci = "3250", .ikinci = "32,5", .kod = "USD", .ekler = {direction}}),
            expected);
    }
}

TEST(Doviz, DirectionAndLabel) {
    struct Case {
        const char* name;
        CalcRequest request;
        const char* ana;
        const char* summary;
    };
    const Case cases[] = {
        // Without ekler, kod is both the direction word and the currency label.
        {"kod as direction",
         {.birinci = "65", .ikinci = "32,5", .kod = " tlden "},
         "2",
         "tlden → TL (satış) • Kur 32.5 • Sonuç 2,00"},
        {"ekler wins over kod",
         {.birinci = "10", .ikinci = "2", .kod = "tlden", .ekler = {"x"}},
         "20",
         "tlden → TL (alış) • Kur 2 • Sonuç 20,00"},
        {"blank kod names no currency",
         {.birinci = "10", .ikinci = "2", .kod = "  ", .ekler = {"tlden"}},
         "5",
         "DÖVİZ → TL (satış) • Kur 2 • Sonuç 5,00"},
        {"rate falls back to oran",
         {.birinci = "-10", .oran = "3", .kod = "EUR"},
         "-30",
         "EUR → TL (alış) • Kur 3 • Sonuç -30,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = compute_mode("doviz", c.request);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->ana, c.ana);
        EXPECT_EQ(result->summary, c.summary);
    }
}

TEST(Doviz, RateIsShownUnrounded) {
    const auto result = compute_mode("doviz", {.birinci = "1", .ikinci = "32,12345", .kod = "USD"});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->alt, "32.12345");
    EXPECT_EQ(result->details[2], (DetailLine{"Kur (1 USD)", "32.12345"}));
    EXPECT_EQ(result->ana, "32.12");
}

TEST(Doviz, NoResult) {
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
