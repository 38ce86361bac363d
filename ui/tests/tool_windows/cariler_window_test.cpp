// The client cards window drawn in process: rows with equal names must act on the row clicked.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "app_fixture.hpp"
#include "drawn_text.hpp"
#include "kx/ui/tool_windows/cariler_window.hpp"
#include "window_driver.hpp"

namespace kx {
namespace {

class CarilerWindow : public test::AppFixture {
protected:
    // Draws the cards window, which shows only while cariler_open is set.
    test::WindowDriver window{[this](Ui& ui) { show_cariler_window(app, ui); }};
};

TEST_F(CarilerWindow, TwoCardsOfOneNameAreEachSelectableAndDeletable) {
    app.cariler_open = true;
    app.persisted.cariler = {{"c1", "Aynı Ad"}, {"c2", "Aynı Ad"}};
    window.draw();
    // Below the toolbar, where the rows are.
    const float delete_x = 430 - 30;
    // These are the y positions of the items on each vertical line between 80 and 400 px.
    const std::vector<float> deletes = window.items_along(delete_x, 80, 400);
    const std::vector<float> names = window.items_along(60, 80, 400);
    ASSERT_EQ(deletes.size(), 2u);
    ASSERT_EQ(names.size(), 2u);

    // Both rows read "Aynı Ad", so clicking the second row must select c2, not the first card with
    // that name.
    window.click(ImVec2(60, names[1]));
    EXPECT_EQ(app.persisted.active_cari, "c2");
    EXPECT_EQ(stored_state()->active_cari, "c2");

    // Deleting the second row removes c2 only. Because c2 was active, active_cari is cleared and
    // the change is saved.
    window.click(ImVec2(delete_x, deletes[1]));
    EXPECT_EQ(app.persisted.cariler, (std::vector<Cari>{{"c1", "Aynı Ad"}}));
    EXPECT_EQ(app.persisted.active_cari, "");
    EXPECT_EQ(stored_state()->cariler, app.persisted.cariler);
}

TEST_F(CarilerWindow, CloseButtonClearsTheFlag) {
    app.cariler_open = true;
    window.draw();
    const ImGuiWindow* drawn = ImGui::FindWindowByName("Cari Kartlar");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->Size.x, 430);
    EXPECT_EQ(drawn->Size.y, 420);
    const ImRect title = drawn->TitleBarRect();
    // The close button sits at the right end of the title bar, half a bar height in from the edge.
    window.click(ImVec2(title.Max.x - title.GetHeight() / 2, title.GetCenter().y));
    EXPECT_FALSE(app.cariler_open);
}

TEST_F(CarilerWindow, ALongNameIsCutWithAnEllipsisAndShowsItsWholeTextAsATooltip) {
    const std::string name =
        "Çok Uzun Adlı Bir Müşteri Ticaret ve Sanayi Anonim Şirketi İstanbul Şubesi";
    app.cariler_open = true;
    app.persisted.cariler = {{"c1", name}};
    window.use_program_fonts();
    window.draw();
    window.draw();

    const std::vector<std::string> rows = test::drawn_rows("Cari Kartlar");
    const auto cut = std::find_if(rows.begin(), rows.end(), [](const std::string& row) {
        return row.starts_with("ÇokUzun");
    });
    ASSERT_NE(cut, rows.end());
    EXPECT_TRUE(cut->ends_with("…")) << *cut;

    const std::vector<float> names = window.items_along(60, 80, 400);
    ASSERT_EQ(names.size(), 1u);
    // The tooltip over the cut name holds the whole name, compared with blanks removed.
    EXPECT_EQ(window.tooltip_at(ImVec2(60, names[0])), test::without_blanks(name));
}

}  // namespace
}  // namespace kx
