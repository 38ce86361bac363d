// Keys and the pointer reach the main window's frames as a fast user's would: xdotool acts from
// inside a frame, so its input arrives between two frames.
#include <gtest/gtest.h>
#include <imgui.h>

#include <array>
#include <optional>

#include "kx/platform/main_window.hpp"
#include "scripted_main_window.hpp"

namespace kx::platform {
namespace {

using namespace kx::platform::testing;

class MainWindowInput : public ::testing::TestWithParam<Renderer> {};

TEST_P(MainWindowInput, FastCtrlKArrivesWithCtrlHeldInTheSameFrame) {
    bool seen = false;
    run(GetParam(), [&](Frame& frame, int n) {
        if (n == 5) xdotool("key --clearmodifiers --delay 0 ctrl+k");
        for (const KeyPress& press : frame.key_presses()) {
            if (press.key != Key::K) continue;
            seen = true;
            EXPECT_TRUE(press.modifiers.ctrl);
            EXPECT_TRUE(frame.modifiers().ctrl);
            EXPECT_TRUE(ImGui::GetIO().KeyCtrl);
            frame.close_window();
        }
    });
    EXPECT_TRUE(seen);
}

TEST_P(MainWindowInput, EscapeReachesTheFrameButNotTheTextField) {
    char text[32] = "";
    bool escape_seen = false;
    run(GetParam(), [&](Frame& frame, int n) {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::Begin("form");
        if (n == 3) ImGui::SetKeyboardFocusHere();
        ImGui::InputText("##field", text, sizeof text);
        ImGui::End();
        if (n == 6) xdotool("type --delay 0 abc");
        if (n == 12) xdotool("key --delay 0 Escape");
        for (const KeyPress& press : frame.key_presses()) {
            escape_seen = escape_seen || press.key == Key::Escape;
        }
        if (n == 20) frame.close_window();
    });
    EXPECT_TRUE(escape_seen);
    EXPECT_STREQ(text, "abc");
}

// A busy program sees the press only after the pointer has gone on: the window still moves by
// the whole way from the point of the press, and stops where the button is let go.
TEST_P(MainWindowInput, DragMovesTheWindowByTheWholeWayFromThePress) {
    std::optional<std::array<float, 2>> start, end;
    int pressed_in = 0;
    run(GetParam(), [&](Frame& frame, int n) {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::Begin("strip", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::InvisibleButton("##strip", ImVec2(300, 100));
        if (ImGui::IsItemActivated()) {
            frame.start_drag();
            pressed_in = n;
        }
        ImGui::End();
        if (n == 5) {
            start = frame.outer_position();
            xdotool(
                "mousemove 50 50 mousedown 1 mousemove_relative -- 40 20 "
                "mousemove_relative -- 40 20");
        }
        if (pressed_in > 0 && n == pressed_in + 10) xdotool("mouseup 1");
        if (pressed_in > 0 && n == pressed_in + 20) {
            end = frame.outer_position();
            frame.close_window();
        }
    });
    ASSERT_GT(pressed_in, 0);
    ASSERT_TRUE(start && end);
    EXPECT_EQ((*end)[0] - (*start)[0], 80.0f);
    EXPECT_EQ((*end)[1] - (*start)[1], 40.0f);
}

INSTANTIATE_TEST_SUITE_P(Renderers, MainWindowInput, every_renderer(), renderer_name);

}  // namespace
}  // namespace kx::platform
