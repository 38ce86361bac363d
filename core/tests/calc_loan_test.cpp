/*
 * Checks pow_decimal, then the kredi, gecikme and compound modes. pow_decimal multiplies exactly
 * for whole exponents up to 1000 and otherwise goes through a logarithm, where the tests expect a
 * positive base. kredi turns a principal, a rate per month and a count of months into an
 * instalment. gecikme applies a monthly rate to a number of days. compound grows a principal over
 * years with a number of compounding periods a year. Each section pins worked examples, field
 * fallbacks and the inputs that give no result.
 */
#include <gtest/gtest.h>

#include "calc_loan.hpp"
#include <kx/core/compute_mode.hpp>
#include "pow_decimal.hpp"
#include <string>
#include <vector>

#include "detail_pairs.hpp"

namespace kx {
namespace {

using testing::detail_pairs;
using testing::DetailPairs;

// Parses plain dot notation with Dec128::parse, unlike the Turkish text the modes read. value()
// throws if a literal does not parse.
Dec128 dec(std::string_view text) {
    return Dec128::parse(text).value();
}

// --- pow_decimal -------------------------------------------------------------------------

TEST(PowDecimal, WholeExponentsUpTo1000Multiply) {
    struct Case {
        std::string base, exponent, power;
    };
    // Whole exponents stay exact: 1.5^2 = 2.25, 0^0 is 1, and a negative exponent inverts the
    // product, so 2^-2 = 1/4.
    const std::vector<Case> cases = {
        {"2", "10", "1024"}, {"2", "10.00", "1024"},  // a whole exponent whatever its scale
        {"-2", "3", "-8"},                            // negative bases are fine here
        {"-1", "1000", "1"},                          // 1000 is still multiplied: ln(-1) would fail
        {"0", "0", "1"},     {"0", "5", "0"},        {"1.5", "2", "2.25"}, {"2", "-2", "0.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base + "^" + c.exponent);
        const DecResult power = pow_decimal(dec(c.base), dec(c.exponent));
        ASSERT_TRUE(power);
        EXPECT_EQ(*power, dec(c.power));
    }
}

TEST(PowDecimal, OtherExponentsGoThroughTheLogarithm) {
    struct Case {
        std::string base, exponent, power;  // power to 20 places
    };
    // These exponents are fractional or above 1000, so the result carries logarithm error and is
    // compared after rounding to 20 places. 4^0.5 still rounds to exactly 2.
    const std::vector<Case> cases = {
        {"4", "0.5", "2"},
        {"1.0001", "1001", "1.10527590914249302051"},
        {"1.45", "1.5", "1.74603121392488284462"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base + "^" + c.exponent);
        const DecResult power = pow_decimal(dec(c.base), dec(c.exponent));
        ASSERT_TRUE(power);
        EXPECT_EQ(round_places(*power, 20), dec(c.power));
    }
}

TEST(PowDecimal, Failures) {
    struct Case {
        std::string base, exponent;
    };
    // A failure returns no value rather than a wrong number. 2^1000 is about 10^301, far past the
    // decimal range.
    const std::vector<Case> cases = {
        {"2", "1000"},   // overflow on the multiplied path
        {"-1", "1001"},  // above 1000 the base must be positive
        {"0", "1001"},   {"0", "0.5"}, {"-4", "0.5"}, {"0", "-1"},  // 1 / 0
        {"10", "100.5"},                                            // the exponential overflows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base + "^" + c.exponent);
        EXPECT_FALSE(pow_decimal(dec(c.base), dec(c.exponent)));
    }
}

// --- kredi ---------------------------------------------------------------------------------

CalcRequest loan(std::string principal, std::string rate, std::int32_t months) {
    // Builds a kredi request with the rate in oran and the months in ay.
    return CalcRequest{.birinci = std::move(principal), .oran = std::move(rate), .ay = months};
}

TEST(Kredi, WorkedExample) {
    // 100000 at 3.5 % for 12 months gives an instalment of 10348.39. Twelve of them total
    // 124180.68, and the interest is that total minus the principal, 24180.68.
    const auto result = compute_mode("kredi", loan("100000", "3,5", 12));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ana, "10348.39");
    EXPECT_EQ(result->alt, "124180.68");
    EXPECT_EQ(detail_pairs(result->details), (DetailPairs{
                                                 {"Aylık taksit", "10348.39"},
                                                 {"Toplam ödeme", "124180.68"},
                                                 {"Toplam faiz", "24180.68"},
                                                 {"Anapara", "100000"},
                                             }));
    EXPECT_EQ(result->summary, "Kredi — 12 ay, aylık %3.5 • Taksit 10.348,39");
}

TEST(Kredi, Instalments) {
    struct Case {
        CalcRequest request;
        std::string instalment, total, interest;
    };
    // At rate 0 the instalment is the principal over the months, rounded: 1000 / 3 = 333.33. Three
    // of them total 999.99, so the total comes from rounded instalments and the interest shows
    // -0.01. With oran empty or unreadable, ikinci still supplies the rate. 360 months at 1 % and
    // a single month (101000) both succeed.
    const std::vector<Case> cases = {
        {loan("1200", "0", 12), "100", "1200", "0"},
        {loan("1000", "0", 3), "333.33", "999.99", "-0.01"},
        {CalcRequest{.birinci = "100000", .ikinci = "3,5", .ay = 12}, "10348.39", "124180.68",
         "24180.68"},
        {CalcRequest{.birinci = "100000", .ikinci = "3,5", .oran = "x", .ay = 12}, "10348.39",
         "124180.68", "24180.68"},
        {loan("100000", "1", 360), "1028.61", "370299.6", "270299.6"},
        {loan("100000", "1", 1), "101000", "101000", "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.birinci + " at " + c.request.oran + c.request.ikinci + " over " +
                     std::to_string(c.request.ay));
        const auto result = compute_kredi(c.request);
        ASSERT_TRUE(result);
        EXPECT_EQ(detail_pairs(result->details), (DetailPairs{{"Aylık taksit", c.instalment},
                                                              {"Toplam ödeme", c.total},
                                                              {"Toplam faiz", c.interest},
                                                              {"Anapara", c.request.birinci}}));
    }
}

TEST(Kredi, NoResult) {
    // Months of 0, -12 and 361 fail, while 1 and 360 above succeed. A negative rate, an empty
    // rate, an unreadable principal and the largest amount also give no result.
    for (const CalcRequest& request : {
             loan("abc", "3,5", 12),
             loan("100000", "", 12),
             loan("100000", "3,5", 0),
             loan("100000", "3,5", 361),
             loan("100000", "3,5", -12),
             loan("100000", "-0,5", 12),
             loan("79.228.162.514.264.337.593.543.950.335", "3,5", 12),
         }) {
        SCOPED_TRACE(request.birinci + " at " + request.oran + " over " +
                     std::to_string(request.ay));
        EXPECT_FALSE(compute_kredi(request));
    }
}

// --- gecikme -------------------------------------------------------------------------------

TEST(Gecikme, WorkedExample) {
    // 5000 × 0.035 × 45 / 30 = 262.5, so days count as fractions of a 30-day month. alt is the
    // principal plus the interest.
    const auto result =
        compute_mode("gecikme", CalcRequest{.birinci = "5000", .ikinci = "3,5", .gun = 45});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ana, "262.5");
    EXPECT_EQ(result->alt, "5262.5");
    EXPECT_EQ(detail_pairs(result->details), (DetailPairs{
                                                 {"Gecikme Faizi", "262.5"},
                                                 {"Anapara", "5000"},
                                                 {"Toplam (anapara + faiz)", "5262.5"},
                                             }));
    EXPECT_EQ(result->summary, "Gecikme — %3.5 aylık, 45 gün • Faiz 262,50 • Toplam 5.262,50");
}

TEST(Gecikme, DaysAndRates) {
    struct Case {
        const char* name;
        CalcRequest request;
        std::string days, interest, total;
    };
    // Days come from the first ekler entry when it is readable, even 0 or 15.5; otherwise from
    // gun; and they default to 30 when gun is unset or negative. 15.5 days give 5000 × 0.035 ×
    // 15.5 / 30 = 90.4166..., shown as 90.42. ikinci is read before oran, and a negative rate is
    // accepted and lowers the total.
    const std::vector<Case> cases = {
        {"no days anywhere: a month", CalcRequest{.birinci = "5000", .ikinci = "3,5"}, "30", "175",
         "5175"},
        {"negative gun: a month", CalcRequest{.birinci = "5000", .ikinci = "3,5", .gun = -4}, "30",
         "175", "5175"},
        {"zero days from ekler",
         CalcRequest{.birinci = "5000", .ikinci = "3,5", .ekler = {"0"}, .gun = 45}, "0", "0",
         "5000"},
        {"fractional days from ekler",
         CalcRequest{.birinci = "5000", .ikinci = "3,5", .ekler = {"15,5"}, .gun = 45}, "15.5",
         "90.42", "5090.42"},
        {"unreadable ekler: gun",
         CalcRequest{.birinci = "5000", .ikinci = "3,5", .ekler = {"x"}, .gun = 45}, "45", "262.5",
         "5262.5"},
        {"rate from oran", CalcRequest{.birinci = "5000", .oran = "3,5", .gun = 45}, "45", "262.5",
         "5262.5"},
        {"ikinci before oran",
         CalcRequest{.birinci = "5000", .ikinci = "2", .oran = "3,5", .gun = 45}, "45", "150",
         "5150"},
        {"negative rate", CalcRequest{.birinci = "5000", .ikinci = "-3,5", .gun = 45}, "45",
         "-262.5", "4737.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = compute_gecikme(c.request);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->ana, c.interest);
        EXPECT_EQ(result->alt, c.total);
        // The day count is checked through the summary text, where it sits between ", " and " gün
        // •".
        EXPECT_NE(result->summary.find(", " + c.days + " gün •"), std::string::npos)
            << result->summary;
    }
}

TEST(Gecikme, NoResult) {
    // A negative ekler day count fails instead of falling back to gun, unlike an unreadable one. A
    // missing rate, an unreadable principal and the largest amount at 300 % also fail.
    for (const CalcRequest& request : {
             CalcRequest{.birinci = "abc", .ikinci = "3,5", .gun = 45},
             CalcRequest{.birinci = "5000", .gun = 45},
             CalcRequest{.birinci = "5000", .ikinci = "3,5", .ekler = {"-1"}, .gun = 45},
             CalcRequest{.birinci = "79.228.162.514.264.337.593.543.950.335", .ikinci = "300"},
         }) {
        SCOPED_TRACE(request.birinci + " at " + request.ikinci);
        EXPECT_FALSE(compute_gecikme(request));
    }
}

// --- compound ------------------------------------------------------------------------------

CalcRequest deposit(std::string principal, std::string rate, std::vector<std::string> extras,
                    std::int32_t years = 0, std::int32_t periods = 0) {
    // Builds a compound request with the rate in ikinci and, usually, the years and periods a year
    // as the two ekler texts. yil and ay serve as the integer fallbacks.
    return CalcRequest{.birinci = std::move(principal),
                       .ikinci = std::move(rate),
                       .ekler = std::move(extras),
                       .yil = years,
                       .ay = periods};
}

TEST(Compound, WorkedExample) {
    // 10000 × (1 + 0.45/12)^36 = 37633.26. The effective rate row is the interest as a percentage
    // of the principal: 27633.26 / 10000 = 276.3326 %.
    const auto result = compute_mode("compound", deposit("10000", "45", {"3", "12"}));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ana, "37633.26");
    EXPECT_EQ(result->alt, "27633.26");
    EXPECT_EQ(detail_pairs(result->details), (DetailPairs{
                                                 {"Vade Sonu", "37633.26"},
                                                 {"Ana Para", "10000"},
                                                 {"Faiz", "27633.26"},
                                                 {"Efektif Oran", "276.3326"},
                                             }));
    EXPECT_EQ(result->summary, "Vade Sonu — 3 yıl, yılda 12 bileşik • Faiz 27.633,26");
}

TEST(Compound, TermsAndPeriods) {
    struct Case {
        const char* name;
        CalcRequest request;
        std::string maturity, effective;
    };
    // Empty or unreadable ekler fields fall back to yil and ay, and to 12 periods a year when ay
    // is also 0. Once a year for 3 years gives 10000 × 1.45^3 = 30486.25. 365 periods over 3 years
    // make an exponent of 1095, past pow_decimal's multiplying limit. -10 % over 2 years gives
    // 1000 × 0.9^2 = 810.
    const std::vector<Case> cases = {
        {"integer fields", deposit("10000", "45", {}, 3, 12), "37633.26", "276.3326"},
        {"empty periods field and ay 0: 12 a year", deposit("10000", "45", {"3", ""}), "37633.26",
         "276.3326"},
        {"unreadable years field: yil", deposit("10000", "45", {"x", "12"}, 3), "37633.26",
         "276.3326"},
        {"rate from oran", CalcRequest{.birinci = "10000", .oran = "45", .ekler = {"3", "12"}},
         "37633.26", "276.3326"},
        {"once a year", deposit("10000", "45", {"3", "1"}), "30486.25", "204.8625"},
        {"exponent 1095 goes through the logarithm", deposit("10000", "45", {"3", "365"}),
         "38542.19", "285.4219"},
        {"fractional exponent", deposit("10000", "45", {"1,5", "1"}), "17460.31", "74.6031"},
        {"zero principal", deposit("0", "45", {"3", "12"}), "0", "0"},
        {"negative rate", deposit("1000", "-10", {"2", "1"}), "810", "-19"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = compute_compound(c.request);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->ana, c.maturity);
        EXPECT_EQ(result->details[3], (DetailLine{"Efektif Oran", c.effective}));
    }
}

TEST(Compound, SummaryShowsFractionalYears) {
    // The summary keeps the fraction of the years, 1.5, and the interest is 17460.31 - 10000.
    const auto result = compute_compound(deposit("10000", "45", {"1,5", "1"}));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->summary, "Vade Sonu — 1.5 yıl, yılda 1 bileşik • Faiz 7.460,31");
}

TEST(Compound, NoResult) {
    // A readable zero or negative years or periods field fails rather than falling back to yil or
    // ay. With both fields empty and yil 0, or with no fields at all, there is no term.
    for (const CalcRequest& request : {
             deposit("abc", "45", {"3", "12"}),
             CalcRequest{.birinci = "10000", .ekler = {"3", "12"}},
             deposit("10000", "45", {"", ""}), deposit("10000", "45", {}),
             deposit("10000", "45", {"0", "12"}, 3), deposit("10000", "45", {"-1", "12"}),
             deposit("10000", "45", {"3", "0"}, 0, 12), deposit("10000", "45", {"3", "-2"}),
             deposit("10000", "-200", {"1,5", "1"}),   // ln of the base -1 fails
             deposit("10000", "1000", {"1000", "1"}),  // overflow
         }) {
        SCOPED_TRACE(request.birinci + " at " + request.ikinci);
        EXPECT_FALSE(compute_compound(request));
    }
}

}  // namespace
}  // namespace kx
