// Runs of the main window one after another in a process: the video driver and the display
// connection they share, a frame that fails, and a worker's wake-up of an idle runner.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <expected>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "kx/platform/main_window.hpp"
#include "kx/platform/wake_up.hpp"
#include "refused_system_calls.hpp"
#include "scripted_main_window.hpp"

namespace kx::platform {
namespace {

using namespace kx::platform::testing;

class MainWindowRuns : public ::testing::TestWithParam<Renderer> {};

TEST_P(MainWindowRuns, SlotWrittenByAWorkerIsSeenByTheNextFrameAtOnce) {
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

TEST_P(MainWindowRuns, FailureInsideAFrameLeavesTheRunnerAndTheNextRunStartsAfresh) {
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

// A run after a failed one, in one video session, starts on the video driver and the display
// connection of the first: the display out of reach of a new connection, as a loaded system may
// leave it for a moment, the second run still draws, where it would otherwise land on SDL's
// offscreen driver and fail with "no display".
TEST_P(MainWindowRuns, RunAfterAFailedOneKeepsItsVideoDriver) {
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

#ifndef _WIN32  // Windows has no display to name

// A display that DISPLAY names and that refuses its first connections, as one under load may:
// the video session asks SDL for that display's driver until it takes one, where SDL left to
// itself would fall back to its offscreen driver, and both runs draw there. One that never takes
// it is waited for once: both runs fail at once with the reason, which names the display.
TEST_P(MainWindowRuns, NamedDisplayThatRefusesConnectionsIsWaitedForAndNamed) {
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

#endif

INSTANTIATE_TEST_SUITE_P(Renderers, MainWindowRuns, every_renderer(), renderer_name);

}  // namespace
}  // namespace kx::platform
