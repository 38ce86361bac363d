#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <kx/data.hpp>

namespace kx {
namespace {

using Amounts = std::vector<std::string>;

std::string read_fixture(std::string_view name) {
    std::ifstream in(std::string(KX_TEST_DATA_DIR) + "/" + std::string(name), std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(NormalizeAmountText, TurnsCellsIntoMachineAmounts) {
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {"1.234,56 TL", "1234.56"}, {"-1.234,56", "-1234.56"}, {"1 234,56", "1234.56"},
        {"1,50", "1.50"},           {"12.5", "12.5"},          {"1234.567", "1234.567"},
        {"1.234.567", "1234567"},   {"1.234.5", "1234.5"},     {"1.500", "1500"},
        {"1,500", "1500"},          {"1,234,567", "1234567"},  {"%18", "18"},
        {"12/03/2024", "12032024"}, {"₺ 99,90", "99.90"},      {"2024-01-05", std::nullopt},
        {"1.2.3", std::nullopt},    {"5.", std::nullopt},      {".5", std::nullopt},
        {"-", std::nullopt},        {"abc", std::nullopt},     {"", std::nullopt},
    };
    for (const auto& [cell, expected] : cases) {
        EXPECT_EQ(normalize_amount_text(cell), expected) << "cell: '" << cell << "'";
    }
}

// The engine reads every amount handed back, so one beyond the decimal range or the length
// of a number text is no amount, as any other cell that does not read.
TEST(NormalizeAmountText, AmountsTheEngineCannotReadAreNoAmounts) {
    const std::string largest = "79228162514264337593543950335";  // 2^96 - 1
    const std::string longest = "1." + std::string(62, '0');      // 64 characters
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {std::string(30, '7'), std::nullopt},
        {std::string(29, '9'), std::nullopt},
        {std::string(28, '9'), std::string(28, '9')},
        {largest, largest},
        {"-" + largest, "-" + largest},
        {"79228162514264337593543950336", std::nullopt},
        {longest, longest},
        {longest + "0", std::nullopt},
    };
    for (const auto& [cell, expected] : cases) {
        EXPECT_EQ(normalize_amount_text(cell), expected) << "cell: '" << cell << "'";
    }
    EXPECT_EQ(extract_matrah_amounts("Matrah\n" + std::string(29, '9') + "\n100\n"),
              (Amounts{"100"}));
    EXPECT_EQ(extract_matrah_amounts("Matrah\n0." + std::string(34, '0') + "22\n100\n"),
              (Amounts{"100"}));
}

// With both separators the last one marks the decimals, in either convention.
TEST(NormalizeAmountText, BothSeparatorsTheLastIsTheDecimalMark) {
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {"1,234.56", "1234.56"},
        {"1.234,56", "1234.56"},
        {"1,234,567.89", "1234567.89"},
        {"1.234.567,89", "1234567.89"},
        {"-12,345.6", "-12345.6"},
        {"1.234,567", "1234.567"},  // a settled decimal mark is never grouping
        {"1,234.500", "1234.500"},
        {"1.234,5,6", std::nullopt},  // two decimal marks
        {"1,234.5.6", std::nullopt},
    };
    for (const auto& [cell, expected] : cases) {
        EXPECT_EQ(normalize_amount_text(cell), expected) << "cell: '" << cell << "'";
    }
}

// A lone leading zero is a whole part of zero, never the first thousands group.
TEST(NormalizeAmountText, NoThousandsAfterALoneLeadingZero) {
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {"0,125", "0.125"},  {"0.125", "0.125"}, {"-0,125", "-0.125"}, {"0.125.000", std::nullopt},
        {"10.125", "10125"}, {"1.500", "1500"},  {"1,500", "1500"},
    };
    for (const auto& [cell, expected] : cases) {
        EXPECT_EQ(normalize_amount_text(cell), expected) << "cell: '" << cell << "'";
    }
}

