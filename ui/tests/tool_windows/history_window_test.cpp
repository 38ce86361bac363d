// The history window drawn in process.
#include <gtest/gtest.h>

#include "app_fixture.hpp"
#include "kx/ui/tool_windows/history_window.hpp"
#include "window_driver.hpp"

namespace kx {
namespace {

class HistoryWindow : public test::AppFixture {
protected:
    test::WindowDriver window{[this](Ui& ui) { show_history_window(app, ui); }};
};

TEST_F(HistoryWindow, IdenticalRowsEachRestoreTheirOwnEntry) {
    HistEntry first;
    first.id = "h2";
    first.mode = "kdv";
    first.ana = "200";
    first.inputs.birinci = "1.000";
    HistEntry second = first;
    second.id = "h1";
    second.inputs.birinci = "2.000";  // not part of the row's text
    app.persisted.history = {first, second};
    app.history_open = true;
    window.draw();

    const std::vector<float> rows = window.items_along(50, 80, 300);
    ASSERT_EQ(rows.size(), 2u);
    window.click(ImVec2(50, rows[1]));

    EXPECT_EQ(app.current_mode, "kdv");
    EXPECT_EQ(app.persisted.inputs.at("kdv").birinci, "2.000");
    EXPECT_FALSE(app.history_open);
    EXPECT_EQ(app.notice.text, "Kayıt geri yüklendi");
    EXPECT_FALSE(stored_state());
}

}  // namespace
}  // namespace kx
