/*
 * Checks the toolkit's text fitting, button sizes and clicks, wrapping rows and boxes. The
 * fit_text cases use a measure that makes every code point 10 wide, so each expected cut follows
 * from simple sums. The other tests draw through a ScreenHarness frame and read back the sizes and
 * cursor positions that ImGui reports after each item is laid out. The click test aims the pointer
 * using the stacked button heights.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <string_view>

#include "kx/ui/theme.hpp"
#include "kx/ui/toolkit/buttons.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/text.hpp"
#include "screen_harness.hpp"

namespace kx::tk {
namespace {

// Every code point is 10 wide, the ellipsis too: widths are easy to reason about.
float ten_per_character(std::string_view text) {
    // The width comes from count_code_points, not from the byte length, so a two-byte letter such
    // as Ş still costs 10.
    return 10.0F * static_cast<float>(count_code_points(text));
}

TEST(FitText, CutsAtCharacterBoundariesAndLeavesRoomForTheEllipsis) {
    struct Case {
        std::string_view text;
        float width;
        std::size_t length;
        bool cut;
    };
    // length is counted in bytes. "Gelir" needs 50, so at 49 it is cut. The ellipsis takes 10 and
    // leaves 39, which holds three letters, or 3 bytes. For "ŞŞŞŞŞ" at 40, three letters plus the
    // ellipsis make exactly 40, and those letters are 6 bytes. In the last case, 30 leaves 20
    // beside the ellipsis, which holds the two invalid bytes.
    const Case cases[] = {
        {"Gelir", 50, 5, false},       // fits exactly
        {"Gelir", 49, 3, true},        // "Gel" + "…" = 40
        {"ŞŞŞŞŞ", 40, 6, true},        // three two-byte letters + "…"
        {"ğü", 15, 0, true},           // not even one letter beside the ellipsis
        {"", 0, 0, false},
        {"\xff\xfe" "abc", 30, 2, true},  // invalid bytes count one character each
    };
    for (const Case& c : cases) {
        const Fit fit = fit_text(c.text, c.width, ten_per_character);
        EXPECT_EQ(fit.length, c.length) << c.text << " at " << c.width;
        EXPECT_EQ(fit.cut, c.cut) << c.text << " at " << c.width;
    }
}

TEST(FitText, LongTextNeedsFewMeasures) {
    const std::string long_text(10'000, 'x');
    int measures = 0;
    // At 205 the whole text does not fit. Nineteen letters plus the ellipsis make 200, and twenty
    // would make 210, so 19 are kept. Measuring each prefix in turn would take far more than 40
    // measures.
    const Fit fit = fit_text(long_text, 205, [&](std::string_view part) {
        ++measures;
        return ten_per_character(part);
    });
    EXPECT_EQ(fit.length, 19u);
    EXPECT_LT(measures, 40);
}

TEST(Buttons, ShortLabelsTakeTheMinimumSizeOfTheirKind) {
    test::ScreenHarness h;
    h.run([&](Ui& ui) {
        const ThemeColors& c = DARK_COLORS;
        // The two kinds have different minimums: a secondary button is 64 x 34 and a primary one
        // is 74 x 32. A label longer than the minimum allows widens the button.
        const ImVec2 secondary = button_size(ui, add_secondary_button("Sil", c));
        EXPECT_FLOAT_EQ(secondary.x, 64);
        EXPECT_FLOAT_EQ(secondary.y, 34);
        const ImVec2 primary = button_size(ui, add_primary_button("Ekle", c.accent));
        EXPECT_FLOAT_EQ(primary.x, 74);
        EXPECT_FLOAT_EQ(primary.y, 32);
        const ImVec2 long_one =
            button_size(ui, add_secondary_button("Çok uzun bir düğme etiketi burada", c));
        EXPECT_GT(long_one.x, 64);
    });
}

TEST(Buttons, ClickIsReportedOnlyWhenEnabled) {
    test::ScreenHarness h;
    int enabled_clicks = 0;
    int disabled_clicks = 0;
    const auto draw = [&](Ui& ui) {
        if (place_button(ui, add_secondary_button("Açık", DARK_COLORS))) ++enabled_clicks;
        if (place_button(ui, add_secondary_button("Kapalı", DARK_COLORS), false)) {
            ++disabled_clicks;
        }
    };
    h.click(ImVec2(20, 15), draw);
    // This point lies one button height (34) plus a 6-point gap below the first click, so it lands
    // on the disabled button. That button must report nothing.
    h.click(ImVec2(20, 15 + 34 + 6), draw);
    EXPECT_EQ(enabled_clicks, 1);
    EXPECT_EQ(disabled_clicks, 0);
}

TEST(Buttons, TitleAndIconButtonsAreAtLeast44Square) {
    test::ScreenHarness h;
    ImVec2 title_size, icon_size;
    h.run([&](Ui& ui) {
        (void)add_title_button(ui, "×", "Pencereyi kapat", DARK_COLORS, true);
        // Each size is read right after its own call, because the next item replaces the last item
        // rect.
        title_size = ImGui::GetItemRectSize();
        (void)add_icon_button(ui, "⧉", "Kopyala", DARK_COLORS, true, true, true);
        icon_size = ImGui::GetItemRectSize();
    });
    EXPECT_GE(title_size.x, 44);
    EXPECT_GE(title_size.y, 44);
    EXPECT_GE(icon_size.x, 44);
    EXPECT_GE(icon_size.y, 44);
}

TEST(WrapRow, StartsANewLineWhenTheNextItemWouldCrossTheEdge) {
    test::ScreenHarness h;
    std::vector<ImVec2> starts;
    h.run(
        [&](Ui&) {
            WrapRow row;
            for (int i = 0; i < 3; ++i) {
                row.place(100);
                // The cursor is read after place, so it shows where each button will go once the
                // row has decided whether to wrap.
                starts.push_back(ImGui::GetCursorScreenPos());
                ImGui::PushID(i);
                ImGui::Button("##b", ImVec2(100, 20));
                ImGui::PopID();
            }
        },
        ImVec2(230, 200));
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[1].y, starts[0].y);  // 100 + 8 + 100 fits 230
    EXPECT_GT(starts[2].y, starts[0].y);  // a third would end at 316
    EXPECT_EQ(starts[2].x, starts[0].x);
}

TEST(Box, PaintsBehindItsContentWithTheMarginsAround) {
    test::ScreenHarness h;
    ImVec2 inner, outer_min, outer_max;
    h.run([&](Ui& ui) {
        ImGui::SetCursorScreenPos(ImVec2(10, 10));
        {
            // The cursor starts at (10, 10) and the content begins at (20, 18), so the box adds 10
            // across and 8 down before its content.
            Box box({DARK_COLORS.surface2, DARK_COLORS.border, 6, {10, 10, 8, 8}, false});
            inner = ImGui::GetCursorScreenPos();
            text(ui, "Kutu", text_style(13.5f, DARK_COLORS.red));
        }
        // The box has gone out of scope by now, so the last item rect is the box itself. It runs
        // from its own corner down to the bottom of the text plus 8.
        outer_min = ImGui::GetItemRectMin();
        outer_max = ImGui::GetItemRectMax();
    });
    EXPECT_EQ(inner.x, 20);
    EXPECT_EQ(inner.y, 18);
    EXPECT_EQ(outer_min.x, 10);
    EXPECT_EQ(outer_min.y, 10);
    EXPECT_NEAR(outer_max.y, 18 + 13.5f + 8, 1.0f);  // the toolkit keeps rows on whole points
}

}  // namespace
}  // namespace kx::tk
