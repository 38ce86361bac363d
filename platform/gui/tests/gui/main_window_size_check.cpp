// The main window's size: its minimum in points at every zoom, as the X server holds it, and a
// size given to it from outside.
#include <gtest/gtest.h>
#include <imgui.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "kx/platform/main_window.hpp"
#include "refused_system_calls.hpp"
#include "scripted_main_window.hpp"

namespace kx::platform {
namespace {

using namespace kx::platform::testing;

class MainWindowSize : public ::testing::TestWithParam<Renderer> {};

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

TEST_P(MainWindowSize, MinimumSizeIsInPointsAtEveryZoom) {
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
TEST_P(MainWindowSize, ZoomChangeGrowsAWindowSmallerThanItsNewMinimum) {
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

#ifndef _WIN32  // sizes given from outside come as X requests here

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
TEST_P(MainWindowSize, SizeGivenFromOutsideAsTheWindowMapsIsKept) {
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

INSTANTIATE_TEST_SUITE_P(Renderers, MainWindowSize, every_renderer(), renderer_name);

}  // namespace
}  // namespace kx::platform
