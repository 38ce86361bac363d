// A main-window frame whose second window is drawn in process: its own toolkit context with no
// renderer, the size the options ask for, and a frame that records what the widget asked of it.
#pragma once

#include <imgui.h>

#include <array>
#include <optional>
#include <span>

#include "kx/platform/gui_context.hpp"
#include "kx/platform/main_window.hpp"

namespace kx::test {

class SecondWindowFrame final : public platform::Frame {
public:
    std::span<const platform::KeyPress> key_presses() const override { return {}; }
    platform::Modifiers modifiers() const override { return {}; }
    void close_window() override {}
    void request_repaint() override {}
    void minimize_window() override {}
    void set_maximized(bool) override {}
    bool is_maximized() const override { return false; }
    void start_drag() override { ++drags; }
    void begin_resize(platform::ResizeEdge) override { ++resizes; }
    std::optional<std::array<float, 2>> outer_position() const override { return position; }
    platform::SecondWindowState show_second_window(const platform::SecondWindowOptions&,
                                                   const platform::SecondWindowContents&) override {
        return {};
    }

    std::optional<std::array<float, 2>> position;
    int drags = 0;
    int resizes = 0;
};

// The main window's frame: shows the second window by drawing its contents at once.
class WidgetHostFrame final : public platform::Frame {
public:
    explicit WidgetHostFrame(platform::GuiContext& main_gui) : main_gui_(main_gui) {
        second_gui.share_fonts_from(main_gui);
        second_gui.rebuild_fonts();
        main_gui.make_current();
    }

    std::span<const platform::KeyPress> key_presses() const override { return {}; }
    platform::Modifiers modifiers() const override { return {}; }
    void close_window() override {}
    void request_repaint() override {}
    void minimize_window() override { ++minimizes; }
    void set_maximized(bool) override {}
    bool is_maximized() const override { return true; }
    void start_drag() override {}
    void begin_resize(platform::ResizeEdge) override {}
    std::optional<std::array<float, 2>> outer_position() const override { return {}; }

    platform::SecondWindowState show_second_window(
        const platform::SecondWindowOptions& options,
        const platform::SecondWindowContents& contents) override {
        last_options = options;
        ++shown;
        if (second_gui.fonts_outdated()) second_gui.rebuild_fonts();
        second_gui.make_current();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(options.inner_size[0], options.inner_size[1]);
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        contents(second_gui, second_frame);
        ImGui::Render();
        main_gui_.make_current();
        platform::SecondWindowState state;
        state.close_requested = close_next;
        state.inner_size = options.inner_size;
        state.outer_position = second_frame.position;
        return state;
    }

    platform::GuiContext second_gui;
    SecondWindowFrame second_frame;
    std::optional<platform::SecondWindowOptions> last_options;
    bool close_next = false;
    int shown = 0;
    int minimizes = 0;

private:
    platform::GuiContext& main_gui_;
};

}  // namespace kx::test
