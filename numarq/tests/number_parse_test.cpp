/*
 * Checks parse_number_text against tables of inputs, each with its separator mode, and compares
 * either the canonical to_string of the value or the error kind and the exact Turkish message from
 * describe_number_error. Further tests look into the fields an error carries, the digit splitting
 * with its grouping rules, and the normalised decimal reader that long digit runs fall back on.
 * The value table compares strings, so scale and a negative zero count as well as the value.
 */
#include <gtest/gtest.h>

#include <kx/numarq.hpp>
#include <string>
#include <string_view>

namespace {

using kx::NumberParseErrorKind;
using kx::SeparatorMode;

struct ValueCase {
    SeparatorMode mode;
    std::string input;
    std::string canonical;  // Dec128::to_string of the result: value, scale and sign flag
};

TEST(ParseNumberText, ReadsNumbers) {
    const SeparatorMode comma = SeparatorMode::CommaDecimal;
    const SeparatorMode dot = SeparatorMode::DotDecimal;
    const SeparatorMode automatic = SeparatorMode::Auto;
    // Signs combine with parentheses: "(5)" is negative, a '-' inside flips it back so "(-5)"
    // reads 5, and a '+' keeps the parentheses' sign. In comma mode the dot only groups, so
    // "0.500" is the groups 0 and 500 and reads 500. The last three inputs hold 21 to 23 digits,
    // more than the 19 that DigitValue keeps exact, so they go through convert_normalized.
    const ValueCase cases[] = {
        // currency marks, white space, signs and parentheses
        {comma, "₺1.234,56", "1234.56"},
        {comma, "TL 1.234,56", "1234.56"},
        {comma, "1.234,56 tl", "1234.56"},
        {comma, "₺₺tL\u00A05", "5"},
        {comma, "\t 12 \u3000", "12"},
        {comma, "(5)", "-5"},
        {comma, "-5", "-5"},
        {comma, "(-5)", "5"},
        {comma, "+5", "5"},
        {comma, "(+5)", "-5"},
        {comma, "-0,00", "-0.00"},
        // grouping and the decimal comma
        {comma, "1 234,5", "1234.5"},
        {comma, "1\u00A0234\u2009567\u202F890", "1234567890"},
        {comma, "1.234,5", "1234.5"},
        {comma, "1.234.567", "1234567"},
        {comma, "1234,5", "1234.5"},
        {comma, ",5", "0.5"},
        {comma, "1,50", "1.50"},
        {comma, "0.500", "500"},
        {comma, "000123", "123"},
        // the other convention
        {dot, "1,234.5", "1234.5"},
        {dot, "1234.567", "1234.567"},
        {dot, ".5", "0.5"},
        // separators decided from the text
        {automatic, "1,5", "1.5"},
        {automatic, "1.5", "1.5"},
        {automatic, "1.234.567", "1234567"},
        {automatic, "1,234,567", "1234567"},
        {automatic, "1.234,56", "1234.56"},
        {automatic, "1,234.56", "1234.56"},
        {automatic, "1,2345", "1.2345"},
        {automatic, "1 234", "1234"},
        // long digit runs leave the short path for the normalised text
        {comma, "0,12345678901234567890", "0.12345678901234567890"},
        {dot, "1234567890.1234567890123", "1234567890.1234567890123"},
        {comma, "12.345.678.901.234.567.890,5", "12345678901234567890.5"},
    };
    // The streamed message is built only when the assertion fails, so error() is read only on a
    // failed result; ASSERT stops the test at the first such case.
    for (const auto& c : cases) {
        const auto result = kx::parse_number_text(c.input, c.mode);
        ASSERT_TRUE(result.has_value())
            << c.input << ": " << kx::describe_number_error(result.error());
        EXPECT_EQ(result->to_string(), c.canonical) << c.input;
    }
}

TEST(ParseNumberText, SixtyFourCharactersPass) {
    // "1," plus 62 zeros is exactly 64 characters, the most the tests let through. Its 63 digits
    // take the normalised path, and the comparison with from_int(1) passes although the result has
    // 62 fraction digits, so Dec128 equality looks at the value, not the scale.
    const std::string text = "1," + std::string(62, '0');
    const auto result = kx::parse_number_text(text, SeparatorMode::CommaDecimal);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, kx::Dec128::from_int(1));
}

struct ErrorCase {
    SeparatorMode mode;
    std::string input;
    NumberParseErrorKind kind;
    std::string message;
};

