// The look of text fields and combo boxes in both themes, read from the draw lists of a frame
// drawn in process: their text in the theme's `text` rather than the labels' `text2`, and a
// 1-point outline in the accent while the pointer rests on them.
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>

#include "drawn_colors.hpp"
#include "kx/ui/screens/central_layout.hpp"
#include "kx/ui/theme.hpp"
#include "kx/ui/toolkit/string_input.hpp"
#include "screen_harness.hpp"
#include "tool_windows/app_fixture.hpp"

namespace kx {
namespace {

const ImVec2 kFieldAt(20, 20);
const ImVec2 kFieldSize(220, 120);  // the multi-line field's; a line field is one row high
// How far an outline's drawn edge may lie from the frame it goes round: its 1-point line and the
// line's smoothed edge. The toolkit places the corners with the processor's approximate
// reciprocal square root, so the outer edge lands a little either side of one point out.
constexpr float kLineReach = 1.5f;

class ControlLook : public test::AppFixture, public ::testing::WithParamInterface<const char*> {
protected:
    ControlLook() { apply_theme(harness.gui, GetParam(), 1.0, false); }

    const ThemeColors& colors() const { return theme_colors(GetParam()); }

    // Draws twice with the pointer at the given point: the toolkit finds what it rests on from
    // the frame before.
    template <class Draw>
    void draw_with_pointer_at(ImVec2 pointer, Draw&& draw, ImVec2 display = ImVec2(800, 600)) {
        harness.move_mouse(pointer);
        harness.run(draw, display);
        harness.run(draw, display);
    }

    test::ScreenHarness harness;
};

enum class Field { Line, MultiLine };

TEST_P(ControlLook, FieldsDrawTheirTextInTextAndAnAccentOutlineWhileHovered) {
    for (Field kind : {Field::Line, Field::MultiLine}) {
        std::string value = "1.234,56";
        ImVec2 max;
        const auto draw = [&](Ui&) {
            ImGui::SetCursorScreenPos(kFieldAt);
            if (kind == Field::Line) {
                ImGui::SetNextItemWidth(kFieldSize.x);
                tk::input_string("##alan", value, "ipucu");
            } else {
                tk::input_string_multiline("##alan", value, kFieldSize);
            }
            max = ImGui::GetItemRectMax();
        };
        const ImVec2 around(kFieldAt.x - 4, kFieldAt.y - 4);
        draw_with_pointer_at(ImVec2(600, 500), draw);
        const ImVec2 below(max.x + 4, max.y + 4);
        SCOPED_TRACE(kind == Field::Line ? "line" : "multi-line");
        EXPECT_TRUE(test::drawn_in(colors().text, around, below));
        EXPECT_FALSE(test::drawn_in(colors().text2, around, below));
        EXPECT_FALSE(test::drawn_in(colors().accent, around, below));

        draw_with_pointer_at(ImVec2(kFieldAt.x + 30, kFieldAt.y + 10), draw);
        const std::optional<ImRect> outline = test::extent_of(colors().accent, around, below);
        ASSERT_TRUE(outline);
        // Around the whole frame, within its outline's reach.
        EXPECT_NEAR(outline->Min.x, kFieldAt.x, kLineReach);
        EXPECT_NEAR(outline->Min.y, kFieldAt.y, kLineReach);
        EXPECT_NEAR(outline->Max.x, max.x, kLineReach);
        EXPECT_NEAR(outline->Max.y, max.y, kLineReach);
    }
}

// The one-column layout's mode row: "MOD" and the combo box with the current mode's title.
TEST_P(ControlLook, NarrowModeComboDrawsItsTextInTextAndAnAccentOutlineWhileHovered) {
    const auto draw = [&](Ui& ui) {
        show_narrow_layout(ui, !is_light_theme(GetParam()), true, app, colors());
    };
    draw_with_pointer_at(ImVec2(690, 590), draw, ImVec2(700, 600));
    const ImVec2 row_min(0, 0);
    const ImVec2 row_max(700, ImGui::GetFrameHeight() + 1.0f);
    EXPECT_TRUE(test::drawn_in(colors().text, row_min, row_max));
    EXPECT_FALSE(test::drawn_in(colors().text2, row_min, row_max));
    EXPECT_FALSE(test::drawn_in(colors().accent, row_min, row_max));

    draw_with_pointer_at(ImVec2(300, ImGui::GetFrameHeight() / 2), draw, ImVec2(700, 600));
    const std::optional<ImRect> outline = test::extent_of(colors().accent, row_min, row_max);
    ASSERT_TRUE(outline);
    EXPECT_GT(outline->Min.x, ImGui::GetStyle().ItemSpacing.x);  // after the label
    EXPECT_NEAR(outline->Max.x, 700.0f - 8.0f, kLineReach);
}

INSTANTIATE_TEST_SUITE_P(Themes, ControlLook, ::testing::Values("dark", "light"));

}  // namespace
}  // namespace kx
