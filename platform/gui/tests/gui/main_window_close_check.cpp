// Closes of the main window and the end of the session, asked for as X messages and signals:
// the input typed just before them comes first, and a close the application refuses keeps the
// window.
#include <gtest/gtest.h>
#include <imgui.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "close_request_x11.hpp"
#include "kx/platform/main_window.hpp"
#include "scripted_main_window.hpp"

namespace kx::platform {
namespace {

using namespace kx::platform::testing;

class MainWindowClose : public ::testing::TestWithParam<Renderer> {};

// The first X window whose name matches the pattern, as xdotool gives its id.
std::string x_window(const std::string& name_pattern) {
    const std::string ids = command_output("xdotool search --name '" + name_pattern + "'");
    return ids.substr(0, ids.find('\n'));
}

// The characters the current toolkit context received for this frame.
std::string typed_this_frame() {
    std::string typed;
    for (const ImWchar c : ImGui::GetIO().InputQueueCharacters) typed += static_cast<char>(c);
    return typed;
}

// Keys typed just before the program is asked to close reach the frames before on_close: the
// window manager's close request and Ctrl+C come in the same poll as the keys. The end of the
// session (SIGTERM, SIGHUP) takes them in likewise before the application's last word, and ends
// the runner without asking on_close, whose refusal could not keep it.
TEST_P(MainWindowClose, InputTypedJustBeforeACloseOrTheSessionsEndReachesTheWindowFirst) {
    const struct {
        const char* what;
        std::function<void()> close;
        bool session_end;
    } closes[] = {
        {"window manager", [] { testing::send_close_request(x_window("^Kestrane$")); }, false},
        {"Ctrl+C", [] { std::raise(SIGINT); }, false},
        {"SIGTERM", [] { std::raise(SIGTERM); }, true},
        {"SIGHUP", [] { std::raise(SIGHUP); }, true},
    };
    for (const auto& c : closes) {
        std::string typed;
        std::vector<std::string> at_close;
        std::vector<std::string> at_session_end;
        run(
            GetParam(),
            [&](Frame&, int n) {
                typed += typed_this_frame();
                if (n == 5) {
                    xdotool("type --delay 0 7777");
                    c.close();
                }
            },
            true,
            [&] {
                at_close.push_back(typed);
                return true;
            },
            {}, [&] { at_session_end.push_back(typed); });
        const std::vector<std::string> typed_once{"7777"};
        EXPECT_EQ(at_close, c.session_end ? std::vector<std::string>{} : typed_once) << c.what;
        EXPECT_EQ(at_session_end, c.session_end ? typed_once : std::vector<std::string>{})
            << c.what;
    }
}

// What the user typed into the second window reaches it before anything done later in either
// window is acted on: a click on the main window's close button, Esc in the main window (which
// closes the widget), the window manager's close of the second window.
TEST_P(MainWindowClose, InputWaitingForTheSecondWindowComesBeforeALaterActInEitherWindow) {
    const struct {
        const char* what;
        std::function<void(const std::string& main, const std::string& second)> act;
    } acts[] = {
        {"click on the main window's button",
         [](const std::string& main, const std::string&) {
             xdotool("mousemove --window " + main + " 40 30 click 1");
         }},
        {"Esc in the main window",
         [](const std::string& main, const std::string&) {
             xdotool("windowfocus --sync " + main + " key --delay 0 Escape");
         }},
        {"window manager closes the second window",
         [](const std::string&, const std::string& second) {
             testing::send_close_request(second);
         }},
    };
    for (const auto& a : acts) {
        std::string typed;
        std::optional<std::string> at_act;
        bool second_open = true;
        run(GetParam(), [&](Frame& frame, int n) {
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::Begin("bar", nullptr, ImGuiWindowFlags_NoDecoration);
            if (ImGui::Button("x", ImVec2(80, 60)) && !at_act) at_act = typed;
            ImGui::End();
            for (const KeyPress& press : frame.key_presses()) {
                if (press.key == Key::Escape && !at_act) at_act = typed;
            }
            if (second_open && !at_act) {
                SecondWindowOptions options;
                options.title = "Kestrane Widget";
                const SecondWindowState state = frame.show_second_window(
                    options, [&](GuiContext&, Frame&) { typed += typed_this_frame(); });
                if (state.close_requested) at_act = typed;
            }
            second_open = second_open && !at_act;
            if (n == 10) {
                const std::string second = x_window("^Kestrane Widget$");
                xdotool("windowfocus --sync " + second + " type --delay 0 12345678");
                a.act(x_window("^Kestrane$"), second);
            }
            if (at_act) frame.close_window();
        });
        EXPECT_EQ(at_act, std::optional<std::string>("12345678")) << a.what;
    }
}

// A close the application refuses (its save failed) leaves the window open and drawing; the
// next request asks again, whichever kind each is.
TEST_P(MainWindowClose, RefusedCloseKeepsTheWindowOpenUntilTheNextRequest) {
    const struct {
        const char* what;
        std::function<void(Frame&)> close;
    } closes[] = {
        {"close_window", [](Frame& frame) { frame.close_window(); }},
        {"window manager", [](Frame&) { testing::send_close_request(x_window("^Kestrane$")); }},
        {"Ctrl+C", [](Frame&) { std::raise(SIGINT); }},
    };
    for (const auto& c : closes) {
        int asked = 0;
        int frames_after_refusal = 0;
        run(
            GetParam(),
            [&](Frame& frame, int n) {
                if (asked == 1) ++frames_after_refusal;
                if (n == 3 || frames_after_refusal == 5) c.close(frame);
            },
            true, [&] { return ++asked == 2; });
        EXPECT_EQ(asked, 2) << c.what;
        EXPECT_GE(frames_after_refusal, 5) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, MainWindowClose, every_renderer(), renderer_name);

}  // namespace
}  // namespace kx::platform
