// The history window drawn in process.
#include <gtest/gtest.h>

#include "app_fixture.hpp"
#include "drawn_text.hpp"
#include "kx/ui/tool_windows/history_window.hpp"
#include "window_driver.hpp"

namespace kx {
namespace {

class HistoryWindow : public test::AppFixture {
protected:
    // Each draw runs show_history_window on the fixture's app, so a test sets the app state before
    // it draws.
    test::WindowDriver window{[this](Ui& ui) { show_history_window(app, ui); }};
};

TEST_F(HistoryWindow, IdenticalRowsEachRestoreTheirOwnEntry) {
    HistEntry first;
    first.id = "h2";
    first.mode = "kdv";
    first.ana = "200";
    first.inputs.birinci = "1.000";
    // The copy differs from the first only in id and inputs, which the row text leaves out, so the
    // two rows read alike and only the clicked position tells them apart.
    HistEntry second = first;
    second.id = "h1";
    second.inputs.birinci = "2.000";  // not part of the row's text
    app.persisted.history = {first, second};
    app.history_open = true;
    window.draw();

    const std::vector<float> rows = window.items_along(50, 80, 300);
    ASSERT_EQ(rows.size(), 2u);
    // The click goes to the second row, so restoring must load that entry's inputs ("2.000"), not
    // the first's.
    window.click(ImVec2(50, rows[1]));

    EXPECT_EQ(app.current_mode, "kdv");
    EXPECT_EQ(app.persisted.inputs.at("kdv").birinci, "2.000");
    EXPECT_FALSE(app.history_open);
    EXPECT_EQ(app.notice.text, "Kayıt geri yüklendi");
    EXPECT_FALSE(stored_state());
}

TEST_F(HistoryWindow, ALongRowIsCutWithAnEllipsisAndShowsItsWholeTextAsATooltip) {
    HistEntry entry;
    entry.id = "h1";
    entry.timestamp = 1773583500;
    entry.mode = "kdv";
    entry.ana = "1234567890123.45";
    app.persisted.history = {entry};
    app.history_open = true;
    window.use_program_fonts();
    window.draw();
    // Narrowing to 300 after a first draw leaves the long amount too wide for the row.
    ImGui::SetWindowSize("Geçmiş · son 100 kayıt", ImVec2(300, 300));
    window.draw();
    window.draw();

    const std::string whole = test::without_blanks(history_row_text(entry, app.persisted));
    const std::vector<std::string> rows = test::drawn_rows("Geçmiş · son 100 kayıt");
    const auto cut = std::find_if(rows.begin(), rows.end(),
                                  [](const std::string& row) { return row.ends_with("…"); });
    ASSERT_NE(cut, rows.end());
    // The ellipsis is removed by its byte length, since it is several bytes in UTF-8, and what is
    // left must start the full text.
    EXPECT_TRUE(whole.starts_with(cut->substr(0, cut->size() - std::string("…").size())));

    const std::vector<float> row_centres = window.items_along(50, 80, 300);
    ASSERT_EQ(row_centres.size(), 1u);
    EXPECT_EQ(window.tooltip_at(ImVec2(50, row_centres[0])), whole);
}

}  // namespace
}  // namespace kx
