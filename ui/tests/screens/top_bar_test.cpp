// The title bar drawn in process (at 1300 x 800 points unless a test narrows it): its strip,
// window buttons and tabs act on the window and the state, and every tab stays within reach at
// every width the window allows.
#include "kx/ui/screens/top_bar.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <optional>
#include <string>

#include "drawn_colors.hpp"
#include "kx/ui/frame_update.hpp"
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
        harness.run_bare([&](Ui& ui) { update_frame(app, ui.gui, ui.frame); }, display);
    }
    // The places of the bar's row in a window w points wide, as the bar lays them out.
    TitleRowPlaces places_at(float w) {
        return plan_title_row(harness.ui, theme_colors(app.persisted.theme), w, TOP_BAR_MARGIN_X,
                              w - TOP_BAR_MARGIN_X);
    }
    // A window of the given width in pixels at the zoom, drawn until its fonts are built.
    void show_at(float pixels, double zoom) {
        app.persisted.font_scale = zoom;
        display = ImVec2(pixels / static_cast<float>(zoom), 800.0f / static_cast<float>(zoom));
        frame();
        frame();
    }
    void click_tab(std::size_t tab) {
        const TitleRowPlaces places = places_at(display.x);
        click(ImVec2((places.tab_left[tab] + places.tab_right[tab]) / 2.0f, 34.0f));
    }

    test::ScreenHarness harness;
    ImVec2 display{1300, 800};
};

// The main window is at least 760 pixels wide, which the largest zoom makes 608 points.
constexpr float kNarrowestWindow = 760.0f / 1.25f;
constexpr std::size_t kHistoryTab = 0;
constexpr std::size_t kPaletteTab = TOP_BAR_TAB_COUNT - 1;

// What is wrong with the tabs' places in a row that must not scroll; empty when nothing is.
std::string misplaced_tabs(const TitleRowPlaces& places) {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    if (places.fit.scrolls) return "the tabs scroll";
    if (places.strip_right - places.strip_left < DRAG_STRIP_MIN) return "the strip is gone";
    float limit = places.buttons_left - spacing;  // nothing of a tab beyond this
    for (std::size_t tab = 0; tab < TOP_BAR_TAB_COUNT; ++tab) {
        if (places.tab_right[tab] > limit + 0.01f ||
            places.tab_left[tab] >= places.tab_right[tab]) {
            return "tab " + std::to_string(tab) + " is not inside its place";
        }
        limit = places.tab_left[tab] - TAB_MIN_GAP;
    }
    if (places.tab_left.back() < places.strip_right + spacing - 0.01f) {
        return "the last tab covers the strip";
    }
    return {};
}

TEST_F(TopBar, EveryTabStaysInTheBarAtEveryWidthAndZoom) {
    for (double zoom : {0.85, 1.0, 1.1, 1.25}) {
        // The narrowest window asks for the fonts of every look, which the next frame builds.
        show_at(760.0f, zoom);
        for (float pixels : {760.0f, 820.0f, 1040.0f, 1300.0f}) {
            const float w = pixels / static_cast<float>(zoom);
            EXPECT_EQ(misplaced_tabs(places_at(w)), "") << pixels << " pixels at zoom " << zoom;
        }
        std::optional<TitleRowPlaces> wider;
        for (float w = 1530.0f; w >= kNarrowestWindow; w -= 0.5f) {
            const TitleRowPlaces places = places_at(w);
            EXPECT_EQ(misplaced_tabs(places), "") << w << " points at zoom " << zoom;
            // Narrowing the window only ever tightens the gaps and then shrinks the text, but
            // where the short labels or the small brand block make room.
            if (wider && has_short_labels(w) == has_short_labels(w + 0.5f) &&
                is_compact(w) == is_compact(w + 0.5f)) {
                EXPECT_GE(places.fit.look, wider->fit.look) << w;
                if (places.fit.look == wider->fit.look) {
                    EXPECT_LE(places.fit.gap, wider->fit.gap) << w;
                }
            }
            wider = places;
        }
    }
    // Where there is room the tabs keep their full look; in the narrowest window their text is
    // smaller.
    EXPECT_EQ(places_at(1300.0f).fit.look, 0u);
    EXPECT_FLOAT_EQ(places_at(1300.0f).fit.gap, ImGui::GetStyle().ItemSpacing.x);
    EXPECT_GT(places_at(kNarrowestWindow).fit.look, 0u);
}

// The tabs a narrow window used to lose: history and the palette, at the two edges of the row.
TEST_F(TopBar, NarrowWindowsStillReachTheOuterTabs) {
    const struct {
        float pixels;
        double zoom;
    } cases[] = {{760.0f, 1.1}, {820.0f, 1.0}, {760.0f, 1.25}, {760.0f, 0.85}};
    for (const auto& c : cases) {
        show_at(c.pixels, c.zoom);
        click_tab(kHistoryTab);
        EXPECT_TRUE(app.history_open) << c.pixels << " at " << c.zoom;
        click_tab(kPaletteTab);
        EXPECT_TRUE(app.palette_open) << c.pixels << " at " << c.zoom;
        app.history_open = false;
        app.palette_open = false;
    }
}

// Narrower than the window allows, the tabs scroll between two buttons, starting at their right
// end; a narrower window keeps that end in view.
TEST_F(TopBar, TabsThatFitNoLookScrollAndStayAnchoredAtTheirRightEnd) {
    show_at(500.0f, 1.0);
    ASSERT_TRUE(places_at(display.x).fit.scrolls);
    click_tab(kHistoryTab);
    EXPECT_TRUE(app.history_open);
    show_at(470.0f, 1.0);
    click_tab(kHistoryTab);
    EXPECT_FALSE(app.history_open);

    // "‹" shows the tabs on the left until the palette tab comes into view next to it.
    const TitleRowPlaces places = places_at(display.x);
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float more_left = places.strip_right + spacing + TAB_SCROLL_BUTTON_WIDTH / 2.0f;
    for (int i = 0; i < 12; ++i) click(ImVec2(more_left, 34.0f));
    const float after_more_left =
        places.strip_right + spacing + TAB_SCROLL_BUTTON_WIDTH + places.fit.gap;
    click(ImVec2(after_more_left + 4.0f, 34.0f));
    EXPECT_TRUE(app.palette_open);
}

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
