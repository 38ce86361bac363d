// The picture check of a drawn frame: what it reads back, what its verdict does to the frame and
// to the runner, and a window resized while a frame is checked.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <expected>
#include <memory>
#include <string>
#include <vector>

#include "counted_waits.hpp"
#include "kx/platform/main_window.hpp"
#include "scripted_main_window.hpp"

namespace kx::platform {
namespace {

using namespace kx::platform::testing;

class PictureCheck : public ::testing::TestWithParam<Renderer> {};

TEST_P(PictureCheck, PictureCheckReadsTheDrawnFrameRegionByRegion) {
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

TEST_P(PictureCheck, FailedPictureCheckEndsTheRunnerWithItsReasonAndWithoutOnClose) {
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

// A resize after the frame was laid out and before it is read back: the frame is drawn into a
// buffer of the new size with the old size's coordinates. The check is made on a frame drawn at
// one size throughout, and there finds the bar.
TEST_P(PictureCheck, ResizeBetweenDrawingAndReadingBackLeavesTheCheckToASettledFrame) {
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
TEST_P(PictureCheck, CheckOfASkippedFrameIsNotMadeOnALaterOne) {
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
TEST_P(PictureCheck, FrameHeldBackByItsCheckIsNotShownAndTheFramesGoOn) {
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
TEST_P(PictureCheck, FramesAfterCheckedOnesComeWithoutWaiting) {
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

INSTANTIATE_TEST_SUITE_P(Renderers, PictureCheck, every_renderer(), renderer_name);

}  // namespace
}  // namespace kx::platform
