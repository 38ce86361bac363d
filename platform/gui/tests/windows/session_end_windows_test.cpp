// The end of the user's session under Wine's virtual display, sent to the program's main window
// as the system sends it, from another thread.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <windows.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kx/platform/main_window.hpp"

namespace kx::platform {
namespace {

struct Seen {
    std::string at_end;                        // what had been typed when on_session_end ran
    std::atomic<int> ends = 0;                 // on_session_end calls
    std::atomic<int> ends_when_answered = -1;  // on_session_end calls once the window had answered
    std::atomic<int> closes = 0;               // on_close calls
    int frames_in_the_end = 0;  // frames run while the window answered the system's end
};

// The visible window of this thread: the program's main window.
HWND own_window() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM out) -> BOOL {
            if (!IsWindowVisible(window)) return TRUE;
            *reinterpret_cast<HWND*>(out) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Types "7777" into the window as keys that still wait in its message queue, then ends the
// session: the system hands the session's end over ahead of them, and may end the process as
// soon as the window has answered.
class SessionEndingApp final : public GuiApp {
public:
    explicit SessionEndingApp(Seen& seen) : seen_(seen) {}
    ~SessionEndingApp() override {
        if (system_.joinable()) system_.join();
    }
    void update(Frame& frame) override {
        for (const ImWchar c : ImGui::GetIO().InputQueueCharacters) typed_ += static_cast<char>(c);
        ++frames_;
        // Keys go to the window with the focus, which another program's window on the same
        // display may take (tests run side by side): the window takes it back and types only
        // once it has kept it for ten frames. SDL names a window that lost the focus and got
        // it back focused only when it learns of it while the window is in the foreground.
        const HWND window = own_window();
        if (!system_.joinable() && window != nullptr) {
            const bool focused = SDL_GetKeyboardFocus() != nullptr;
            focused_frames_ = focused ? focused_frames_ + 1 : 0;
            if (!focused && GetForegroundWindow() != window) {
                SetForegroundWindow(window);
            } else if (!focused) {
                SetFocus(nullptr);
                SetFocus(window);
            } else if (focused_frames_ >= 10) {
                typing_frame_ = frames_;
                start_the_system(window);
            }
        }
        frame.request_repaint();
        if (frames_ >= typing_frame_ + 300) frame.close_window();
    }
    std::array<float, 4> clear_color() const override { return {0, 0, 0, 1}; }
    void on_session_end() override {
        seen_.at_end = typed_;
        ++seen_.ends;
    }
    // Refuses (a save that failed): the end of the session does not ask.
    bool on_close() override {
        ++seen_.closes;
        return frames_ >= typing_frame_ + 300;
    }

private:
    void start_the_system(HWND window) {
        system_ = std::thread([this, window] {
            for (int i = 0; i < 4; ++i) PostMessageW(window, WM_CHAR, L'7', 1);
            SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
            SendMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
            seen_.ends_when_answered = seen_.ends.load();
        });
    }

    Seen& seen_;
    std::string typed_;
    int frames_ = 0;
    int focused_frames_ = 0;
    int typing_frame_ = 300;  // the test ends 300 frames after the typing, or at frame 600
    std::thread system_;
};

TEST(SessionEnd, KeysTypedBeforeItReachTheWindowBeforeTheLastWordThatTheSystemWaitsFor) {
    MainWindowOptions options;
    options.title = "Kestrane";
    options.renderer = Renderer::OpenGL;
    Seen seen;
    const auto ran = run_main_window(
        options, [&](CreationContext&) { return std::make_unique<SessionEndingApp>(seen); });
    ASSERT_TRUE(ran) << ran.error();
    EXPECT_EQ(seen.at_end, "7777");
    EXPECT_EQ(seen.ends, 1);
    EXPECT_EQ(seen.ends_when_answered, 1);
    EXPECT_EQ(seen.closes, 0);
}

// A window whose frames are held back while they are judged, as those of a renderer that draws
// nothing are until it is given up. The first judging has the system end the session.
class JudgedApp final : public GuiApp {
public:
    explicit JudgedApp(Seen& seen) : seen_(seen) {}
    ~JudgedApp() override {
        if (system_.joinable()) system_.join();
    }
    void update(Frame& frame) override {
        if (InSendMessage() != FALSE) ++seen_.frames_in_the_end;
        frame.check_picture({{0, 0, 16, 16}}, [this](const std::vector<Picture>&) {
            if (!system_.joinable()) start_the_system(own_window());
            return std::expected<PictureVerdict, std::string>(PictureVerdict::HoldBack);
        });
        frame.request_repaint();
    }
    std::array<float, 4> clear_color() const override { return {0, 0, 0, 1}; }
    void on_session_end() override { ++seen_.ends; }
    bool on_close() override {
        ++seen_.closes;
        return true;
    }

private:
    void start_the_system(HWND window) {
        system_ = std::thread([window] {
            SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
            SendMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
        });
    }

    Seen& seen_;
    std::thread system_;
};

// The end that reaches a window whose first frames are still judged ends its run as after any
// session end, with no frame run in it (one judged blank would fail the run, and the start would
// try the next renderer); a run after it in the same video session opens no window.
TEST(SessionEnd, DuringTheFirstFramesJudgingEndsTheStart) {
    const VideoSession video;
    MainWindowOptions options;
    options.title = "Kestrane";
    options.renderer = Renderer::OpenGL;
    Seen seen;
    int created = 0;
    const auto ran = run_main_window(options, [&](CreationContext&) {
        ++created;
        return std::make_unique<JudgedApp>(seen);
    });
    ASSERT_TRUE(ran) << ran.error();
    EXPECT_TRUE(session_has_ended());
    const auto next = run_main_window(options, [&](CreationContext&) {
        ++created;
        return std::make_unique<JudgedApp>(seen);
    });
    EXPECT_TRUE(next);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(seen.ends, 1);
    EXPECT_EQ(seen.closes, 0);
    EXPECT_EQ(seen.frames_in_the_end, 0);
}

}  // namespace
}  // namespace kx::platform
