#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "app_fixture.hpp"
#include "kx/ui/tool_windows/archive_window.hpp"
#include "kx/ui/tool_windows/history_window.hpp"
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

}  // namespace
}  // namespace kx
