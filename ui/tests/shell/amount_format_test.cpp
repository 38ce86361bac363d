/*
 * Checks how stored result texts become display strings. format_amount writes a number text in
 * Turkish form, with dot thousands and comma decimals rounded to the precision, plus an optional
 * unit symbol. format_detail_value uses a detail row's label to choose percentage, plain count,
 * amount or unchanged text. Each test runs a case table and reports the failing input.
 */
#include "kx/ui/shell/amount_format.hpp"

#include <gtest/gtest.h>

namespace kx {
namespace {

TEST(FormatAmount, PlainTextsInTheDisplayForm) {
    struct Case {
        const char* text;
        std::uint64_t precision;
        const char* expected;
    };
    // Rounding goes half away from zero at the last kept digit: 0.125 at 2 gives 0,13, and 1234.5
    // at 0 gives 1.235. A negative that rounds to zero loses its sign, text that does not parse
    // shows as zero, and a precision of 40 gives fewer decimals than asked.
    const Case cases[] = {
        {"1234.56", 2, "1.234,56 ₺"},
        {"-1234.5", 2, "-1.234,50 ₺"},
        {"0.004", 2, "0,00 ₺"},
        {"-0.004", 2, "0,00 ₺"},
        {"bozuk", 2, "0,00 ₺"},
        {"", 2, "0,00 ₺"},
        {"1234.5", 0, "1.235 ₺"},
        {"0.5", 4, "0,5000 ₺"},
        {"0", 0, "0 ₺"},
        // A point is always the decimal mark of a plain text, also before three digits.
        {"12.345", 3, "12,345 ₺"},
        {"12.345", 2, "12,35 ₺"},
        {"0.125", 2, "0,13 ₺"},
        {"-1234.5", 0, "-1.235 ₺"},
        {"1234.5678", 1, "1.234,6 ₺"},
        {"1234.5678", 3, "1.234,568 ₺"},
        {"1234.5678", 4, "1.234,5678 ₺"},
        {"1", 40, "1,0000000000000000000000000000 ₺"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format_amount(c.text, c.precision, "₺", true), c.expected)
            << c.text << " @" << c.precision;
    }
}

// Texts not in the plain form (a hand-edited or older data file) are read as typed numbers.
TEST(FormatAmount, OtherStoredTextsReadAsTypedNumbers) {
    // Sums, parentheses and comma decimals are evaluated, while a division by zero or trailing
    // letters give zero.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"1.234,56", "1.234,56 ₺"}, {"12,5", "12,50 ₺"},       {"2+3", "5,00 ₺"},
        {"(5)", "5,00 ₺"},          {"-(5)", "-5,00 ₺"},       {" 12.5 ", "12,50 ₺"},
        {"12.", "12,00 ₺"},         {"1,234.5", "1.234,50 ₺"}, {"5/0", "0,00 ₺"},
        {"12a", "0,00 ₺"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_amount(c.text, 2, "₺", true), c.expected) << c.text;
    }
    EXPECT_EQ(format_detail_value("KDV", "1.234,56", 2, "₺", true), "1.234,56 ₺");
    EXPECT_EQ(format_detail_value("Değişim %", "(12,5)", 2, "₺", true), "%12,50");
}

TEST(FormatAmount, SymbolOnlyWhenShownAndNotEmptyAndNeverTrimmed) {
    // The symbol follows after one space and is dropped when not shown or empty; a blank symbol
    // stays as given.
    EXPECT_EQ(format_amount("1234.56", 2, "₺", false), "1.234,56");
    EXPECT_EQ(format_amount("1234.56", 2, "", true), "1.234,56");
    EXPECT_EQ(format_amount("1234.56", 2, " ", true), "1.234,56  ");
    EXPECT_EQ(format_amount("5", 2, "TL", true), "5,00 TL");
}

TEST(FormatDetailValue, ByLabel) {
    struct Case {
        const char* label;
        const char* value;
        const char* expected;
    };
    // Labels match without their surrounding blanks. Percent labels get a leading %, and an
    // unreadable value or a code label passes through unchanged.
    const Case cases[] = {
        {"Değişim %", "12.5", "%12,50"},      {"  Gerçek Marj ", "20", "%20,00"},
        {"EFEKTIF ORAN", "1.5", "%1,50"},     {"etkin İndirim", "7", "%7,00"},
        {"Marj Karşılığı", "0.125", "%0,13"}, {"Değişim %", "bozuk", "bozuk"},
        {"İşlem kodu", "4A", "4A"},           {"İşlem kodu", " 12 ", " 12 "},
        {"GEÇERLİ SATIR", "3", "3,00 ₺"},  // only ASCII letters ignore case
        {"Geçerli satır", "3", "3"},          {"Etkin Indirim", "7", "7,00 ₺"},
        {"KDV", "240", "240,00 ₺"},           {"Uyarı", "x; 12a", "x; 12a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format_detail_value(c.label, c.value, 2, "₺", true), c.expected) << c.label;
    }
}

}  // namespace
}  // namespace kx
