/*
 * Checks parse_tr_number, which reads a Turkish-style number or expression, and the formatters
 * format_plain_number and format_tr_number. The reader takes a comma or a point as the decimal
 * mark and drops white space. It evaluates the four operations with parentheses and %, and refuses
 * other input with a fixed Turkish message quoting the cleaned text. Expected values are
 * dot-decimal text turned into Dec128 by dec, and equality on Dec128 ignores scale. Each refusal
 * test also requires try_parse_tr_number to fail on the same input.
 */
#include <gtest/gtest.h>

#include <kx/core/number_text.hpp>
#include <string>
#include <string_view>

#include "expression_rules.hpp"

namespace {

// value() throws when Dec128::parse refuses the text, so a mistyped expectation fails the test
// instead of comparing.
kx::Dec128 dec(std::string_view text) {
    return kx::Dec128::parse(text).value();
}

struct ReadCase {
    std::string input;
    std::string value;  // plain decimal text of the expected value
};

// On failure the message shows the input with either its error or what it was read as.
void expect_reads(const ReadCase& c) {
    const auto result = kx::parse_tr_number(c.input);
    ASSERT_TRUE(result.has_value()) << c.input << ": " << result.error();
    EXPECT_EQ(*result, dec(c.value)) << c.input << " read as " << result->to_string();
}

// A lone comma is always decimal, so "1,234" is 1.234. A trailing comma or point adds nothing
// ("12," and "1.234."). No-break, narrow, ideographic and em spaces and line breaks all count as
// white space.
TEST(ParseTrNumber, ReadsBothConventionsAndIgnoresWhiteSpace) {
    const ReadCase cases[] = {
        {" 1 234,5 ", "1234.5"}, {"\u00A012\u202F345,5\u3000", "12345.5"},
        {"1\n2\u20033", "123"},  {"1.234,56", "1234.56"},
        {"1,234.56", "1234.56"}, {"1,234", "1.234"},
        {"1234,5", "1234.5"},    {"12,", "12"},
        {"1.234.", "1234"},      {"1.234.567,", "1234567"},
        {",5", "0.5"},
    };
    for (const auto& c : cases) expect_reads(c);
}

// As these cases show, a lone point is a grouping only with one to three leading digits, the first
// not 0, and exactly three after it. So "12.500" is 12500, while "0.500", "012.345", "1234.567"
// and "1.23" stay decimals.
TEST(ParseTrNumber, ALonePointIsAGroupingOnlyWhenItLooksLikeOne) {
    const ReadCase cases[] = {
        {"12.500", "12500"},      {"12.345", "12345"},   {"1.234", "1234"},
        {"1.234.567", "1234567"}, {"1.5", "1.5"},        {"1.2345", "1.2345"},
        {"0.500", "0.5"},         {"0.125", "0.125"},    {"1234.567", "1234.567"},
        {"1.23", "1.23"},         {"012.345", "12.345"},
    };
    for (const auto& c : cases) expect_reads(c);
}

// Equality ignores scale ("0.500" equals 0.5 above), so to_string checks that the digits the input
// wrote are kept.
TEST(ParseTrNumber, KeepsTheWrittenScale) {
    EXPECT_EQ(kx::parse_tr_number("1,50")->to_string(), "1.50");
    EXPECT_EQ(kx::parse_tr_number("0.500")->to_string(), "0.500");
}

// Operators associate to the left: "10-2-3" is 5 and "12/2/3" is 2. % only divides its own number
// by 100, so "100+18%" is 100.18. "1/3" gives 28 decimal places.
TEST(ParseTrNumber, EvaluatesExpressions) {
    const ReadCase cases[] = {
        {"-5", "-5"},
        {"+5", "5"},
        {"--5", "5"},
        {"++5", "5"},
        {"(2+3)*4", "20"},
        {"2+3*4", "14"},
        {"10-2-3", "5"},
        {"12/2/3", "2"},
        {"2*-3", "-6"},
        {"-2*3", "-6"},
        {"1.000*1,18", "1180"},
        {"1.250*1,18", "1475"},
        {"18%", "0.18"},
        {"200*18%", "36"},
        {"100+18%", "100.18"},
        {"(1.250,50+749,50)*18%", "360"},
        {" ( 2 + 3 ) * 4 ", "20"},
        {"12,+1", "13"},
        {"1/3", "0.3333333333333333333333333333"},
    };
    for (const auto& c : cases) expect_reads(c);
}

// The value keeps the minus sign of -0, yet both formatters print zero without one.
TEST(ParseTrNumber, MinusZeroIsANegativeZero) {
    const auto zero = kx::parse_tr_number("-0");
    ASSERT_TRUE(zero.has_value());
    EXPECT_TRUE(zero->is_zero());
    EXPECT_TRUE(zero->is_negative());
    EXPECT_EQ(kx::format_plain_number(*zero), "0");
    EXPECT_EQ(kx::format_tr_number(*zero, 2), "0,00");
}

struct MessageCase {
    std::string input;
    std::string message;
};

// These build the refusal messages the reader must produce word for word, quoting the text given.
std::string expression_message(std::string_view cleaned) {
    return "Geçersiz ifade: '" + std::string(cleaned) + "' (dört işlem, parantez ve % desteklenir)";
}
std::string char_message(std::string_view text) {
    return "Geçersiz karakter içeren sayı: '" + std::string(text) +
           "' (yalnız rakam, '.' ve ',' kabul edilir)";
}
std::string grouping_message(std::string_view text) {
    return "Geçersiz binlik gruplama: '" + std::string(text) +
           "' (ilk grup 1-3 hane, sonra tam 3 haneli gruplar olmalı)";
}

// The streamed to_string runs only when the assertion fails, which is exactly when a value exists
// to print.
void expect_message(const MessageCase& c) {
    const auto result = kx::parse_tr_number(c.input);
    ASSERT_FALSE(result.has_value()) << c.input << " read as " << result->to_string();
    EXPECT_EQ(result.error(), c.message) << c.input;
    EXPECT_FALSE(kx::try_parse_tr_number(c.input).has_value()) << c.input;
}

// White space alone gives "Boş girdi", and length over 64 is reported with its count. A zero-width
// space or byte-order mark is not white space but a bad character. Thirty digits with no separator
// fail as a grouping.
TEST(ParseTrNumber, RefusesNumbersWithTheirMessages) {
    const MessageCase cases[] = {
        {"", "Boş girdi"},
        {"\t", "Boş girdi"},
        {"\u00A0\u2028 ", "Boş girdi"},
        {",", "Girdide rakam yok: ','"},
        {".", "Girdide rakam yok: '.'"},
        {",.", "Girdide rakam yok: ',.'"},
        {"5.,", grouping_message("5.,")},
        {"1,2,3", grouping_message("1,2,3")},
        {"1.2.3", grouping_message("1.2.3")},
        {"1.2.3,", grouping_message("1.2.3")},
        {"12345.678,9", grouping_message("12345.678,9")},
        {std::string(30, '4'), grouping_message(std::string(30, '4'))},
        {std::string(65, '1'), "Girdi çok uzun: 65 karakter (en fazla 64 olmalı)"},
        {std::string(10240, '9'), "Girdi çok uzun: 10240 karakter (en fazla 64 olmalı)"},
        {"12a", char_message("12a")},
        {"1e3", char_message("1e3")},
        {"₺5", char_message("₺5")},
        {"1\u200B2", char_message("1\u200B2")},
        {"\uFEFF12", char_message("\uFEFF12")},
        // ill-formed UTF-8 is quoted as U+FFFD, so the message stays valid text
        {"12\xFF", char_message("12\uFFFD")},
        {"\xE2\x82 1", char_message("\uFFFD\uFFFD1")},
    };
    for (const auto& c : cases) expect_message(c);
}

// The message quotes the text with its white space removed ("2 ) " becomes "2)"). Division by
// zero, % after a parenthesis, at the start or doubled, and an overflowing product all get this
// same message.
TEST(ParseTrNumber, RefusesInvalidExpressions) {
    const MessageCase cases[] = {
        {"1e3+1", expression_message("1e3+1")},
        {"-", expression_message("-")},
        {"+", expression_message("+")},
        {"()", expression_message("()")},
        {"10/0", expression_message("10/0")},
        {"10/0,00", expression_message("10/0,00")},
        {"2*(3", expression_message("2*(3")},
        {"(10)%", expression_message("(10)%")},
        {"%5", expression_message("%5")},
        {"5%%", expression_message("5%%")},
        {"2 ) ", expression_message("2)")},
        {"1+,", expression_message("1+,")},
        {"1+1.2.3", expression_message("1+1.2.3")},
        {"2**3", expression_message("2**3")},
        {"99999999999999999999*99999999999999999999",
         expression_message("99999999999999999999*99999999999999999999")},
        {"1+₺5", expression_message("1+₺5")},
        {"1+\xFF", expression_message("1+\uFFFD")},
    };
    for (const auto& c : cases) expect_message(c);
}

// The loop adds "+1" up to 255 bytes, giving 128 ones. The appended 0 turns the last one into 10,
// so the sum is 127 + 10 = 137 at 256 bytes.
TEST(ParseTrNumber, ExpressionLengthIsBounded) {
    // "1+1+...+1" of exactly 256 bytes evaluates; one byte more is refused.
    std::string at_limit = "1";
    while (at_limit.size() < 255) at_limit += "+1";
    at_limit += "0";  // the last term becomes 10
    ASSERT_EQ(at_limit.size(), kx::MAX_EXPRESSION_BYTES);
    EXPECT_EQ(kx::parse_tr_number(at_limit), dec("137"));
    const std::string over = at_limit + "0";
    EXPECT_EQ(kx::parse_tr_number(over).error(), expression_message(over));

    // White space does not count: the limit is on the cleaned text.
    EXPECT_TRUE(kx::parse_tr_number(std::string(1000, ' ') + at_limit).has_value());
}

// 127 pairs around "7" make 255 bytes and read as 7, while 128 pairs make 257 bytes and exceed the
// length limit. 255 minuses negate 5 an odd number of times. Unbalanced or far deeper input must
// simply fail.
TEST(ParseTrNumber, DeepNestingNeitherCrashesNorRecursesWithoutBound) {
    const auto nested = [](std::size_t depth) {
        return std::string(depth, '(') + "7" + std::string(depth, ')');
    };
    EXPECT_EQ(kx::parse_tr_number(nested(127)), dec("7"));  // 255 bytes
    const std::string deep = nested(128);                   // 257 bytes
    EXPECT_EQ(kx::parse_tr_number(deep).error(), expression_message(deep));
    std::string minuses(255, '-');
    minuses += '5';  // appended, not concatenated: GCC 12 warns falsely on the temporary
    EXPECT_EQ(kx::parse_tr_number(minuses), dec("-5"));
    EXPECT_FALSE(kx::try_parse_tr_number(nested(5000)).has_value());
    EXPECT_FALSE(kx::try_parse_tr_number(std::string(10240, '(')).has_value());
    EXPECT_FALSE(kx::try_parse_tr_number(std::string(200, '(')).has_value());
}

// parse_tr_literal takes digits and separators only. A sign, white space and even empty text get
// the character message, not "Boş girdi".
TEST(ParseTrLiteral, RefusesOperatorsItself) {
    EXPECT_EQ(kx::parse_tr_literal("-5").error(), char_message("-5"));
    EXPECT_EQ(kx::parse_tr_literal("").error(), char_message(""));
    EXPECT_EQ(kx::parse_tr_literal(" 5").error(), char_message(" 5"));
    EXPECT_EQ(*kx::parse_tr_literal("1.250"), dec("1250"));
}

// Each rule stops at the first character it cannot use and leaves pos there. The term reads "2*3"
// to pos 3, the sum reads "+4" to pos 5 before ')', and a factor at ')' gives nothing.
TEST(ExprRules, ConsumeOnlyWhatTheyRead) {
    kx::ExprCursor cursor{.chars = "2*3+4)"};
    EXPECT_EQ(kx::eval_expr_term(cursor), dec("6"));
    EXPECT_EQ(cursor.pos, 3u);
    EXPECT_EQ(kx::eval_expr_sum(cursor), dec("4"));  // a leading '+' is a unary plus
    EXPECT_EQ(cursor.pos, 5u);
    EXPECT_EQ(kx::eval_expr_factor(cursor), std::nullopt);
}

struct PlainCase {
    std::string canonical;
    std::string plain;
};

// Trailing zeros and the sign of any zero are dropped, and the largest Dec128 value prints in
// full.
TEST(FormatPlainNumber, DropsTrailingZerosAndTheSignOfZero) {
    const PlainCase cases[] = {
        {"1234.5600", "1234.56"},
        {"100.00", "100"},
        {"0.50", "0.5"},
        {"-12.30", "-12.3"},
        {"-0.00", "0"},
        {"-0", "0"},
        {"1000", "1000"},
        {"0.000", "0"},
        {"-0.0001", "-0.0001"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
    };
    for (const auto& c : cases) EXPECT_EQ(kx::format_plain_number(dec(c.canonical)), c.plain);
}

// Read back in DotDecimal mode, the plain text gives the same value, so "1.234" stays a decimal
// there and is not a grouping.
TEST(FormatPlainNumber, ReadsBackExactlyAsDotDecimal) {
    for (std::string_view text : {"1234.56", "0.001", "-1.234", "1234567", "-0.5", "1.234"}) {
        const kx::Dec128 value = dec(text);
        const auto back =
            kx::parse_number_text(kx::format_plain_number(value), kx::SeparatorMode::DotDecimal);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, value) << text;
    }
}

struct DisplayCase {
    std::string value;
    unsigned places;
    std::string text;
};

// Ties round away from zero ("-2.345" to "-2,35"), and a carry can add a group ("999999.995" to
// "1.000.000,00"). A result that rounds to zero loses its sign. Asking for 30 places prints only
// 28 decimal digits.
TEST(FormatTrNumber, RoundsGroupsAndPads) {
    const DisplayCase cases[] = {
        {"1234567.891", 2, "1.234.567,89"},
        {"0.005", 2, "0,01"},
        {"2.345", 2, "2,35"},
        {"-2.345", 2, "-2,35"},
        {"2.344", 2, "2,34"},
        {"-1234.5", 2, "-1.234,50"},
        {"12", 2, "12,00"},
        {"999999.995", 2, "1.000.000,00"},
        {"-0.004", 2, "0,00"},
        {"12.5", 0, "13"},
        {"999.5", 0, "1.000"},
        {"-0.4", 0, "0"},
        {"0", 0, "0"},
        {"-0.00", 4, "0,0000"},
        {"2.5", 4, "2,5000"},
        {"123", 0, "123"},
        {"1000", 0, "1.000"},
        {"-123456", 2, "-123.456,00"},
        {"1", 30, "1," + std::string(28, '0')},
        {"0", 30, "0," + std::string(28, '0')},
        {"79228162514264337593543950335", 2, "79.228.162.514.264.337.593.543.950.335,00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kx::format_tr_number(dec(c.value), c.places), c.text)
            << c.value << " with " << c.places;
    }
}

}  // namespace
