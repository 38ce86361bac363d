// The title bar drawn in process at 1300 x 800 points: its strip, window buttons and tabs act on
// the window and the state.
#include <gtest/gtest.h>
#include <imgui.h>

#include "drawn_colors.hpp"
#include "kx/ui/frame_update.hpp"
#include "kx/ui/screens/top_bar.hpp"
#include "kx/ui/theme.hpp"
#include "screen_harness.hpp"
#include "tool_windows/app_fixture.hpp"

namespace kx {
namespace {

// With the program's own fonts, so that the tabs stand where they stand on screen.
class TopBar : public test::AppFixture {
protected:
    TopBar() { apply_theme(harness.gui, "dark", 1.0, true); }

    void click(ImVec2 point) {
        harness.click_in_frames(point, [&] { frame(); });
    }
    void frame() {
        harness.run_bare([&](Ui& ui) { update_frame(app, ui.gui, ui.frame); }, ImVec2(1300, 800));
    }
    test::ScreenHarness harness;
};

TEST_F(TopBar, StripStartsTheDragAndWindowButtonsReachTheWindow) {
    harness.gui.make_current();
    frame();
    frame();
    click(ImVec2(436, 34));
    EXPECT_EQ(harness.frame.drags, 1);
    click(ImVec2(1260, 34));  // close, at the right edge
    EXPECT_EQ(harness.frame.closes, 1);
    click(ImVec2(1208, 34));  // maximise while not maximised
    EXPECT_EQ(harness.frame.maximized_calls, std::vector<bool>{true});
    harness.frame.maximized = true;
    click(ImVec2(1208, 34));  // now restore
    EXPECT_EQ(harness.frame.maximized_calls, (std::vector<bool>{true, false}));
    click(ImVec2(1156, 34));
    EXPECT_EQ(harness.frame.minimizes, 1);
}

TEST_F(TopBar, ZoomTabsStepAndSaveAndWindowTabsToggleTheirFlag) {
    frame();
    frame();
    click(ImVec2(594, 34));  // A+
    EXPECT_DOUBLE_EQ(app.persisted.font_scale, 1.05);
    ASSERT_TRUE(stored_state());
    EXPECT_DOUBLE_EQ(stored_state()->font_scale, 1.05);
    click(ImVec2(1091, 34));  // Geçmiş
    EXPECT_TRUE(app.history_open);
    click(ImVec2(1091, 34));
    EXPECT_FALSE(app.history_open);
}

TEST_F(TopBar, DownloadingButtonIsTheOrdinaryButtonDisabledWithItsTextInText) {
    app.downloading = true;
    app.update_slot->store(UpdateInfo{"5.8.0", "https://github.com/x.zip", "", "", ""});
    for (const char* theme : {"dark", "light"}) {
        app.persisted.theme = theme;
        frame();
        frame();
        const ThemeColors& colors = theme_colors(theme);
        const float faded = ImGui::GetStyle().DisabledAlpha;
        // The update row lies under the main row and its separator line.
        const ImVec2 row_min(0, 62), row_max(1300, 110);
        EXPECT_TRUE(test::drawn_faded(colors.text, faded, row_min, row_max)) << theme;
        EXPECT_FALSE(test::drawn_faded(colors.text2, faded, row_min, row_max)) << theme;
    }
}

TEST_F(TopBar, InstallWithTheCheckSwitchedOffOnlyTellsWhy) {
    app.persisted.guncelleme_kontrol = false;
    app.update_slot->store(UpdateInfo{"5.8.0", "https://github.com/x.zip", "", "", ""});
    request_update_install(app);
    EXPECT_EQ(app.notice.text, "Güncelleme kontrolü kapalı — ağ isteği yapılmaz");
    EXPECT_FALSE(app.downloading);
}

}  // namespace
}  // namespace kx