TEST(SplitCsvLine, QuotesDelimitersAndTrimming) {
    using Cells = std::vector<std::string>;
    EXPECT_EQ(split_csv_line("a;b;c", ';'), (Cells{"a", "b", "c"}));
    EXPECT_EQ(split_csv_line("\"x;y\";z", ';'), (Cells{"x;y", "z"}));
    EXPECT_EQ(split_csv_line("\"he said \"\"hi\"\"\";2", ';'), (Cells{"he said \"hi\"", "2"}));
    EXPECT_EQ(split_csv_line("ab\"c\"d;e", ';'), (Cells{"abcd", "e"}));
    EXPECT_EQ(split_csv_line("a;", ';'), (Cells{"a", ""}));
    EXPECT_EQ(split_csv_line("", ';'), (Cells{""}));
    EXPECT_EQ(split_csv_line("\"open;quote", ';'), (Cells{"open;quote"}));
    EXPECT_EQ(split_csv_line("\"  padded \" ;\u00A0b\u3000", ';'), (Cells{"padded", "b"}));
    EXPECT_EQ(split_csv_line("1,5;2", '\0'), (Cells{"1,5;2"}));
    EXPECT_EQ(split_csv_line(std::string_view("a\0b", 3), '\0'), (Cells{"a", "b"}));
    EXPECT_EQ(split_csv_line("a\tb", '\t'), (Cells{"a", "b"}));
}

TEST(ExtractMatrahAmounts, HeaderColumnFromFixtures) {
    EXPECT_EQ(extract_matrah_amounts(read_fixture("einvoice_semicolon_header.csv")),
              (Amounts{"1234.56", "2000.00", "-150.00"}));
    EXPECT_EQ(extract_matrah_amounts(read_fixture("einvoice_tab_preamble.csv")),
              (Amounts{"1500", "0.125", "12345.6"}));
}

TEST(ExtractMatrahAmounts, HeaderRecognition) {
    // "KDV Matrahı" names VAT; the plain "Matrah" next to it is the column.
    EXPECT_EQ(extract_matrah_amounts("KDV Matrahı;Matrah\n180;100\n"), (Amounts{"100"}));
    // default lower-casing: the dotted capital İ does not lower to a plain i, so that file
    // has no header and the large amount is picked
    EXPECT_EQ(extract_matrah_amounts("No;Tutar;MAL/HIZMET\n7;1.000,00;30\n"), (Amounts{"30"}));
    EXPECT_EQ(extract_matrah_amounts("No;Tutar;MAL/HİZMET\n7;1.000,00;30\n"), (Amounts{"1000.00"}));
    EXPECT_EQ(extract_matrah_amounts("A;Mal ve Hizmet Toplamı;B\n1;25;300\n"), (Amounts{"25"}));
    EXPECT_EQ(extract_matrah_amounts("A;ARA\u00A0TOPLAM;B\n1;25;300\n"), (Amounts{"25"}));
    // a line shorter than the header column gives nothing
    EXPECT_EQ(extract_matrah_amounts("A;B;Matrah\n1;2\n1;2;300\n"), (Amounts{"300"}));
}

TEST(ExtractMatrahAmounts, HeaderOnlyInTheFirstFiveNonEmptyLines) {
    const std::string_view sixth = "x;1\n\nx;2\nx;3\nx;4\nx;5\nMatrah;1\n9;150\n";
    EXPECT_EQ(extract_matrah_amounts(sixth), (Amounts{"1", "2", "3", "4", "5", "1", "150"}));
    const std::string_view fifth = "x;1\n\nx;2\nx;3\nx;4\nMatrah;1\n9;150\n";
    EXPECT_EQ(extract_matrah_amounts(fifth), (Amounts{"9"}));
}