// Starts with the quote that closes the input, so each grouping case appends it right after its
// own input.
const std::string grouping_tail = "' (ilk grup 1-3 hane, sonra tam 3 haneli gruplar olmalı)";

TEST(ParseNumberText, RefusesWithTheTurkishMessage) {
    const SeparatorMode comma = SeparatorMode::CommaDecimal;
    // Lengths are counted before trimming, so "1" with 64 spaces is refused although it trims to
    // one digit. A trailing '₺', a second '-' and an unmatched '(' survive the stripping and are
    // refused as invalid characters. Thirty 7s have no separator to fault, yet they overflow the
    // decimal type, and make_grouping_error files that under BadGrouping.
    const ErrorCase cases[] = {
        {comma, std::string(65, '1'), NumberParseErrorKind::TooLong,
         "Girdi çok uzun: 65 karakter (en fazla 64 olmalı)"},
        {comma, std::string(10240, '9'), NumberParseErrorKind::TooLong,
         "Girdi çok uzun: 10240 karakter (en fazla 64 olmalı)"},
        // counted in characters, not bytes, and before trimming
        {comma,
         [] {
             std::string s;
             // 'ç' is two bytes in UTF-8, so the 130 bytes pass the byte check and the code points
             // are counted, giving 65.
             for (int i = 0; i < 65; ++i) s += "ç";
             return s;
         }(),
         NumberParseErrorKind::TooLong, "Girdi çok uzun: 65 karakter (en fazla 64 olmalı)"},
        {comma, "1" + std::string(64, ' '), NumberParseErrorKind::TooLong,
         "Girdi çok uzun: 65 karakter (en fazla 64 olmalı)"},
        {comma, "   ", NumberParseErrorKind::Empty, "Boş girdi"},
        {comma, "", NumberParseErrorKind::Empty, "Boş girdi"},
        {comma, " 5% ", NumberParseErrorKind::PercentSign,
         "Yüzde işareti bulundu: '5%' — önce parse_yuzde kullanın"},
        {comma, "1e3", NumberParseErrorKind::Scientific, "Bilimsel gösterim kabul edilmez: '1e3'"},
        {comma, "5₺", NumberParseErrorKind::InvalidChar,
         "Geçersiz karakter '₺' girdide bulundu: '5₺'"},
        {comma, "--5", NumberParseErrorKind::InvalidChar,
         "Geçersiz karakter '-' girdide bulundu: '--5'"},
        {comma, "(5", NumberParseErrorKind::InvalidChar,
         "Geçersiz karakter '(' girdide bulundu: '(5'"},
        {comma, "12\u200B", NumberParseErrorKind::InvalidChar,
         "Geçersiz karakter '\u200B' girdide bulundu: '12\u200B'"},
        // ill-formed bytes are refused and quoted as U+FFFD
        {comma, "1\xFF", NumberParseErrorKind::InvalidChar,
         "Geçersiz karakter '\uFFFD' girdide bulundu: '1\uFFFD'"},
        {comma, "TL", NumberParseErrorKind::NoDigits, "Girdide rakam yok: 'TL'"},
        {comma, ",", NumberParseErrorKind::NoDigits, "Girdide rakam yok: ','"},
        {comma, "(-)", NumberParseErrorKind::NoDigits, "Girdide rakam yok: '(-)'"},
        {comma, "1,2,3", NumberParseErrorKind::BadGrouping,
         "Geçersiz binlik gruplama: '1,2,3" + grouping_tail},
        {comma, "12,", NumberParseErrorKind::BadGrouping,
         "Geçersiz binlik gruplama: '12," + grouping_tail},
        {comma, "1,23.4", NumberParseErrorKind::BadGrouping,
         "Geçersiz binlik gruplama: '1,23.4" + grouping_tail},
        {comma, "1..234", NumberParseErrorKind::BadGrouping,
         "Geçersiz binlik gruplama: '1..234" + grouping_tail},
        {comma, ".234", NumberParseErrorKind::BadGrouping,
         "Geçersiz binlik gruplama: '.234" + grouping_tail},
        {comma, "1234.567", NumberParseErrorKind::BadGrouping,
         "Geçersiz binlik gruplama: '1234.567" + grouping_tail},
        {comma, "1.23", NumberParseErrorKind::BadGrouping,
         "Geçersiz binlik gruplama: '1.23" + grouping_tail},
        {comma, std::string(30, '7'), NumberParseErrorKind::BadGrouping,
         "Geçersiz binlik gruplama: '" + std::string(30, '7') + grouping_tail},
        {SeparatorMode::DotDecimal, "1,5", NumberParseErrorKind::BadGrouping,
         "Geçersiz binlik gruplama: '1,5" + grouping_tail},
        {SeparatorMode::Auto, " 1,234 ", NumberParseErrorKind::Ambiguous,
         "Belirsiz girdi '1,234': hem '1234' hem '1.234' yorumlanabilir"},
        {SeparatorMode::Auto, "1.234", NumberParseErrorKind::Ambiguous,
         "Belirsiz girdi '1.234': hem '1234' hem '1.234' yorumlanabilir"},
    };
    // Every error case checks both the kind and the whole message, so a change of wording in
    // describe_number_error shows up here.
    for (const auto& c : cases) {
        const auto result = kx::parse_number_text(c.input, c.mode);
        ASSERT_FALSE(result.has_value()) << c.input;
        EXPECT_EQ(result.error().kind, c.kind) << c.input;
        EXPECT_EQ(kx::describe_number_error(result.error()), c.message) << c.input;
    }
}

