/*
 * Checks the CSV helpers. Every cell is quoted and inner quotes are doubled. An apostrophe is put
 * before a leading tab, CR or LF, or before =, +, - or @ after leading white space, no-break and
 * ideographic spaces included. Rows are joined after a UTF-8 byte order mark.
 */
#include "kx/data/csv_writer.hpp"

#include <gtest/gtest.h>

namespace kx {
namespace {

TEST(CsvCell, QuotesEveryCellAndGuardsFormulaStarts) {
    struct Case {
        const char* text;
        const char* cell;
    };
    const Case cases[] = {
        {"12,5", "\"12,5\""},
        {"", "\"\""},
        {"a\"b", "\"a\"\"b\""},
        {"satır 1\nsatır 2", "\"satır 1\nsatır 2\""},
        {"-150.5", "\"'-150.5\""},
        {"=SUM(A1)", "\"'=SUM(A1)\""},
        {"+90", "\"'+90\""},
        {"@cmd", "\"'@cmd\""},
        {"  =1", "\"'  =1\""},
        {"\t", "\"'\t\""},
        {"\tabc", "\"'\tabc\""},
        {"\rx", "\"'\rx\""},
        {"\nx", "\"'\nx\""},
        {" \ta", "\" \ta\""},
        {"   ", "\"   \""},
        {"\u00A0\u3000-5", "\"'\u00A0\u3000-5\""},  // no-break and ideographic space
        {"\u200B-5", "\"\u200B-5\""},               // zero-width space is not white space
        {"=\"x\"", "\"'=\"\"x\"\"\""},              // the apostrophe is added before doubling
        {"1-2", "\"1-2\""},
        {"\xFF-", "\"\xFF-\""},  // bytes that are not UTF-8 stay as they are
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(csv_cell(c.text), c.cell);
    }
}

TEST(CsvRow, JoinsQuotedCellsWithCommas) {
    EXPECT_EQ(csv_row(std::vector<std::string>{}), "");
    // An empty cell still gets its two quotes.
    EXPECT_EQ(csv_row(std::vector<std::string>{"x", "", "-1"}), "\"x\",\"\",\"'-1\"");
}

TEST(WriteCsv, ByteOrderMarkThenRowsSeparatedByLineFeeds) {
    using Table = std::vector<std::vector<std::string>>;
    // An empty table gives the mark alone; rows are separated by line feeds with no trailing one,
    // and an empty row leaves an empty line.
    EXPECT_EQ(write_csv(Table{}), "\xEF\xBB\xBF");
    EXPECT_EQ(write_csv(Table{{"x", "y"}}), "\xEF\xBB\xBF\"x\",\"y\"");
    EXPECT_EQ(write_csv(Table{{"Tarih", "Tutar"}, {"01.02"}, {}, {"a"}}),
              "\xEF\xBB\xBF\"Tarih\",\"Tutar\"\n\"01.02\"\n\n\"a\"");
}

}  // namespace
}  // namespace kx
