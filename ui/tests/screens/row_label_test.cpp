#include <gtest/gtest.h>
#include <imgui.h>

#include "kx/ui/theme.hpp"
#include "kx/ui/toolkit/buttons.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/text.hpp"
#include "screen_harness.hpp"

namespace kx {
namespace {

// A heading beside a taller button, the button placed at the row's right end: both start at the
// row's top and the label takes the row's height, so its text sits on the button's middle.
TEST(RowLabel, SharesTheRowWithATallerButtonPlacedAtTheRightEnd) {
    test::ScreenHarness harness;
    const ThemeColors& colors = theme_colors("dark");
    ImVec2 label_min, label_max, button_min, button_max, next_row;
    harness.run([&](Ui& ui) {
        ImGui::SetCursorPos(ImVec2(20, 30));
        const tk::StyledButton button = tk::add_secondary_button("Temizle", colors);
        tk::row_label(ui, "ÇALIŞMA ALANI", tk::strong_style(13.5f, colors.muted),
                      tk::button_size(ui, button).y);
        label_min = ImGui::GetItemRectMin();
        label_max = ImGui::GetItemRectMax();
        tk::align_right(tk::button_size(ui, button).x);
        tk::place_button(ui, button);
        button_min = ImGui::GetItemRectMin();
        button_max = ImGui::GetItemRectMax();
        next_row = ImGui::GetCursorScreenPos();
    });
    EXPECT_EQ(label_min.y, 30);
    EXPECT_EQ(button_min.y, 30);
    EXPECT_EQ(label_max.y, button_max.y);
    EXPECT_EQ(button_max.x, 1280);
    EXPECT_GE(next_row.y, button_max.y);  // the next row starts below the row, not inside it
    EXPECT_LT(next_row.y, button_max.y + 10);
}

}  // namespace
}  // namespace kx