// The error keeps the trimmed text, not the input with its spaces. "12,500" in Auto mode gives
// both readings as plain strings, and a too-long error holds the code-point count, here 70.
TEST(ParseNumberText, ErrorsHoldTheTrimmedTextAndTheirParts) {
    const auto invalid = kx::parse_number_text("  5₺ ", SeparatorMode::CommaDecimal);
    ASSERT_FALSE(invalid.has_value());
    EXPECT_EQ(invalid.error().text, "5₺");
    EXPECT_EQ(invalid.error().character, U'₺');

    const auto ambiguous = kx::parse_number_text("12,500", SeparatorMode::Auto);
    ASSERT_FALSE(ambiguous.has_value());
    EXPECT_EQ(ambiguous.error().grouped_reading, "12500");
    EXPECT_EQ(ambiguous.error().decimal_reading, "12.500");

    const auto too_long = kx::parse_number_text(std::string(70, '1'), SeparatorMode::Auto);
    ASSERT_FALSE(too_long.has_value());
    EXPECT_EQ(too_long.error().count, 70u);
}

TEST(DigitSplit, GroupsAndFraction) {
    // split_number_digits takes the text, the decimal separator, the group separators and the text
    // its errors quote. The no-break space is accepted as a group separator although only the dot
    // is passed, and a fraction-only text gets the integer "0".
    const auto split = kx::split_number_digits("1.234\u00A0567,25", ',', ".", "t");
    ASSERT_TRUE(split.has_value());
    EXPECT_EQ(*split, (kx::NumberDigits{.integer = "1234567", .fraction = "25"}));

    const auto no_integer = kx::split_number_digits(",05", ',', ".", "t");
    ASSERT_TRUE(no_integer.has_value());
    EXPECT_EQ(*no_integer, (kx::NumberDigits{.integer = "0", .fraction = "05"}));

    // Each input breaks a grouping rule: a separator at an end or next to another, a group space
    // after the decimal comma, a first group of more than three digits, or a later group that is
    // not three digits.
    for (std::string_view bad : {"1.", ".1", "1 .234", "1,2 3", "1234.567", "12.34"}) {
        const auto refused = kx::split_number_digits(bad, ',', ".", bad);
        ASSERT_FALSE(refused.has_value()) << bad;
        EXPECT_EQ(refused.error().kind, NumberParseErrorKind::BadGrouping) << bad;
        EXPECT_EQ(refused.error().text, bad);
    }
}

TEST(NormalizedDecimal, PlainAndScientific) {
    // parse_normalized_decimal keeps the scale of "12.50" and reads the exponent that
    // parse_number_text refuses before it gets this far. It refuses the empty text and thirty 9s,
    // and make_grouping_error reports an overflow as BadGrouping, which is why the run of 7s above
    // gets the grouping message.
    EXPECT_EQ(kx::parse_normalized_decimal("12.50")->to_string(), "12.50");
    EXPECT_EQ(*kx::parse_normalized_decimal("1.5e3"), kx::Dec128::from_int(1500));
    EXPECT_FALSE(kx::parse_normalized_decimal("").has_value());
    EXPECT_FALSE(kx::parse_normalized_decimal(std::string(30, '9')).has_value());
    EXPECT_EQ(kx::make_grouping_error("x", kx::DecError::Overflow).kind,
              NumberParseErrorKind::BadGrouping);
}

}  // namespace
