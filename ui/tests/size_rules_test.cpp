/*
 * Checks the pure sizing rules the screens lay themselves out by. They cover the column regime and
 * label length chosen by window width, how a row of tabs is fitted, the snapping of window edges,
 * the three column widths, area heights, the size of the main value, the brand block, the drag
 * strip and the mode count per group. Each rule depends only on the numbers passed in, so no
 * toolkit context is needed.
 */
#include "kx/ui/screens/size_rules.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace kx {
namespace {

TEST(SizeRules, RegimeSwitchesExactlyAt820And1040) {
    struct Case {
        float w;
        Regime regime;
        bool compact;
        bool short_labels;
    };
    // The widths just under each threshold are one 32nd of a point below it, because window_width
    // snaps edges to 32nds. Compact holds below 1040 and short labels below 1180.
    const Case cases[] = {
        {760.0f, Regime::OneColumn, true, true},
        {819.96875f, Regime::OneColumn, true, true},
        {820.0f, Regime::TwoColumns, true, true},
        {1039.96875f, Regime::TwoColumns, true, true},
        {1040.0f, Regime::ThreeColumns, false, true},
        {1179.96875f, Regime::ThreeColumns, false, true},
        {1180.0f, Regime::ThreeColumns, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_compact(c.w), c.compact) << c.w;
        // choose_regime is fed is_compact's answer for the same width, so both must agree at each
        // threshold.
        EXPECT_EQ(choose_regime(is_compact(c.w), c.w), c.regime) << c.w;
        EXPECT_EQ(has_short_labels(c.w), c.short_labels) << c.w;
    }
}

TEST(SizeRules, TabsNarrowTheirGapsThenTakeSmallerLooksThenScroll) {
    // Three tabs 100, 80, 60 and 50 points wide in all in the four looks; gaps up to 8.
    const float widths[] = {100.0f, 80.0f, 60.0f, 50.0f};
    struct Case {
        float room;
        std::size_t look;
        float gap;
        bool scrolls;
        std::size_t looks_measured;
    };
    const Case cases[] = {
        {200.0f, 0, 8.0f, false, 1},  // room to spare: the widest gaps
        {110.0f, 0, 5.0f, false, 1},  // the gaps give way first
        {104.0f, 0, 2.0f, false, 1},  // down to the narrowest
        {103.0f, 1, 8.0f, false, 2},  // then the next look, with the gaps the room allows
        {54.0f, 3, 2.0f, false, 4},  {53.0f, 3, 2.0f, true, 4},  // nothing fits: the row scrolls
        {-10.0f, 3, 2.0f, true, 4},
    };
    for (const Case& c : cases) {
        std::size_t measured = 0;
        // The look's index is recovered from its address in TAB_LOOKS, so the callback must be
        // handed the table's own entries. Tracing three tabs with two gaps: at 110, look 0 (100)
        // leaves 10, giving gaps of 5. At 103, even gaps of 2 no longer fit, so look 1 (80) gets
        // the full 8. At 54, look 3 just fits with 50 + 2×2.
        const TabFit fit = fit_tabs(c.room, 3, 8.0f, [&](const TabLook& look) {
            const auto index = static_cast<std::size_t>(&look - TAB_LOOKS.data());
            measured = std::max(measured, index + 1);
            return widths[index];
        });
        EXPECT_EQ(fit.look, c.look) << c.room;
        EXPECT_FLOAT_EQ(fit.gap, c.gap) << c.room;
        EXPECT_EQ(fit.scrolls, c.scrolls) << c.room;
        // Looks are measured only as needed: a fit at look 0 measures one, while a scrolling row
        // has measured all four.
        EXPECT_EQ(measured, c.looks_measured) << c.room;
    }
}

TEST(SizeRules, WindowWidthRoundsEachEdgeToA32ndOfAPoint) {
    EXPECT_EQ(window_width(0.0f, 1040.0f), 1040.0f);
    // Each edge is snapped to the nearest 32nd: 0.01 becomes 0 and 1040.01 becomes 1040. Likewise
    // 1039.97 × 32 = 33279.04, which rounds down to 33279.
    EXPECT_EQ(window_width(0.01f, 1040.01f), 1040.0f);          // both edges round down
    EXPECT_EQ(window_width(0.0f, 1039.97f), 1039.96875f);       // nearest 32nd
    EXPECT_EQ(window_width(0.0f, 1039.984375f), 1040.0f);       // a half rounds away from zero
    // -0.015625 is half a 32nd, so it rounds away from zero to -0.03125 and the window grows by
    // that much.
    EXPECT_EQ(window_width(-0.015625f, 100.0f), 100.03125f);
}

TEST(SizeRules, ThreeColumnWidths) {
    struct Case {
        float available, list, input, result;
    };
    // In the first three cases the widths add up to the available room. At 700 the input column's
    // floor of 240 holds, and the three together exceed the room.
    const Case cases[] = {
        {1040.0f, 210.0f, 455.6f, 374.4f},
        {1500.0f, 285.0f, 675.0f, 540.0f},
        {2000.0f, 320.0f, 980.0f, 700.0f},
        {700.0f, 210.0f, 240.0f, 360.0f},  // the input column keeps its floor
    };
    for (const Case& c : cases) {
        const ColumnWidths w = column_widths(c.available);
        EXPECT_NEAR(w.list, c.list, 1e-3) << c.available;
        EXPECT_NEAR(w.input, c.input, 1e-3) << c.available;
        EXPECT_NEAR(w.result, c.result, 1e-3) << c.available;
    }
}

TEST(SizeRules, HeightsOfTheCentralAreaTheNarrowInputAndTheModeList) {
    // Tracing the values: central_height is 24 below 700 but 340 at 300. The narrow input stays
    // between 200 and 330, being 250 at 500. The mode list is 74 below the area in each case
    // shown.
    EXPECT_EQ(central_height(700.0f), 676.0f);
    EXPECT_EQ(central_height(300.0f), 340.0f);
    EXPECT_EQ(narrow_input_height(300.0f), 200.0f);
    EXPECT_EQ(narrow_input_height(500.0f), 250.0f);
    EXPECT_EQ(narrow_input_height(800.0f), 330.0f);
    EXPECT_EQ(mode_list_height(340.0f), 266.0f);
    EXPECT_EQ(mode_list_height(800.0f), 726.0f);
    EXPECT_EQ(mode_list_height(194.0f), 120.0f);
    EXPECT_EQ(mode_list_height(195.0f), 121.0f);
}

TEST(SizeRules, MainValueSizeThresholds) {
    // Both thresholds are inclusive: exactly 460 gets 58, and exactly 320 gets 46.
    EXPECT_EQ(main_value_size(460.0f), 58.0f);
    EXPECT_EQ(main_value_size(459.9f), 46.0f);
    EXPECT_EQ(main_value_size(320.0f), 46.0f);
    EXPECT_EQ(main_value_size(319.9f), 34.0f);
}

TEST(SizeRules, BrandBlockStripAndGroupCounts) {
    EXPECT_EQ(brand_block(false).width, 330.0f);
    EXPECT_TRUE(brand_block(false).full);
    EXPECT_EQ(brand_block(true).width, 74.0f);
    EXPECT_FALSE(brand_block(true).full);
    // The drag strip is clamped between 12 and 140.
    EXPECT_EQ(drag_strip_width(5.0f), 12.0f);
    EXPECT_EQ(drag_strip_width(80.0f), 80.0f);
    EXPECT_EQ(drag_strip_width(900.0f), 140.0f);
    // Group names must match exactly: the spelling without its special letter counts no modes.
    EXPECT_EQ(mode_group_count("KDV & Stopaj"), 8);
    EXPECT_EQ(mode_group_count("Kâr & Yüzde"), 4);
    EXPECT_EQ(mode_group_count("Faiz & Zaman"), 3);
    EXPECT_EQ(mode_group_count("Diğer"), 3);
    EXPECT_EQ(mode_group_count("Faiz & Kredi"), 2);
    EXPECT_EQ(mode_group_count("Diger"), 0);
}

}  // namespace
}  // namespace kx
