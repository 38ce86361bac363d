#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "app_fixture.hpp"
#include "kx/ui/theme.hpp"
#include "kx/ui/tool_windows/archive_window.hpp"
#include "kx/ui/tool_windows/history_window.hpp"
#include "kx/ui/tool_windows/show_windows.hpp"
#include "kx/ui/tool_windows/takvim_window.hpp"
#include "kx/ui/tool_windows/tool_window_frame.hpp"
#include "screen_harness.hpp"

namespace kx {
namespace {

TEST(CascadePosition, StepsFromTheFrontWindowAndStartsOverAtTheScreenEdge) {
    const ImVec2 screen_min(100, 50), screen_max(1380, 850);  // 1280 x 800
    const ImVec2 size(540, 460);
    const struct {
        const char* what;
        std::optional<ImVec2> front;
        ImVec2 expected;
    } cases[] = {
        {"none in front", std::nullopt, {160, 110}},
        {"one in front", ImVec2(160, 110), {196, 146}},
        {"last step that fits", ImVec2(804, 354), {840, 390}},
        {"past the right edge", ImVec2(805, 200), {160, 110}},
        {"past the bottom edge", ImVec2(300, 355), {160, 110}},
    };
    for (const auto& c : cases) {
        const ImVec2 at =
            cascade_position(c.front ? &*c.front : nullptr, size, screen_min, screen_max);
        EXPECT_EQ(at.x, c.expected.x) << c.what;
        EXPECT_EQ(at.y, c.expected.y) << c.what;
    }
}

class ToolWindowPlacement : public test::AppFixture {
protected:
    void draw() {
        harness.run_bare([&](Ui& ui) {
            show_history_window(app, ui);
            show_takvim_window(app, ui);
            show_donem_arsivi_window(app, ui);
        });
    }
    static ImVec2 position_of(const char* title) {
        const ImGuiWindow* window = ImGui::FindWindowByName(title);
        return window != nullptr ? window->Pos : ImVec2(-1, -1);
    }

    test::ScreenHarness harness;
};

TEST_F(ToolWindowPlacement, NewWindowCascadesFromTheOneInFrontAndAMovedWindowKeepsItsPlace) {
    app.history_open = true;
    draw();
    const ImVec2 history = position_of("Geçmiş · son 100 kayıt");

    app.takvim_open = true;
    draw();
    draw();
    const ImVec2 takvim = position_of("Vergi Takvimi");
    EXPECT_EQ(takvim.x, history.x + CASCADE_STEP.x);
    EXPECT_EQ(takvim.y, history.y + CASCADE_STEP.y);

    // Closed, moved by the user earlier and opened again: its place is its own, not the cascade's.
    ImGui::SetWindowPos("Vergi Takvimi", ImVec2(500, 300));
    app.takvim_open = false;
    draw();
    app.archive_open = true;
    draw();
    app.takvim_open = true;
    draw();
    EXPECT_EQ(position_of("Vergi Takvimi").x, 500);
    EXPECT_EQ(position_of("Vergi Takvimi").y, 300);
    // The archive cascaded from the history, the window in front when it first opened.
    EXPECT_EQ(position_of("Dönem KDV Arşivi").x, history.x + CASCADE_STEP.x);
}

// The smallest main window there is, at the largest zoom the settings allow, in both themes:
// each floating window opened alone lies wholly on it, and its close button is where a click
// reaches it; so also after the main window shrinks under a window the user moved to its far
// corner and made large.
class FloatingWindowsFit : public test::AppFixture {
protected:
    struct Window {
        const char* title;
        bool AppState::*open;
    };
    static constexpr Window WINDOWS[] = {
        {"Geçmiş · son 100 kayıt", &AppState::history_open},
        {"Ayarlar", &AppState::settings_open},
        {"Vergi Takvimi", &AppState::takvim_open},
        {"Cari Kartlar", &AppState::cariler_open},
        {"Dönem KDV Arşivi", &AppState::archive_open},
        {"Komut Paleti · Ctrl+K", &AppState::palette_open},
        {"Yazdırma Önizlemesi", &AppState::preview_open},
    };
    static inline const ImVec2 LARGE{1280, 800};
    static inline const ImVec2 SMALLEST{760, 480};

    FloatingWindowsFit() {
        app.preview_title = "Yazdırma Önizlemesi";
        app.preview_text = "KDV Hesaplama\nTutar: 1.000,00 ₺";
    }
    void use_zoom(const char* theme, double zoom) {
        app.persisted.theme = theme;
        apply_theme(harness.gui, theme, zoom, true);
    }
    void draw(ImVec2 display) {
        harness.run_bare([&](Ui& ui) { show_windows(app, ui); }, display);
    }

    // What of the window lies off the display: its rectangle, or its close button not where a
    // click closes it. Clicks, so the window is closed afterwards when all is well.
    std::vector<std::string> out_of_reach(const Window& window, ImVec2 display) {
        std::vector<std::string> faults;
        const ImGuiWindow* drawn = ImGui::FindWindowByName(window.title);
        if (drawn == nullptr || !drawn->Active) return {"not drawn"};
        const ImRect rect = drawn->Rect();
        if (rect.Min.x < 0 || rect.Min.y < 0 || rect.Max.x > display.x || rect.Max.y > display.y) {
            faults.push_back("window from (" + std::to_string(rect.Min.x) + ", " +
                             std::to_string(rect.Min.y) + ") to (" + std::to_string(rect.Max.x) +
                             ", " + std::to_string(rect.Max.y) + ")");
        }
        // The toolkit puts the close button at the right end of the title bar, a font size
        // square with the frame padding round it.
        const ImRect title = drawn->TitleBarRect();
        const ImGuiStyle& style = ImGui::GetStyle();
        const float font = title.GetHeight() - 2.0f * style.FramePadding.y;
        const ImVec2 close(title.Max.x - style.FramePadding.x - font / 2.0f, title.GetCenter().y);
        harness.click_in_frames(close, [&] { draw(display); });
        if (app.*window.open) faults.push_back("a click on its close button did not close it");
        return faults;
    }

    test::ScreenHarness harness;
};

TEST_F(FloatingWindowsFit, EachOpensOnTheSmallestMainWindowWithItsCloseButtonInReach) {
    for (const char* theme : {"dark", "light"}) {
        use_zoom(theme, 1.25);
        for (const Window& window : WINDOWS) {
            SCOPED_TRACE(std::string(theme) + ": " + window.title);
            app.*window.open = true;
            draw(SMALLEST);
            draw(SMALLEST);
            EXPECT_EQ(out_of_reach(window, SMALLEST), std::vector<std::string>{});
        }
    }
}

TEST_F(FloatingWindowsFit, EachStaysOnTheMainWindowWhenItShrinks) {
    use_zoom("dark", 1.25);
    for (const Window& window : WINDOWS) {
        SCOPED_TRACE(window.title);
        app.*window.open = true;
        draw(LARGE);
        ImGui::SetWindowSize(window.title, ImVec2(900, 700));
        ImGui::SetWindowPos(window.title, ImVec2(LARGE.x - 910, LARGE.y - 710));
        draw(LARGE);
        draw(SMALLEST);
        draw(SMALLEST);
        EXPECT_EQ(out_of_reach(window, SMALLEST), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace kx
