// The main window under a virtual X display, driven by xdotool from inside its own frames, so
// the keys arrive between two frames exactly as a fast typist's would.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kx/platform/main_window.hpp"

namespace kx::platform {
namespace {

// Runs the app's per-frame function until it closes the window or 300 frames pass.
class ScriptedApp final : public GuiApp {
public:
    explicit ScriptedApp(std::function<void(Frame&, int)> step) : step_(std::move(step)) {}
    void update(Frame& frame) override {
        ++frames_;
        step_(frame, frames_);
        frame.request_repaint();
        if (frames_ >= 300) frame.close_window();
    }
    std::array<float, 4> clear_color() const override { return {0, 0, 0, 1}; }

private:
    std::function<void(Frame&, int)> step_;
    int frames_ = 0;
};

void run(Renderer renderer, std::function<void(Frame&, int)> step) {
    MainWindowOptions options;
    options.title = "Kestrane";
    options.app_name = "Kestrane";
    options.min_inner_width = 760;
    options.min_inner_height = 480;
    options.maximized = true;
    options.decorated = false;
    options.renderer = renderer;
    auto ran = run_main_window(
        options, [&](CreationContext&) { return std::make_unique<ScriptedApp>(step); });
    ASSERT_TRUE(ran) << ran.error();
}

void xdotool(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

std::string command_output(const std::string& command) {
    const std::string file = ::testing::TempDir() + "kx_command_output";
    std::system((command + " > " + file + " 2>/dev/null").c_str());
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class MainWindow : public ::testing::TestWithParam<Renderer> {};

TEST_P(MainWindow, FastCtrlKArrivesWithCtrlHeldInTheSameFrame) {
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

TEST_P(MainWindow, EscapeReachesTheFrameButNotTheTextField) {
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

TEST_P(MainWindow, SecondWindowLivesWhileAskedForAndDrawsItsOwnFrames) {
    int drawn = 0;
    std::string listed_while_shown;
    std::string listed_after;
    run(GetParam(), [&](Frame& frame, int n) {
        if (n <= 6) {
            SecondWindowOptions options;
            options.title = "Kestrane Widget";
            options.inner_size = {320, 240};
            const SecondWindowState state = frame.show_second_window(options, [&](GuiContext&, Frame&) {
                ++drawn;
                ImGui::Begin("mini");
                ImGui::TextUnformatted("\xE2\x82\xBA");
                ImGui::End();
            });
            EXPECT_EQ(state.failure, "");
            EXPECT_FALSE(state.close_requested);
            EXPECT_EQ(state.inner_size, (std::array<float, 2>{320, 240}));
        }
        if (n == 4)
            listed_while_shown = command_output("xdotool search --name '^Kestrane Widget$'");
        if (n == 10) listed_after = command_output("xdotool search --name '^Kestrane Widget$'");
        if (n == 11) frame.close_window();
    });
    EXPECT_EQ(drawn, 6);
    EXPECT_NE(listed_while_shown, "");
    EXPECT_EQ(listed_after, "");
}

TEST_P(MainWindow, FailureInsideAFrameLeavesTheRunnerAndTheNextRunStartsAfresh) {
    MainWindowOptions options;
    options.title = "Kestrane";
    options.renderer = GetParam();
    const auto throwing = [&](CreationContext&) {
        return std::make_unique<ScriptedApp>([](Frame&, int n) {
            ImGui::Begin("half drawn");
            if (n == 3) throw std::runtime_error("frame failed");
            ImGui::End();
        });
    };
    EXPECT_THROW(
        {
            try {
                (void)run_main_window(options, throwing);
            } catch (const std::runtime_error& failure) {
                EXPECT_STREQ(failure.what(), "frame failed");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
    int frames = 0;
    run(GetParam(), [&](Frame& frame, int) {
        if (++frames == 3) frame.close_window();
    });
    EXPECT_EQ(frames, 3);
}

INSTANTIATE_TEST_SUITE_P(Renderers, MainWindow,
                         ::testing::Values(Renderer::Direct3D12, Renderer::OpenGL),
                         [](const auto& info) {
                             return info.param == Renderer::OpenGL ? "OpenGL" : "Gpu";
                         });

}  // namespace
}  // namespace kx::platform
