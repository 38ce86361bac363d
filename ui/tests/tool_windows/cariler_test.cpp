/*
 * Tests add_cari, delete_cari and select_cari on the fixture's AppState. Each test checks both the
 * in-memory list and what stored_state reads back from the data file, so every change is expected
 * to be saved.
 */
#include <gtest/gtest.h>

#include "app_fixture.hpp"
#include "kx/ui/tool_windows/cariler_window.hpp"

namespace kx {
namespace {

using namespace std::chrono;
using Cariler = test::AppFixture;

TEST_F(Cariler, AddTrimsTheNameTakesTheClockIdAndBecomesActive) {
    app.persisted.cariler = {{"c1", "Eski"}};
    // Leading and trailing blanks, a no-break space and a tab among them, are trimmed.
    app.new_cari_name = " \u00A0 Yıldız Ltd. Şti.\t ";
    // The id is "c" followed by the UTC time in nanoseconds, not the +3 local time. 2026-03-14
    // 09:00 UTC is 1,773,478,800 s, and the added 123,456,789 ns give c1773478800123456789.
    auto now = test::turkey_time(sys_days{2026y / March / 14} + 9h);
    now.utc += nanoseconds(123'456'789);

    add_cari(app, now);

    const Cari added{"c1773478800123456789", "Yıldız Ltd. Şti."};
    EXPECT_EQ(app.persisted.cariler, (std::vector<Cari>{{"c1", "Eski"}, added}));
    EXPECT_EQ(app.persisted.active_cari, added.id);
    EXPECT_TRUE(app.new_cari_name.empty());
    ASSERT_TRUE(stored_state());
    EXPECT_EQ(stored_state()->cariler, app.persisted.cariler);
    EXPECT_EQ(stored_state()->active_cari, added.id);
    EXPECT_FALSE(app.notice.text);
}

TEST_F(Cariler, BlankNameChangesNothing) {
    app.persisted.active_cari = "c1";
    app.persisted.cariler = {{"c1", "Eski"}};
    // A name made only of blanks, including an ideographic space, is refused. The list, the active
    // card and the typed text stay as they were, and no data file is written.
    app.new_cari_name = " \t\u3000 ";
    add_cari(app, test::turkey_time(sys_days{2026y / March / 14}));
    EXPECT_EQ(app.persisted.cariler.size(), 1u);
    EXPECT_EQ(app.persisted.active_cari, "c1");
    EXPECT_EQ(app.new_cari_name, " \t\u3000 ");
    EXPECT_FALSE(stored_state());
}

TEST_F(Cariler, DeleteAndSelect) {
    const struct {
        const char* deleted;
        std::vector<Cari> left;
        const char* active;
    } cases[] = {
        {"c2", {{"c1", "A"}, {"c3", "C"}}, ""},    // the active card
        {"c1", {{"c2", "B"}, {"c3", "C"}}, "c2"},  // another card
        {"c3", {{"c1", "A"}, {"c2", "B"}}, "c2"},  // both cards with that id
    };
    // Each case starts from three cards with c2 active. Deleting the active card clears
    // active_cari, and in the c3 case the second card with the same id is removed too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted);
        app.persisted.cariler = {{"c1", "A"}, {"c2", "B"}, {"c3", "C"}};
        if (std::string_view(c.deleted) == "c3") app.persisted.cariler.push_back({"c3", "Kopya"});
        app.persisted.active_cari = "c2";
        delete_cari(app, c.deleted);
        EXPECT_EQ(app.persisted.cariler, c.left);
        EXPECT_EQ(app.persisted.active_cari, c.active);
        EXPECT_EQ(stored_state()->cariler, c.left);
    }
    select_cari(app, "c1");
    EXPECT_EQ(app.persisted.active_cari, "c1");
    EXPECT_EQ(stored_state()->active_cari, "c1");
}

}  // namespace
}  // namespace kx
