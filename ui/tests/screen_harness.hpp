// Draws the screens in process, without a window: a toolkit context with no renderer, a frame
// that records what was asked of the window, and synthetic mouse and keys.
#pragma once

#include <imgui.h>

#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "kx/platform/gui_context.hpp"
#include "kx/platform/main_window.hpp"
#include "kx/ui/toolkit/ui.hpp"

namespace kx::test {

class RecordingFrame final : public platform::Frame {
public:
    std::span<const platform::KeyPress> key_presses() const override { return keys; }
    platform::Modifiers modifiers() const override { return held; }
    void close_window() override { ++closes; }
    void request_repaint() override { ++repaints; }
    void minimize_window() override { ++minimizes; }
    void set_maximized(bool on) override { maximized_calls.push_back(on); }
    bool is_maximized() const override { return maximized; }
    void start_drag() override { ++drags; }
    void begin_resize(platform::ResizeEdge edge) override { resizes.push_back(edge); }
    std::optional<std::array<float, 2>> outer_position() const override { return {}; }
    platform::SecondWindowState show_second_window(const platform::SecondWindowOptions&,
                                                   const platform::SecondWindowContents&) override {
        return {};
    }

    std::vector<platform::KeyPress> keys;
    platform::Modifiers held;
    bool maximized = false;
    int closes = 0;
    int repaints = 0;
    int minimizes = 0;
    int drags = 0;
    std::vector<bool> maximized_calls;
    std::vector<platform::ResizeEdge> resizes;
};

// The pointer rests on point for one frame (fonts and layout settle), presses in the next and
// releases in the third, which is when the toolkit reports the click. run_frame runs one whole
// frame however the test draws it.
template <class RunFrame>
void click_in_frames(ImVec2 point, RunFrame&& run_frame) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = point;
    run_frame();
    io.MouseDown[0] = true;
    run_frame();
    io.MouseDown[0] = false;
    run_frame();
}

// One toolkit context; each run() is one whole frame of the given size.
class ScreenHarness {
public:
    ScreenHarness() { gui.rebuild_fonts(); }

    // Runs draw(ui) inside a window covering the display, padding 0, as the page is drawn.
    template <class Draw>
    void run(Draw&& draw, ImVec2 display = ImVec2(1280, 800)) {
        begin_frame(display);
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(display);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
        ImGui::Begin("##test-sayfa", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        ImGui::PopStyleVar();
        draw(ui);
        ImGui::End();
        end_frame();
    }

    // Runs draw(ui) with nothing set up around it (it opens its own windows).
    template <class Draw>
    void run_bare(Draw&& draw, ImVec2 display = ImVec2(1280, 800)) {
        begin_frame(display);
        draw(ui);
        end_frame();
    }

    template <class RunFrame>
    void click_in_frames(ImVec2 point, RunFrame&& run_frame) {
        test::click_in_frames(point, run_frame);
    }

    template <class Draw>
    void click(ImVec2 point, Draw&& draw, ImVec2 display = ImVec2(1280, 800)) {
        click_in_frames(point, [&] { run(draw, display); });
    }

    void move_mouse(ImVec2 point) { ImGui::GetIO().MousePos = point; }

    platform::GuiContext gui;
    RecordingFrame frame;
    Ui ui{gui, frame};

private:
    void begin_frame(ImVec2 display) {
        if (gui.fonts_outdated()) gui.rebuild_fonts();
        gui.make_current();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = display;
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
    }
    void end_frame() {
        ImGui::Render();
        frame.keys.clear();
    }
};

}  // namespace kx::test
