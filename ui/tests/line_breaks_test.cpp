// Where wrapped text breaks: at blanks, never inside a number or between a number and its
// currency symbol, and inside a path too long for a line after its folders; another word longer
// than a line is cut with "…".
#include "kx/ui/toolkit/line_breaks.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "drawn_text.hpp"
#include "kx/text.hpp"
#include "kx/ui/theme.hpp"
#include "kx/ui/toolkit/text.hpp"
#include "screen_harness.hpp"

namespace kx::tk {
namespace {

// Every code point is 10 wide, the ellipsis too: widths are easy to reason about.
float ten_per_character(std::string_view text) {
    return 10.0F * static_cast<float>(count_code_points(text));
}

// The lines as they are drawn: a cut one with its ellipsis.
std::vector<std::string> shown(std::string_view text, float width) {
    std::vector<std::string> lines;
    for (const WrappedLine& line : break_lines(text, width, ten_per_character)) {
        lines.emplace_back(line.text);
        if (line.cut()) lines.back() += ELLIPSIS;
    }
    return lines;
}

using Lines = std::vector<std::string>;

TEST(BreakLines, BreaksAtBlanksAndKeepsEveryNumberWithItsSymbol) {
    struct Case {
        std::string_view text;
        float width;
        Lines lines;
    };
    const Case cases[] = {
        // The summary that once read "Toplam 5." above "262,50".
        {"Faiz 262,50 • Toplam 5.262,50", 160, {"Faiz 262,50 •", "Toplam 5.262,50"}},
        {"Faiz 262,50 • Toplam 5.262,50", 120, {"Faiz", "262,50 •", "Toplam", "5.262,50"}},
        {"Hesaplanan 1.234.567,89 ₺  ·  İndirilecek -98.765,43 ₺",
         200,
         {"Hesaplanan", "1.234.567,89 ₺  ·", "İndirilecek", "-98.765,43 ₺"}},
        {"Net -1.250,00 TL, devreden 12.000,00 USD; toplam 3.400,00 EURO.",
         190,
         {"Net -1.250,00 TL,", "devreden", "12.000,00 USD;", "toplam", "3.400,00 EURO."}},
        {"Net -1.250,00 TL, devreden 12.000,00 USD; toplam 3.400,00 EURO.",
         300,
         {"Net -1.250,00 TL, devreden", "12.000,00 USD; toplam", "3.400,00 EURO."}},
        // A no-break space is no blank, and a unit ends where one joins it to what follows.
        {"Ödenecek\u00A024.691.356,90 TL\u00A0\u00A0·  Devreden\u00A00,00 TL",
         300,
         {"Ödenecek\u00A024.691.356,90 TL\u00A0\u00A0·", "Devreden\u00A00,00 TL"}},
        {"Tutar 1.000,00\u00A0liralık iş", 160, {"Tutar", "1.000,00\u00A0liralık", "iş"}},
        // A word longer than the line is cut, never split; the next word goes on.
        {"Açıklama Kooperatifçilikleştirilemeyenlerden 5,00 ₺",
         100,
         {"Açıklama", "Kooperati…", "5,00 ₺"}},
        {"12.345.678.901,00 ₺", 100, {"12.345.67…"}},
        // A path goes on over the lines it needs, broken after its folders, so the file name
        // shows; only a folder name wider than a line is cut.
        {"Kaydedilemedi: /home/ayse/Muhasebe/Kestrane/veri.json",
         200,
         {"Kaydedilemedi:", "/home/ayse/Muhasebe/", "Kestrane/veri.json"}},
        {"C:\\Kullanicilar\\Muhasebedepartmanlari\\veri.json bozuk",
         150,
         {"C:\\", "Kullanicilar\\", "Muhasebedepart…", "veri.json bozuk"}},
        // Line feeds end lines; blanks that start a paragraph stay, a trailing feed adds nothing.
        {"Ana: 1,00 ₺\n\n  Diğer: 2,00 ₺\n", 160, {"Ana: 1,00 ₺", "", "  Diğer: 2,00 ₺"}},
        {"", 100, {}},
        {"Sığar", 50, {"Sığar"}},
        {"Sığmaz", 5, {"…"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(c.text, c.width), c.lines) << c.text << " at " << c.width;
    }
    // A cut line knows the whole word it cut, for its tooltip.
    const std::vector<WrappedLine> cut =
        break_lines("Toplam 12.345.678.901,00 ₺", 100, ten_per_character);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0].cut_word, "");
    EXPECT_EQ(cut[1].cut_word, "12.345.678.901,00 ₺");
    const std::vector<WrappedLine> path =
        break_lines("/home/ayse/Muhasebedepartmanlari/veri.json", 150, ten_per_character);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[1].cut_word, "/home/ayse/Muhasebedepartmanlari/veri.json");
}

// At every width, a line that is not cut starts and ends at a blank or an end of the text, and a
// number ending a line is not followed by its symbol on the next.
TEST(BreakLines, NoLineStartsOrEndsInsideANumberAtAnyWidth) {
    const std::string_view texts[] = {
        "Gecikme — %3.5 aylık, 45 gün • Faiz 262,50 • Toplam 5.262,50",
        "Hesaplanan 1.234.567,89 ₺  ·  İndirilecek -98.765,43 ₺  ·  Ödenecek 0,00 ₺",
        "Net -1.250,00 TL, devreden 12.000,00 USD; toplam 3.400,00 EURO ve 7,5 $",
    };
    const std::string_view symbols[] = {"₺", "TL", "USD", "EURO", "$"};
    for (std::string_view text : texts) {
        for (float width = 10; width <= 400; width += 10) {
            for (const WrappedLine& line : break_lines(text, width, ten_per_character)) {
                const auto begin = static_cast<std::size_t>(line.text.data() - text.data());
                const std::size_t end = begin + line.text.size();
                const std::string where = std::string(text) + " at " + std::to_string(width);
                EXPECT_TRUE(begin == 0 || text[begin - 1] == ' ') << where;
                if (line.cut()) continue;
                EXPECT_TRUE(end == text.size() || text[end] == ' ') << where;
                if (end == text.size() || line.text.back() < '0' || line.text.back() > '9') {
                    continue;
                }
                const std::string_view rest = trim_white_space(text.substr(end));
                for (std::string_view symbol : symbols) {
                    EXPECT_FALSE(rest.starts_with(symbol)) << where;
                }
            }
        }
    }
}

// The label draws the lines break_lines gives, whatever the width of the page.
TEST(TextWrapped, DrawsAmountsWholeAtEveryWidth) {
    test::ScreenHarness h;
    const std::string_view summary = "Gecikme — %3.5 aylık, 45 gün • Faiz 262,50 • Toplam 5.262,50";
    for (float width = 120; width <= 420; width += 6) {
        const auto draw = [&](Ui& ui) {
            text_wrapped(ui, summary, text_style(15.5F, DARK_COLORS.text2));
        };
        h.run(draw, ImVec2(width, 400));
        h.run(draw, ImVec2(width, 400));
        const std::vector<std::string> rows = test::drawn_rows("##test-sayfa");
        bool whole = false;
        for (const std::string& row : rows) {
            whole = whole || row.find("5.262,50") != std::string::npos;
            EXPECT_FALSE(row.ends_with(".")) << row << " at " << width;
        }
        EXPECT_TRUE(whole) << "at " << width;
    }
}

}  // namespace
}  // namespace kx::tk
