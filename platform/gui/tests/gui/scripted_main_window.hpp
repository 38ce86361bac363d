// What the main window's tests share: an app scripted frame by frame and its run in a main
// window, the X tools that act on the window from outside as a user or a window manager would,
// and a bar where the picture checks look for it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "kx/platform/main_window.hpp"

namespace kx::platform::testing {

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

// A ScriptedApp in a maximized, undecorated main window of 760 x 480 points at the least;
// created is given the window's toolkit context before the first frame.
void run(Renderer renderer, std::function<void(Frame&, int)> step, bool keep_painting = true,
         std::function<bool()> close = {}, std::function<void(GuiContext&)> created = {},
         std::function<void()> session_end = {});

void xdotool(const std::string& arguments);

// What the shell command writes on its standard output.
std::string command_output(const std::string& command);

// The window's new size reaches the X server at once; the program hears of it only with the
// next events, as when a window manager resizes a window that has just appeared.
void resize_window(int width, int height);

// A white bar at 40,40 - 200,100: drawn with the font atlas's white pixel, as every shape and
// glyph is, so it is there only when the renderer's texture works.
void draw_bar();

inline const WindowRect kBar{40, 40, 160, 60};

bool all_of_colour(const Picture& picture, std::uint8_t value);

// Every test of a suite runs on both renderers, its cases named after them.
inline auto every_renderer() {
    return ::testing::Values(Renderer::Direct3D12, Renderer::OpenGL);
}
std::string renderer_name(const ::testing::TestParamInfo<Renderer>& info);

}  // namespace kx::platform::testing