TEST(ExtractMatrahAmounts, DelimiterVote) {
    // one comma per line is a decimal comma, not a delimiter
    EXPECT_EQ(extract_matrah_amounts("Matrah,KDV\n100,18\n"), (Amounts{"100.18"}));
    // two semicolons and two commas: ";" (with "," the pick would be 5300)
    EXPECT_EQ(extract_matrah_amounts("1,5;2,5;300\n"), (Amounts{"300"}));
    // three bars and three semicolons: ";" (with "|" the pick would be 3456)
    EXPECT_EQ(extract_matrah_amounts("1|2|3;4;5;6\n"), (Amounts{"123"}));
    // two tabs and one semicolon: TAB (with ";" the pick would be 123)
    EXPECT_EQ(extract_matrah_amounts("1\t2\t3;400\n"), (Amounts{"3400"}));
    // bars outvote everything
    EXPECT_EQ(extract_matrah_amounts("No|Matrah|KDV\n1|1.250,00|250,00\n"), (Amounts{"1250.00"}));
    // two commas in a line make the comma the delimiter
    EXPECT_EQ(extract_matrah_amounts("No,Matrah,KDV\n1,250,50\n"), (Amounts{"250"}));
}

TEST(ExtractMatrahAmounts, PickWithoutHeader) {
    const std::pair<std::string_view, Amounts> cases[] = {
        {"1;Fatura;150,00;27,00\n", {"150.00"}},
        {"5;12,5\n", {"12.5"}},
        {"12;34\n", {"12"}},
        {"1;Fatura;0;50\n", {}},
        {"0,00\n", {}},
        {"7;0;1.234,56\n", {"1234.56"}},  // a large value wins over a zero
        {"-250;3\n", {"-250"}},           // magnitude, not value, above 100
        {"Fatura;Müşteri\n", {}},
        {"42\n", {"42"}},
        // digits beyond the engine's scale round away: zero, as the engine reads it
        {"0,0000000000000000000000000000000022\n", {}},
        {"5;0,0000000000000000000000000000000022\n", {}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(extract_matrah_amounts(text), expected) << "text: '" << text << "'";
    }
}

TEST(ExtractMatrahAmounts, LineEndsAndByteOrderMark) {
    const Amounts expected = {"150.00", "200"};
    EXPECT_EQ(extract_matrah_amounts("1;150,00\n2;200\n"), expected);
    EXPECT_EQ(extract_matrah_amounts("1;150,00\r\n2;200\r\n"), expected);
    EXPECT_EQ(extract_matrah_amounts("\xEF\xBB\xBF"
                                     "1;150,00\n2;200"),
              expected);
    EXPECT_EQ(extract_matrah_amounts("\n  \r\n\t\n1;150,00\n\n2;200\n\n"), expected);
    // carriage returns alone do not end lines: one line, one pick
    EXPECT_EQ(extract_matrah_amounts("1;150,00\r2;200\r"), (Amounts{"150002"}));
    EXPECT_EQ(extract_matrah_amounts(" \n\r\n\u3000\n"), (Amounts{}));
    EXPECT_EQ(extract_matrah_amounts(""), (Amounts{}));
}

TEST(ExtractMatrahAmounts, HostileInputNeverFails) {
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 131 + 7) % 256));
    const auto is_machine_amount = [](std::string_view amount) {
        if (amount.starts_with('-')) amount.remove_prefix(1);
        const std::size_t point = amount.find('.');
        const std::string_view whole = amount.substr(0, point);
        const std::string_view fraction =
            point == std::string_view::npos ? "0" : amount.substr(point + 1);
        return !whole.empty() && !fraction.empty() &&
               whole.find_first_not_of("0123456789") == std::string_view::npos &&
               fraction.find_first_not_of("0123456789") == std::string_view::npos;
    };
    for (const std::string& amount : extract_matrah_amounts(binary)) {
        EXPECT_TRUE(is_machine_amount(amount)) << amount;
    }

    EXPECT_EQ(extract_matrah_amounts("\xFF\xFE;\xC3;Matrah\n\x80;\xC0\xAF;1.500\n"),
              (Amounts{"1500"}));
    // an unclosed quote keeps the rest of its line in one cell, here the header cell
    EXPECT_EQ(extract_matrah_amounts("\"unclosed;Matrah\n\"1;2\n3;250\n"), (Amounts{"12", "3"}));

    // a cell of ten million digits is no amount; the line's other cell is
    std::string long_line(10 * 1024 * 1024, '9');
    long_line.insert(0, "150;");
    EXPECT_EQ(extract_matrah_amounts(long_line), (Amounts{"150"}));
}

}  // namespace
}  // namespace kx
