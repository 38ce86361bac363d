/*
 * Helpers shared by the main-window tests. run() opens a maximized, undecorated "Kestrane" window
 * with a minimum of 760 x 480 and a ScriptedApp, and fails the test when the run reports an error.
 * The X helpers find that window by its exact title through xdotool, and the picture helpers draw
 * a white bar and check it.
 */
#include "scripted_main_window.hpp"

#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kx::platform::testing {

void run(Renderer renderer, std::function<void(Frame&, int)> step, bool keep_painting,
         std::function<bool()> close, std::function<void(GuiContext&)> created,
         std::function<void()> session_end) {
    MainWindowOptions options;
    options.title = "Kestrane";
    options.app_name = "Kestrane";
    options.min_inner_width = 760;
    options.min_inner_height = 480;
    options.maximized = true;
    options.decorated = false;
    options.renderer = renderer;
    // created gets the toolkit context before the app is made, so a zoom it sets is already in
    // place when the app starts.
    auto ran = run_main_window(options, [&](CreationContext& creation) {
        if (created) created(creation.gui);
        return std::make_unique<ScriptedApp>(step, keep_painting, close, session_end);
    });
    ASSERT_TRUE(ran) << ran.error();
}

void xdotool(const std::string& arguments) {
    // A nonzero exit fails the test; ASSERT returns only from this helper, so the caller goes on.
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

// Read through a pipe: the tests run side by side, where one file for every run's output
// would be written by one and read by another.
std::string command_output(const std::string& command) {
    std::string output;
    // stderr is discarded, so only standard output is returned; a failed popen gives an empty
    // string.
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return output;
    char buffer[256];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, read);
    }
    pclose(pipe);
    return output;
}

void resize_window(int width, int height) {
    xdotool("search --name '^Kestrane$' windowsize --sync %1 " + std::to_string(width) + " " +
            std::to_string(height));
}

void draw_bar() {
    ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(40, 40), ImVec2(200, 100),
                                                  IM_COL32(255, 255, 255, 255));
}

bool all_of_colour(const Picture& picture, std::uint8_t value) {
    if (picture.rgba.empty()) return false;
    // Checks the red, green and blue of every pixel and ignores alpha; an empty picture is never
    // all of one colour.
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        if (picture.rgba[i] != value || picture.rgba[i + 1] != value ||
            picture.rgba[i + 2] != value) {
            return false;
        }
    }
    return true;
}

std::string renderer_name(const ::testing::TestParamInfo<Renderer>& info) {
    // Any renderer other than OpenGL is named Gpu.
    return info.param == Renderer::OpenGL ? "OpenGL" : "Gpu";
}

}  // namespace kx::platform::testing
