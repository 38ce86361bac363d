// The main window under a virtual X display, driven by xdotool from inside its own frames, so
// the keys arrive between two frames exactly as a fast typist's would.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "counted_waits.hpp"
#include "kx/platform/main_window.hpp"
#include "kx/platform/wake_up.hpp"
#include "refused_system_calls.hpp"

#ifndef _WIN32
#include "close_request_x11.hpp"
#endif

namespace kx::platform {
namespace {

// Runs the app's per-frame function until it closes the window or 300 frames pass; without
// keep_painting, frames come only when something (input, a wake-up, the idle wait) asks. close
// answers the close requests (none: every one closes); session_end is the last word at the end
// of the session (none: the default's).
class ScriptedApp final : public GuiApp {
public:
    ScriptedApp(std::function<void(Frame&, int)> step, bool keep_painting,
                std::function<bool()> close, std::function<void()> session_end = {})
        : step_(std::move(step)),
          keep_painting_(keep_painting),
          close_(std::move(close)),
          session_end_(std::move(session_end)) {}
    void update(Frame& frame) override {
        ++frames_;
        step_(frame, frames_);
        if (keep_painting_) frame.request_repaint();
        if (frames_ >= 300) frame.close_window();
    }
    std::array<float, 4> clear_color() const override { return {0, 0, 0, 1}; }
    bool on_close() override { return !close_ || close_() || frames_ >= 300; }
    void on_session_end() override {
        if (session_end_) {
            session_end_();
        } else {
            GuiApp::on_session_end();
        }
    }

private:
    std::function<void(Frame&, int)> step_;
    bool keep_painting_;
    std::function<bool()> close_;
    std::function<void()> session_end_;
    int frames_ = 0;
};

void run(Renderer renderer, std::function<void(Frame&, int)> step, bool keep_painting = true,
         std::function<bool()> close = {}, std::function<void(GuiContext&)> created = {},
         std::function<void()> session_end = {}) {
    MainWindowOptions options;
    options.title = "Kestrane";
    options.app_name = "Kestrane";
    options.min_inner_width = 760;
    options.min_inner_height = 480;
    options.maximized = true;
    options.decorated = false;
    options.renderer = renderer;
    auto ran = run_main_window(options, [&](CreationContext& creation) {
        if (created) created(creation.gui);
        return std::make_unique<ScriptedApp>(step, keep_painting, close, session_end);
    });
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

// A busy program sees the press only after the pointer has gone on: the window still moves by
// the whole way from the point of the press, and stops where the button is let go.
TEST_P(MainWindow, DragMovesTheWindowByTheWholeWayFromThePress) {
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

TEST_P(MainWindow, SecondWindowLivesWhileAskedForAndDrawsItsOwnFrames) {
    int drawn = 0;
    std::string listed_while_shown;
    std::string listed_after;
    run(GetParam(), [&](Frame& frame, int n) {
        // From the second frame on: none opens before the main window has shown a frame.
        if (n >= 2 && n <= 7) {
            SecondWindowOptions options;
            options.title = "Kestrane Widget";
            options.inner_size = {320, 240};
            const SecondWindowState state =
                frame.show_second_window(options, [&](GuiContext&, Frame&) {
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

TEST_P(MainWindow, SlotWrittenByAWorkerIsSeenByTheNextFrameAtOnce) {
    using Clock = std::chrono::steady_clock;
    std::atomic<Clock::rep> last_frame_start{0};
    std::atomic<bool> written{false};
    Clock::time_point written_at;
    std::optional<Clock::duration> delay;
    std::thread worker;
    run(
        GetParam(),
        [&](Frame& frame, int n) {
            last_frame_start.store(Clock::now().time_since_epoch().count());
            if (n == 1) {
                worker = std::thread([&] {
                    // The slot is written once the runner has sat in its idle wait for a while,
                    // where only the wake-up (or the wait's end, a second later) brings a frame.
                    const auto idle = std::chrono::milliseconds(300);
                    const Clock::time_point give_up = Clock::now() + std::chrono::seconds(20);
                    while (Clock::now() -
                                   Clock::time_point(Clock::duration(last_frame_start.load())) <
                               idle &&
                           Clock::now() < give_up) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    }
                    written_at = Clock::now();
                    written.store(true);
                    wake_up_main_window();
                });
            }
            if (!delay && written.load()) {
                delay = Clock::now() - written_at;
                frame.close_window();
            }
        },
        false);
    if (worker.joinable()) worker.join();
    ASSERT_TRUE(delay);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(*delay).count();
    std::printf("slot seen %lld ms after the wake-up\n", static_cast<long long>(ms));
    // Without the wake-up the idle wait would end some 700 ms later; the margin is for a
    // software renderer on a busy machine.
    EXPECT_LT(ms, 250);
}

TEST_P(MainWindow, FailureInsideAFrameLeavesTheRunnerAndTheNextRunStartsAfresh) {
    MainWindowOptions options;
    options.title = "Kestrane";
    options.renderer = GetParam();
    const auto throwing = [&](CreationContext&) {
        return std::make_unique<ScriptedApp>(
            [](Frame&, int n) {
                ImGui::Begin("half drawn");
                if (n == 3) throw std::runtime_error("frame failed");
                ImGui::End();
            },
            true, nullptr);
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

// The main window's minimum size as the window system holds it, in pixels; none when it
// holds none.
std::optional<std::array<int, 2>> minimum_size_hint() {
    const std::string hints = command_output("xprop -name Kestrane WM_NORMAL_HINTS");
    const std::string label = " minimum size: ";
    const auto at = hints.find(label);
    if (at == std::string::npos) return std::nullopt;
    std::array<int, 2> size{0, 0};
    if (std::sscanf(hints.c_str() + at + label.size(), "%d by %d", &size[0], &size[1]) != 2) {
        return std::nullopt;
    }
    return size;
}

// Runs the main window with 760 x 480 points as its minimum, the zoom set as the program sets
// it when it is created; step also gets the window's toolkit context.
void run_zoomed(Renderer renderer, float zoom, std::function<void(GuiContext&, Frame&, int)> step) {
    GuiContext* gui = nullptr;
    run(
        renderer, [&](Frame& frame, int n) { step(*gui, frame, n); }, true, {},
        [&](GuiContext& created) {
            gui = &created;
            created.set_zoom(zoom);
        });
}

TEST_P(MainWindow, MinimumSizeIsInPointsAtEveryZoom) {
    for (const float zoom : {0.85f, 1.0f, 1.25f}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        std::optional<std::array<int, 2>> hint;
        run_zoomed(GetParam(), zoom, [&](GuiContext&, Frame& frame, int n) {
            if (n == 3) {
                hint = minimum_size_hint();
                frame.close_window();
            }
        });
        ASSERT_TRUE(hint);
        EXPECT_EQ((*hint)[0], std::lround(760 * zoom));
        EXPECT_EQ((*hint)[1], std::lround(480 * zoom));
    }
}

// A window the user made as small as it may be at one zoom is too small at a larger one.
TEST_P(MainWindow, ZoomChangeGrowsAWindowSmallerThanItsNewMinimum) {
    ImVec2 before, after;
    std::optional<std::array<int, 2>> hint;
    run_zoomed(GetParam(), 1.0f, [&](GuiContext& gui, Frame& frame, int n) {
        if (n == 3) xdotool("search --name '^Kestrane$' windowsize --sync %@ 760 480");
        if (n == 6) {
            before = ImGui::GetIO().DisplaySize;
            gui.set_zoom(1.25f);
        }
        if (n == 10) {
            after = ImGui::GetIO().DisplaySize;
            hint = minimum_size_hint();
            frame.close_window();
        }
    });
    EXPECT_EQ(before.x, 760.0f);
    EXPECT_EQ(before.y, 480.0f);
    EXPECT_EQ(after.x, 760.0f);
    EXPECT_EQ(after.y, 480.0f);
    EXPECT_EQ(hint, (std::array<int, 2>{950, 600}));
}

// A white bar at 40,40 - 200,100: drawn with the font atlas's white pixel, as every shape and
// glyph is, so it is there only when the renderer's texture works.
void draw_bar() {
    ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(40, 40), ImVec2(200, 100),
                                                  IM_COL32(255, 255, 255, 255));
}

const WindowRect kBar{40, 40, 160, 60};

bool all_of_colour(const Picture& picture, std::uint8_t value) {
    if (picture.rgba.empty()) return false;
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        if (picture.rgba[i] != value || picture.rgba[i + 1] != value ||
            picture.rgba[i + 2] != value) {
            return false;
        }
    }
    return true;
}

TEST_P(MainWindow, PictureCheckReadsTheDrawnFrameRegionByRegion) {
    std::vector<Picture> seen;
    run(GetParam(), [&](Frame& frame, int n) {
        draw_bar();
        if (n == 2) {
            frame.check_picture({kBar, {300, 300, 50, 20}, {-10, -10, 5, 5}},
                                [&](const std::vector<Picture>& pictures) {
                                    seen = pictures;
                                    return PictureVerdict::Show;
                                });
        }
        if (n == 4) frame.close_window();
    });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].width, 160);
    EXPECT_EQ(seen[0].height, 60);
    EXPECT_TRUE(all_of_colour(seen[0], 255));
    EXPECT_EQ(seen[1].width, 50);
    EXPECT_EQ(seen[1].height, 20);
    EXPECT_TRUE(all_of_colour(seen[1], 0));        // the clear colour
    EXPECT_EQ(seen[2].width * seen[2].height, 0);  // outside the window
}

TEST_P(MainWindow, FailedPictureCheckEndsTheRunnerWithItsReasonAndWithoutOnClose) {
    int frames = 0;
    bool closed = false;
    class CheckedApp final : public GuiApp {
    public:
        CheckedApp(int& frames, bool& closed) : frames_(frames), closed_(closed) {}
        void update(Frame& frame) override {
            ++frames_;
            frame.check_picture({kBar},
                                [](const std::vector<Picture>& pictures)
                                    -> std::expected<PictureVerdict, std::string> {
                                    if (pictures.size() == 1 && all_of_colour(pictures[0], 0)) {
                                        return std::unexpected("kare boş");
                                    }
                                    return PictureVerdict::Show;
                                });
            frame.request_repaint();
        }
        std::array<float, 4> clear_color() const override { return {0, 0, 0, 1}; }
        bool on_close() override { return closed_ = true; }

    private:
        int& frames_;
        bool& closed_;
    };
    MainWindowOptions options;
    options.title = "Kestrane";
    options.renderer = GetParam();
    const auto ran = run_main_window(
        options, [&](CreationContext&) { return std::make_unique<CheckedApp>(frames, closed); });
    ASSERT_FALSE(ran);
    EXPECT_EQ(ran.error(), "kare boş");
    EXPECT_EQ(frames, 1);
    EXPECT_FALSE(closed);
}

// The window's new size reaches the X server at once; the program hears of it only with the
// next events, as when a window manager resizes a window that has just appeared.
void resize_window(int width, int height) {
    xdotool("search --name '^Kestrane$' windowsize --sync %1 " + std::to_string(width) + " " +
            std::to_string(height));
}

// A resize after the frame was laid out and before it is read back: the frame is drawn into a
// buffer of the new size with the old size's coordinates. The check is made on a frame drawn at
// one size throughout, and there finds the bar.
TEST_P(MainWindow, ResizeBetweenDrawingAndReadingBackLeavesTheCheckToASettledFrame) {
    std::vector<bool> bar_seen;
    run(GetParam(), [&](Frame& frame, int n) {
        draw_bar();
        if (n < 3 || !bar_seen.empty()) return;
        frame.check_picture({kBar}, [&](const std::vector<Picture>& pictures) {
            bar_seen.push_back(pictures.size() == 1 && all_of_colour(pictures[0], 255));
            return PictureVerdict::Show;
        });
        if (n == 3) resize_window(900, 600);
        if (n > 12) frame.close_window();
    });
    EXPECT_EQ(bar_seen, std::vector<bool>{true});
}

// A bar 160 x 60 points whose bottom-right corner is 40 points from the window's: where it is
// depends on the size the frame was laid out at.
WindowRect draw_corner_bar() {
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    const WindowRect bar{size.x - 200, size.y - 100, 160, 60};
    ImGui::GetForegroundDrawList()->AddRectFilled(
        ImVec2(bar.left, bar.top), ImVec2(bar.left + bar.width, bar.top + bar.height),
        IM_COL32(255, 255, 255, 255));
    return bar;
}

// The frame after a resize is skipped by a renderer whose swap chain must be made anew, and the
// window is resized again meanwhile: the regions of the skipped frame would miss the bar in the
// next one. Its check is not made there; a check asked again is made where the bar is.
TEST_P(MainWindow, CheckOfASkippedFrameIsNotMadeOnALaterOne) {
    std::vector<bool> bar_seen;
    run(GetParam(), [&](Frame& frame, int n) {
        const WindowRect bar = draw_corner_bar();
        const auto ask = [&] {
            frame.check_picture({bar}, [&](const std::vector<Picture>& pictures) {
                bar_seen.push_back(pictures.size() == 1 && all_of_colour(pictures[0], 255));
                return PictureVerdict::Show;
            });
        };
        if (n == 3) resize_window(900, 600);
        if (n == 4) {
            ask();
            resize_window(1000, 700);
        }
        if (n >= 8 && bar_seen.empty()) ask();
        if (n == 20) frame.close_window();
    });
    ASSERT_FALSE(bar_seen.empty());
    EXPECT_EQ(bar_seen.back(), true);
    EXPECT_EQ(std::count(bar_seen.begin(), bar_seen.end(), false), 0);
}

// Whether the window shows anything but black, as the X server has it.
bool window_lit() {
    const std::string brightest = command_output(
        "import -window \"$(xdotool search --name '^Kestrane$' | head -n 1)\" -format '%[max]' "
        "info:");
    return !brightest.empty() && std::stoi(brightest) > 0;
}

// The first two frames are held back by their check, the third is shown: nothing they drew
// reaches the window before it, and the frames go on after each held one.
TEST_P(MainWindow, FrameHeldBackByItsCheckIsNotShownAndTheFramesGoOn) {
    int judged = 0;
    std::vector<bool> lit;
    run(GetParam(), [&](Frame& frame, int n) {
        draw_bar();
        if (n == 2 || n == 3 || n == 6) lit.push_back(window_lit());
        if (judged < 3) {
            frame.check_picture({kBar}, [&](const std::vector<Picture>&) {
                return ++judged < 3 ? PictureVerdict::HoldBack : PictureVerdict::Show;
            });
        }
        if (n == 8) frame.close_window();
    });
    EXPECT_EQ(judged, 3);
    EXPECT_EQ(lit, (std::vector<bool>{false, false, true}));
}

// A renderer that draws nothing is given up after the frames its check needs, not after
// seconds: the frame after each one the check held back, and after the one it showed, comes
// without waiting for input or for the idle wait's end, although the app asks for no frame.
TEST_P(MainWindow, FramesAfterCheckedOnesComeWithoutWaiting) {
    int judged = 0;
    int waits_at_start = 0;
    std::vector<int> waits;  // the runner's waits for events before each frame
    run(
        GetParam(),
        [&](Frame& frame, int n) {
            draw_bar();
            if (n == 1) waits_at_start = test::event_waits();
            waits.push_back(test::event_waits() - waits_at_start);
            if (judged == 3) {
                frame.close_window();
                return;
            }
            frame.check_picture({kBar}, [&](const std::vector<Picture>&) {
                return ++judged < 3 ? PictureVerdict::HoldBack : PictureVerdict::Show;
            });
        },
        false);
    EXPECT_EQ(judged, 3);
    EXPECT_EQ(waits, (std::vector<int>{0, 0, 0, 0}));
}

// A run after a failed one, in one video session, starts on the video driver and the display
// connection of the first: the display out of reach of a new connection, as a loaded system may
// leave it for a moment, the second run still draws, where it would otherwise land on SDL's
// offscreen driver and fail with "no display".
TEST_P(MainWindow, RunAfterAFailedOneKeepsItsVideoDriver) {
    const VideoSession video;
    std::vector<std::string> drivers;
    int drawn = 0;
    class DriverApp final : public GuiApp {
    public:
        DriverApp(std::vector<std::string>& drivers, int& drawn, bool blank)
            : drivers_(drivers), drawn_(drawn), blank_(blank) {
            drivers_.emplace_back(SDL_GetCurrentVideoDriver());
        }
        void update(Frame& frame) override {
            draw_bar();
            if (blank_) {
                frame.check_picture({kBar}, [](const std::vector<Picture>&) {
                    return std::expected<PictureVerdict, std::string>(std::unexpect, "kare boş");
                });
            } else if (++drawn_ == 3) {
                frame.close_window();
            }
            frame.request_repaint();
        }
        std::array<float, 4> clear_color() const override { return {0, 0, 0, 1}; }

    private:
        std::vector<std::string>& drivers_;
        int& drawn_;
        bool blank_;
    };
    MainWindowOptions options;
    options.title = "Kestrane";
    options.renderer = GetParam();
    const auto failed = run_main_window(options, [&](CreationContext&) {
        return std::make_unique<DriverApp>(drivers, drawn, true);
    });
    ASSERT_FALSE(failed);
#ifndef _WIN32
    const std::string display = std::getenv("DISPLAY");
    unsetenv("DISPLAY");
#endif
    const auto ran = run_main_window(options, [&](CreationContext&) {
        return std::make_unique<DriverApp>(drivers, drawn, false);
    });
#ifndef _WIN32
    setenv("DISPLAY", display.c_str(), 1);
#endif
    EXPECT_TRUE(ran) << ran.error();
    EXPECT_EQ(drawn, 3);
    ASSERT_EQ(drivers.size(), 2u);
    EXPECT_EQ(drivers[1], drivers[0]);
}

#ifndef _WIN32  // Windows has no display to name, and resizes come from X here

// A display that DISPLAY names and that refuses its first connections, as one under load may:
// the video session asks SDL for that display's driver until it takes one, where SDL left to
// itself would fall back to its offscreen driver, and both runs draw there. One that never takes
// it is waited for once: both runs fail at once with the reason, which names the display.
TEST_P(MainWindow, NamedDisplayThatRefusesConnectionsIsWaitedForAndNamed) {
    const std::string display = std::getenv("DISPLAY");
    const std::string unreached = "Ekrana bağlanılamadı: DISPLAY=" + display +
                                  ", 5 saniye içinde bağlantıyı kabul etmedi (x11 not available)";
    const struct {
        const char* what;
        int refused;          // the connections refused first
        std::string outcome;  // of each of two runs: the video driver it drew on, or its failure
    } cases[] = {
        {"the first three refused", 3, "x11"},
        {"every one refused", std::numeric_limits<int>::max(), unreached},
    };
    MainWindowOptions options;
    options.title = "Kestrane";
    options.renderer = GetParam();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> outcomes;
        int connections_of_runs = 0;
        {
            test::refuse_calls_from("XOpenDisplay", 1, c.refused);
            const VideoSession video;
            const int connections_of_session = test::calls_seen();
            for (int run = 0; run < 2; ++run) {
                std::string driver;
                const auto ran = run_main_window(options, [&](CreationContext&) {
                    driver = SDL_GetCurrentVideoDriver();
                    return std::make_unique<ScriptedApp>(
                        [](Frame& frame, int n) {
                            if (n == 3) frame.close_window();
                        },
                        true, nullptr);
                });
                outcomes.push_back(ran ? driver : ran.error());
            }
            connections_of_runs = test::calls_seen() - connections_of_session;
        }
        test::allow_all_calls();
        EXPECT_EQ(outcomes, std::vector<std::string>(2, c.outcome));
        EXPECT_EQ(connections_of_runs, 0);
    }
}

// The main window's inner size as the X server has it.
std::array<int, 2> x_window_size() {
    const std::string geometry =
        command_output("xdotool search --name '^Kestrane$' getwindowgeometry %1");
    std::array<int, 2> size{0, 0};
    const auto at = geometry.find("Geometry: ");
    if (at != std::string::npos) {
        std::sscanf(geometry.c_str() + at, "Geometry: %dx%d", &size[0], &size[1]);
    }
    return size;
}

// A size given from outside the moment the window maps, as a tiling window manager gives one,
// reaches the X server before SDL has heard of it: the program's minimum, applied meanwhile,
// keeps it when it is at or above the minimum and grows it only to the minimum otherwise, also
// when the application's zoom raises the minimum on the first frame. A resize after the first
// frames is kept as well; with none, the window keeps its maximized size, the whole display.
// Not under Wine, which takes back every size given to the window from outside, later ones too,
// before this program's frames see it.
TEST_P(MainWindow, SizeGivenFromOutsideAsTheWindowMapsIsKept) {
    using Size = std::array<int, 2>;
    const struct {
        std::optional<Size> given;  // right after the map
        float zoom;                 // the application's, set when it is created
        Size kept;
    } cases[] = {
        {Size{1000, 700}, 1.0f, {1000, 700}}, {Size{760, 480}, 1.0f, {760, 480}},
        {Size{700, 400}, 1.0f, {760, 480}},   {Size{1100, 300}, 1.0f, {1100, 480}},
        {Size{800, 500}, 1.25f, {950, 600}},  {std::nullopt, 1.0f, {1280, 800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given ? std::to_string((*c.given)[0]) + "x" + std::to_string((*c.given)[1])
                             : std::string("none"));
        if (c.given) {
            test::after_next_window([&] { resize_window((*c.given)[0], (*c.given)[1]); });
        }
        Size after_map{}, drawn{}, after_later_resize{};
        run_zoomed(GetParam(), c.zoom, [&](GuiContext&, Frame& frame, int n) {
            if (n == 6) {
                after_map = x_window_size();
                const ImVec2 points = ImGui::GetIO().DisplaySize;
                drawn = {static_cast<int>(std::lround(points.x * c.zoom)),
                         static_cast<int>(std::lround(points.y * c.zoom))};
                resize_window(1200, 750);
            }
            if (n == 12) {
                after_later_resize = x_window_size();
                frame.close_window();
            }
        });
        test::after_next_window(nullptr);
        EXPECT_EQ(after_map, c.kept);
        EXPECT_EQ(drawn, c.kept);
        EXPECT_EQ(after_later_resize, (Size{1200, 750}));
    }
}

#endif

// Each window draws with its own context and objects: the main window's frames show what they
// drew while the second window is drawn in between, and after it has gone.
TEST_P(MainWindow, MainWindowDrawsWhileAndAfterTheSecondWindowIsShown) {
    std::vector<std::string> blank_in;
    const auto expect_bar = [&](Frame& frame, const char* when) {
        frame.check_picture({kBar}, [&, when](const std::vector<Picture>& pictures) {
            if (pictures.size() != 1 || !all_of_colour(pictures[0], 255)) blank_in.push_back(when);
            return PictureVerdict::Show;
        });
    };
    run(GetParam(), [&](Frame& frame, int n) {
        draw_bar();
        // Asked for from the first frame, it opens in the second.
        if (n <= 5) {
            SecondWindowOptions options;
            options.title = "Kestrane Widget";
            frame.show_second_window(options, [](GuiContext&, Frame&) {
                ImGui::Begin("mini");
                ImGui::TextUnformatted("7");
                ImGui::End();
            });
        }
        if (n == 2) expect_bar(frame, "the frame that opened the second window");
        if (n == 4) expect_bar(frame, "a frame with the second window open");
        if (n == 8) expect_bar(frame, "a frame after the second window closed");
        if (n == 9) frame.close_window();
    });
    EXPECT_EQ(blank_in, std::vector<std::string>{});
}

#ifndef _WIN32  // the close requests below come as X messages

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
TEST_P(MainWindow, InputTypedJustBeforeACloseOrTheSessionsEndReachesTheWindowFirst) {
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
TEST_P(MainWindow, InputWaitingForTheSecondWindowComesBeforeALaterActInEitherWindow) {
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
TEST_P(MainWindow, RefusedCloseKeepsTheWindowOpenUntilTheNextRequest) {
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

#endif

// A second window asked for from the first frame on opens only once the main window has shown a
// frame: while the main window's frames are held back by their check, or when the check ends the
// runner, none is made, so no second window stands beside a main window that may yet be given up.
TEST_P(MainWindow, SecondWindowWaitsUntilTheMainWindowHasShownAFrame) {
    using Verdict = std::expected<PictureVerdict, std::string>;
    const struct {
        const char* what;
        std::vector<Verdict> verdicts;  // of the main window's first frames, one each
        int first_drawn;                // the frame the second window first drew in; 0: none
    } cases[] = {
        {"shown at once", {PictureVerdict::Show}, 2},
        {"held back twice",
         {PictureVerdict::HoldBack, PictureVerdict::HoldBack, PictureVerdict::Show},
         4},
        {"judged blank", {std::unexpected("kare boş")}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> drawn_in;
        std::string mapped_while_checked;
        const auto step = [&](Frame& frame, int n) {
            draw_bar();
            SecondWindowOptions options;
            options.title = "Kestrane Widget";
            frame.show_second_window(options,
                                     [&, n](GuiContext&, Frame&) { drawn_in.push_back(n); });
            if (n <= static_cast<int>(c.verdicts.size())) {
                frame.check_picture({kBar}, [&, n](const std::vector<Picture>&) {
                    mapped_while_checked +=
                        command_output("xdotool search --onlyvisible --name '^Kestrane Widget$'");
                    return c.verdicts[static_cast<std::size_t>(n) - 1];
                });
            }
            if (n == 6) frame.close_window();
        };
        MainWindowOptions options;
        options.title = "Kestrane";
        options.renderer = GetParam();
        const auto ran = run_main_window(options, [&](CreationContext&) {
            return std::make_unique<ScriptedApp>(step, true, nullptr);
        });
        EXPECT_EQ(ran.has_value(), c.first_drawn != 0);
        EXPECT_EQ(mapped_while_checked, "");
        EXPECT_EQ(drawn_in.empty() ? 0 : drawn_in.front(), c.first_drawn);
    }
}

// The calls where the system can refuse a second window with the renderer.
std::vector<const char*> second_window_calls(Renderer renderer) {
    if (renderer == Renderer::OpenGL) return {"SDL_CreateWindow", "SDL_GL_CreateContext"};
#ifdef _WIN32
    return {"SDL_CreateWindow", "D3D12CreateDevice"};
#else
    return {"SDL_CreateWindow", "SDL_Vulkan_CreateSurface"};
#endif
}

// A second window the system refuses where it is made: the frame learns why and goes on drawing
// in the main window's context, frame after frame, and once the system allows it again the next
// request opens the window.
TEST_P(MainWindow, RefusedSecondWindowLeavesTheMainWindowDrawingAndIsTriedAgain) {
    for (const char* call : second_window_calls(GetParam())) {
        SCOPED_TRACE(call);
        ImGuiContext* main_context = nullptr;
        std::vector<int> refused_in;
        std::vector<int> wrong_context_in;
        int drawn = 0;
        run(GetParam(), [&](Frame& frame, int n) {
            if (n == 1) main_context = ImGui::GetCurrentContext();
            if (n == 3) test::refuse_calls_from(call, 1);
            if (n == 6) test::allow_all_calls();
            if (n >= 3 && n <= 8) {
                SecondWindowOptions options;
                options.title = "Kestrane Widget";
                const SecondWindowState state =
                    frame.show_second_window(options, [&](GuiContext&, Frame&) { ++drawn; });
                if (!state.failure.empty()) refused_in.push_back(n);
                if (ImGui::GetCurrentContext() != main_context) {
                    wrong_context_in.push_back(n);
                    ImGui::SetCurrentContext(main_context);
                }
            }
            ImGui::Begin("main");
            ImGui::Button("7", ImVec2(0, ImGui::GetFrameHeight()));
            ImGui::End();
            if (n == 10) frame.close_window();
        });
        test::allow_all_calls();
        EXPECT_EQ(refused_in, (std::vector<int>{3, 4, 5}));
        EXPECT_EQ(wrong_context_in, std::vector<int>{});
        EXPECT_EQ(drawn, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, MainWindow,
                         ::testing::Values(Renderer::Direct3D12, Renderer::OpenGL),
                         [](const auto& info) {
                             return info.param == Renderer::OpenGL ? "OpenGL" : "Gpu";
                         });

}  // namespace
}  // namespace kx::platform
