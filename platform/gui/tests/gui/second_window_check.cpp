// The second window beside the main one: when it opens and closes, what it draws with, and what
// the main window does when the system refuses it.
#include <gtest/gtest.h>
#include <imgui.h>

#include <array>
#include <cstddef>
#include <expected>
#include <memory>
#include <string>
#include <vector>

#include "kx/platform/main_window.hpp"
#include "refused_system_calls.hpp"
#include "scripted_main_window.hpp"

namespace kx::platform {
namespace {

using namespace kx::platform::testing;

class SecondWindow : public ::testing::TestWithParam<Renderer> {};

TEST_P(SecondWindow, SecondWindowLivesWhileAskedForAndDrawsItsOwnFrames) {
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

// Each window draws with its own context and objects: the main window's frames show what they
// drew while the second window is drawn in between, and after it has gone.
TEST_P(SecondWindow, MainWindowDrawsWhileAndAfterTheSecondWindowIsShown) {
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

// A second window asked for from the first frame on opens only once the main window has shown a
// frame: while the main window's frames are held back by their check, or when the check ends the
// runner, none is made, so no second window stands beside a main window that may yet be given up.
TEST_P(SecondWindow, SecondWindowWaitsUntilTheMainWindowHasShownAFrame) {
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
TEST_P(SecondWindow, RefusedSecondWindowLeavesTheMainWindowDrawingAndIsTriedAgain) {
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

INSTANTIATE_TEST_SUITE_P(Renderers, SecondWindow, every_renderer(), renderer_name);

}  // namespace
}  // namespace kx::platform
