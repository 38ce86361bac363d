/*
 * Tests the helpers shared by the calculators: mode id matching in compute_mode, flag words,
 * reading a rate from one of two fields, parsing discount lists, and building detail lines and
 * results. It also tests CheckedDec, whose failed state carries through every later operation.
 */
#include <gtest/gtest.h>

#include "calc_support.hpp"
#include "checked_dec.hpp"
#include <kx/core/compute_mode.hpp>
#include <kx/core/number_text.hpp>
#include <string>
#include <vector>

namespace kx {
namespace {

// Dereferences the parse result without a check, so it is called only with readable number texts.
Dec128 dec(const char* text) {
    return *try_parse_tr_number(text);
}

TEST(ComputeMode, IdIsTrimmedAndAsciiLowerCased) {
    const CalcRequest request{.birinci = "1000", .oran = "20"};
    const auto kdv = compute_mode("kdv", request);
    const auto compare = compute_mode("kdvcompare", request);
    ASSERT_TRUE(kdv);
    ASSERT_TRUE(compare);
    // Leading and trailing blanks, including the no-break space, the ideographic space, tab and
    // newline, are trimmed, and ASCII letters are lower-cased before the id is matched.
    for (const char* id : {" KDV ", "Kdv", "\u00a0kdv\u3000", "\tkdv\n"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(compute_mode(id, request), kdv);
    }
    for (const char* id : {"kdvCompare", "KDVCOMPARE"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(compute_mode(id, request), compare);
    }
    const auto interest = compute_mode("basitFaiz", {.birinci = "100", .oran = "10", .gun = 365});
    ASSERT_TRUE(interest);
    EXPECT_EQ(interest->ana, "10");
}

// After trimming, the id must match exactly: an inner space, a zero-width space inside it or an
// unknown word gives no result.
TEST(ComputeMode, UnknownIdsGiveNoResult) {
    const CalcRequest request{.birinci = "1000", .oran = "20"};
    // The dotted capital İ is not an ASCII letter, so it is not lower-cased.
    for (const char* id : {"kdv compare", "", "vat", "kdv2", "KDV\u0130", "kd\u200bv"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(compute_mode(id, request));
    }
}

TEST(IsTruthyFlag, FlagWords) {
    // Words are trimmed of Unicode blanks and lower-cased before matching, so " Dahil ", "EVET"
    // and "Çıkar" all count.
    for (const char* text :
         {"1", "-1", "true", "evet", "ters", "dahil", "cikar", "çıkar", "netten", "extract",
          "reverse", " Dahil ", "EVET", "DAHIL", "Çıkar", "\u00a0TRUE\u2003", "Reverse"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(is_truthy_flag(text));
    }
    // "DAHİL": the dotted capital lower-cases to i + U+0307; "ÇIKAR": the plain capital I
    // lower-cases to the dotted i, giving "çikar": the default mapping, not the Turkish one.
    for (const char* text : {"0", "yes", "", "  ", "dahil edilsin", "DAH\u0130L", "ÇIKAR", "+1",
                             "1,0", "t", "evet!"}) {
        SCOPED_TRACE(text);
        // The whole trimmed text must be one of the words, so "dahil edilsin", "evet!", "+1" and
        // "1,0" fail while "-1" passes.
        EXPECT_FALSE(is_truthy_flag(text));
    }
}

TEST(ReadRate, FallsBackToTheOtherField) {
    struct Case {
        CalcRequest request;
        RateOrder order;
        std::optional<const char*> expected;
    };
    // The field named by RateOrder is tried first, and the other is used when it is empty or
    // unreadable; if both are, there is no rate. A decimal comma is read, so 7,5 becomes 7.5.
    const Case cases[] = {
        {{.ikinci = "5", .oran = "20"}, RateOrder::OranFirst, "20"},
        {{.ikinci = "5", .oran = "20"}, RateOrder::IkinciFirst, "5"},
        {{.ikinci = "5", .oran = "x"}, RateOrder::OranFirst, "5"},
        {{.ikinci = "", .oran = "7,5"}, RateOrder::IkinciFirst, "7.5"},
        {{.ikinci = "a", .oran = "b"}, RateOrder::OranFirst, std::nullopt},
        {{}, RateOrder::IkinciFirst, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto rate = read_rate(c.request, c.order);
        ASSERT_EQ(rate.has_value(), c.expected.has_value());
        if (rate) {
            EXPECT_EQ(format_plain_number(*rate), *c.expected);
        }
    }
}

TEST(ParseRateList, SplitsReadableFromUnreadable) {
    // "10+5" is summed to 15, while blank and partly numeric entries are rejected with their text
    // as typed, in input order.
    const RateList list = parse_rate_list({"10", "x", "5,5", "10+5", " ", "12a"});
    std::vector<std::string> rates;
    for (const Dec128& rate : list.rates) rates.push_back(format_plain_number(rate));
    EXPECT_EQ(rates, (std::vector<std::string>{"10", "5.5", "15"}));
    EXPECT_EQ(list.rejected, (std::vector<std::string>{"x", " ", "12a"}));
}

TEST(MakeDiscountWarning, JoinsTheRejectedTexts) {
    // With no rejected texts there is no warning line; otherwise they are joined with a comma and
    // a space.
    EXPECT_FALSE(make_discount_warning({}));
    EXPECT_EQ(make_discount_warning({"abc", "5x"}),
              (DetailLine{"Uyarı: geçersiz indirim", "uygulanmadı: abc, 5x"}));
}

TEST(MakeDetailLine, RoundsToTwoPlacesAwayFromZero) {
    // Halves round away from zero for both signs, −0.001 rounds to 0 without a minus sign, and the
    // dot in 1.000 is read as a thousands separator.
    const std::pair<const char*, const char*> cases[] = {
        {"0,125", "0.13"}, {"-0,125", "-0.13"}, {"12,5", "12.5"},
        {"0", "0"},        {"-0,001", "0"},     {"1.000", "1000"},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(make_detail_line("x", dec(input)), (DetailLine{"x", expected}));
    }
    EXPECT_EQ(make_plain_detail_line("r", dec("25,00025")).value, "25.00025");
}

TEST(BuildCalcResult, WritesPlainTextWithoutRounding) {
    // ana and alt are written in plain form, with no rounding and no trailing zeros, and a missing
    // second value leaves alt empty.
    const CalcResult without_second = build_calc_result(dec("12,50"), std::nullopt, {}, "s");
    EXPECT_EQ(without_second.ana, "12.5");
    EXPECT_EQ(without_second.alt, "");
    EXPECT_EQ(without_second.summary, "s");
    const CalcResult with_second =
        build_calc_result(dec("1,23456"), dec("0,00"), {{"a", "1"}}, "t");
    EXPECT_EQ(with_second.ana, "1.23456");
    EXPECT_EQ(with_second.alt, "0");
    EXPECT_EQ(with_second.details, (std::vector<DetailLine>{{"a", "1"}}));
}

TEST(CheckedDec, AFailedStepFailsEverythingBuiltOnIt) {
    // Doubling this value overflows, and the failed state passes through subtraction, division and
    // rounding, and makes all_ok false; dividing by zero also fails.
    const CheckedDec largest = dec("79228162514264337593543950335");
    const CheckedDec overflow = largest * 2;
    EXPECT_FALSE(overflow.ok());
    EXPECT_FALSE((overflow - largest).ok());
    EXPECT_FALSE(round2(overflow / 3).ok());
    EXPECT_FALSE((CheckedDec(5) / 0).ok());
    EXPECT_FALSE(all_ok(CheckedDec(1), overflow));
    // Rounding 2.345 to two places gives 2.35, and round4 of 2/3 gives 0.6667.
    const CheckedDec fine = round2(CheckedDec(dec("2,345")) * 1);
    ASSERT_TRUE(fine.ok());
    EXPECT_EQ(format_plain_number(fine.value()), "2.35");
    EXPECT_EQ(format_plain_number(round4(CheckedDec(2) / 3).value()), "0.6667");
}

}  // namespace
}  // namespace kx
