#include <gtest/gtest.h>

#include <imgui_internal.h>

#include <algorithm>
#include <string_view>

#include "app_fixture.hpp"
#include "kx/ui/tool_windows/takvim_window.hpp"
#include "window_driver.hpp"

namespace kx {
namespace {

using namespace std::chrono;

std::string mark_on(const std::vector<TakvimRow>& rows, std::string_view due_date) {
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const TakvimRow& r) { return r.entry.due_date == due_date; });
    return row == rows.end() ? "(yok)" : row->mark;
}

TEST(TakvimRows, MarksFromTheDueDayToSevenDaysBefore) {
    const struct {
        year_month_day today;
        const char* mark;
    } cases[] = {
        {2026y / March / 26, "0 gün kaldı"},
        {2026y / March / 25, "1 gün kaldı"},
        {2026y / March / 19, "7 gün kaldı"},
        {2026y / March / 18, ""},
        {2026y / March / 27, "(yok)"},  // due yesterday: no longer listed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.today.day()));
        EXPECT_EQ(mark_on(takvim_rows(c.today), "2026-03-26"), c.mark);
    }
}

TEST(TakvimRows, EarlyInTheYearOnlyTheEarliestEightyAreShown) {
    const year_month_day today = 2026y / January / 1;
    const auto upcoming = upcoming_takvim(today);
    ASSERT_GT(upcoming.size(), TAKVIM_ROW_LIMIT);
    const auto rows = takvim_rows(today);
    ASSERT_EQ(rows.size(), TAKVIM_ROW_LIMIT);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].entry, upcoming[i]) << i;
    EXPECT_EQ(takvim_rows(2026y / December / 31).size(), upcoming_takvim(2026y / December / 31).size());
}

TEST(TakvimRows, AfterLocalMidnightInUtcPlusThreeTheLocalDateCounts) {
    // 00:30 on 1 March in Turkey, still 28 February in UTC: the entries due on 28 February are
    // already gone.
    const auto now = test::turkey_time(sys_days{2026y / February / 28} + 21h + 30min);
    const auto rows = takvim_rows(platform::local_date(now));
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.front().entry.due_date, "2026-03-01");
    EXPECT_EQ(mark_on(rows, "2026-02-28"), "(yok)");
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

class TakvimWindow : public test::AppFixture {
protected:
    test::WindowDriver window{[this](Ui& ui) { show_takvim_window(app, ui); }};
};

// The longest descriptions are wider than the window: they break inside the list's visible
// width instead of running under its scrollbar.
TEST_F(TakvimWindow, ListStaysWithinItsVisibleWidth) {
    app.takvim_open = true;
    for (int frame = 0; frame < 4; ++frame) window.draw();  // until the scrollbar has settled
    const ImGuiWindow* list = nullptr;
    for (const ImGuiWindow* w : GImGui->Windows) {
        if (std::string_view(w->Name).find("##takvim") != std::string_view::npos) list = w;
    }
    ASSERT_NE(list, nullptr);
    EXPECT_LE(list->ContentSize.x, list->InnerRect.GetWidth());
}

}  // namespace
}  // namespace kx
