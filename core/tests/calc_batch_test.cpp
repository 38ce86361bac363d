/*
 * Checks compute_batch, called directly and through compute_mode with "batch". Its amount lines
 * come either from ekler or from the text in birinci, split at line ends. Each line is an amount,
 * optionally followed by a rate after ';' or '|'. The tests pin the per-line detail labels, the
 * four total rows that end details, the summary, and ana and alt. The cases cover the fallback to
 * the default rate, rates outside 0 to 100, every line-end convention, and the requests that give
 * no result.
 */
#include <gtest/gtest.h>

#include "calc_batch.hpp"
#include <kx/core/compute_mode.hpp>
#include <optional>
#include <string>
#include <vector>

#include "detail_pairs.hpp"

namespace kx {
namespace {

using testing::detail_pairs;
using testing::DetailPairs;

// Builds a request whose lines come from ekler: default_rate fills oran, sub_mode fills kod and
// withheld_tenths fills tevkifat_pay, so most cases vary only the lines and the rate.
CalcRequest lines(std::vector<std::string> items, std::string default_rate = "20",
                  std::string sub_mode = "kdv", std::int32_t withheld_tenths = 0) {
    return CalcRequest{.oran = std::move(default_rate),
                       .kod = std::move(sub_mode),
                       .ekler = std::move(items),
                       .tevkifat_pay = withheld_tenths};
}

// Builds a request that carries all its lines in birinci as one text and leaves ekler empty, for
// the line-splitting cases.
CalcRequest text(std::string birinci, std::string default_rate = "20") {
    return CalcRequest{.birinci = std::move(birinci), .oran = std::move(default_rate)};
}

TEST(Batch, VatWorkedExample) {
    // "abc" is unreadable and skipped, so three lines count. 1000 at the default 20 gives 1200,
    // 2.500;10 reads 2500 at 10 and gives 2750, and "300|" has an empty rate, so the default gives
    // 360. The base is 3800, the tax 200 + 250 + 60 = 510 and the total 4310; ana is the total and
    // alt the tax.
    const auto result = compute_mode("batch", lines({"1000", "2.500;10", "abc", "300|"}));
    ASSERT_TRUE(result);
    EXPECT_EQ(detail_pairs(result->details), (DetailPairs{
                                                 {"1000 → 1.200,00", "1200"},
                                                 {"2.500;10 → 2.750,00", "2750"},
                                                 {"300| → 360,00", "360"},
                                                 {"Geçerli satır", "3"},
                                                 {"Toplam matrah", "3800"},
                                                 {"Toplam vergi", "510"},
                                                 {"Toplam sonuç", "4310"},
                                             }));
    EXPECT_EQ(result->summary, "Toplu hesap (kdv) — 3 geçerli satır • Toplam 4.310,00");
    EXPECT_EQ(result->ana, "4310");
    EXPECT_EQ(result->alt, "510");
}

TEST(Batch, LineRates) {
    struct Case {
        std::string line, default_rate;
        std::optional<std::string> result;  // nothing: the line is skipped
    };
    // The rate is everything after the first ';', or after '|' when there is no ';'. An unreadable
    // rate text falls back to the default, and with an empty default the line is skipped. A
    // readable rate outside 0 to 100 skips the line instead of falling back. Both sides accept
    // expressions: (100+50)*2 is 300, and with the rate text "10%*100" it gives 330.
    const std::vector<Case> cases = {
        {"100;10", "20", "110"},
        {"100|10", "20", "110"},
        {"100;18;5", "20", "120"},         // rate text "18;5" does not parse: default
        {"100;10|5", "20", "120"},         // rate text "10|5" does not parse either
        {"100|10;5", "20", std::nullopt},  // ';' splits first: amount "100|10" is unreadable
        {"100;", "20", "120"},
        {"100;abc", "20", "120"},
        {"100;100", "20", "200"},
        {"100;0", "20", "100"},
        {"100;150", "20", std::nullopt},
        {"100;-5", "20", std::nullopt},
        {"100", "", std::nullopt},
        {"100;abc", "", std::nullopt},
        {"100;5", "", "105"},
        {"  1.000 ; 5  ", "", "1050"},
        {"(100+50)*2;10%*100", "", "330"},
        {"", "20", std::nullopt},
        {" \t ", "20", std::nullopt},
        {"abc;10", "20", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.line + "' default '" + c.default_rate + "'");
        const auto result = compute_batch(lines({c.line}, c.default_rate));
        // With a single line, a skipped line leaves no valid line and the request gives no result,
        // so has_value shows whether the line was used.
        ASSERT_EQ(result.has_value(), c.result.has_value());
        if (result) {
            EXPECT_EQ(result->ana, *c.result);
        }
    }
}

TEST(Batch, LabelShowsTheTrimmedLine) {
    // The label shows the line trimmed at both ends but keeps the spaces around ';' inside it.
    const auto result = compute_batch(lines({"  1.000 ; 5  "}));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->details[0], (DetailLine{"1.000 ; 5 → 1.050,00", "1050"}));
}

TEST(Batch, SumsTakeTheAmountsUnrounded) {
    // details[0] and [1] are the two line rows, so the totals start at index 2. The base total
    // adds the amounts as typed: 0.004 + 0.004 = 0.008 shows as 0.01, which rounding each amount
    // first would not give. The result total is expected to be 0.
    const auto result = compute_batch(lines({"0,004", "0,004"}, "0"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->details[2], (DetailLine{"Geçerli satır", "2"}));
    EXPECT_EQ(result->details[3], (DetailLine{"Toplam matrah", "0.01"}));
    EXPECT_EQ(result->details[5], (DetailLine{"Toplam sonuç", "0"}));
}

// Older programs end lines with a lone CR; reading it as white space glued "100\r200"
// into 100200.
TEST(Batch, LinesOfBirinciSplitAtEveryLineEnd) {
    struct Case {
        std::string text;
        std::string count, base;
    };
    // Every case uses the default rate 20 and checks only the count and base rows. Blank lines
    // from leading or doubled line ends count for nothing, so "\r\n\n100\r\r200\n\n" still gives 2
    // lines and 300.
    const std::vector<Case> cases = {
        {"100\r\n200", "2", "300"},
        {"100\n200", "2", "300"},
        {"100\r200", "2", "300"},
        {"100\r200\n300\r\n400\r", "4", "1000"},
        {"\r\n\n100\r\r200\n\n", "2", "300"},
        {"1.000;10\r2.000|5", "2", "3000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        const auto result = compute_batch(text(c.text));
        ASSERT_TRUE(result);
        const DetailPairs details = detail_pairs(result->details);
        // The totals are the last four rows, so end-4 up to end-2 picks the count and base rows
        // and leaves out tax and the grand total.
        const DetailPairs totals(details.end() - 4, details.end() - 2);
        EXPECT_EQ(totals, (DetailPairs{{"Geçerli satır", c.count}, {"Toplam matrah", c.base}}));
    }
}

TEST(Batch, EklerTakesPrecedenceOverBirinci) {
    // Because ekler holds lines, the 200 and 300 in birinci are ignored: the one line of 100 at 20
    // gives 120.
    CalcRequest request = lines({"100"});
    request.birinci = "200\n300";
    const auto result = compute_batch(request);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->summary, "Toplu hesap (kdv) — 1 geçerli satır • Toplam 120,00");
}

TEST(Batch, NoResult) {
    // The largest amount these tests use. Taking 100 % of it, or adding it to itself, goes past
    // the decimal range.
    const std::string largest = "79.228.162.514.264.337.593.543.950.335";
    // Withheld tenths of 0, 11 and -5 are refused under tevkifat, and empty ekler or a birinci
    // holding only line ends gives no line at all.
    for (const CalcRequest& request : {
             lines({"abc", ""}), lines({"100", "200"}, ""),  // no rate anywhere
             lines({"100;150", "200;-1"}),                   // every rate out of range
             lines({"1000"}, "20", "tevkifat", 0), lines({"1000"}, "20", "tevkifat", 11),
             lines({"1000"}, "20", "tevkifat", -5), lines({}), text(""), text("\r\n\r"),
             lines({"1000", largest + ";100"}),  // one overflowing line spoils the request
             lines({largest, largest}, "0"),     // as does an overflowing sum
         }) {
        SCOPED_TRACE(::testing::PrintToString(request.ekler) + " '" + request.kod + "'");
        EXPECT_FALSE(compute_batch(request));
    }
}

}  // namespace
}  // namespace kx
