// A main-window frame whose second window is drawn in process: its own toolkit context with no
// renderer, the main context's zoom, the size the options ask for (never below their minimum
// size, which the system keeps the window from going under), and a frame that records what
// the widget asked of it. Like the real one, the window is created on the first frame that asks
// for it, placed where asked or else where the system puts new windows, and goes after a frame
// that does not ask; or it cannot be created, or fails once drawn.
#pragma once

#include <imgui.h>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>

#include "kx/platform/gui_context.hpp"
#include "kx/platform/main_window.hpp"

namespace kx::test {

class SecondWindowFrame final : public platform::Frame {
public:
    std::span<const platform::KeyPress> key_presses() const override { return {}; }
    platform::Modifiers modifiers() const override { return {}; }
    void close_window() override {}
    void request_repaint() override { ++repaints; }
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
    int repaints = 0;  // the runner takes them as the main window's
    int drags = 0;
    int resizes = 0;
};

// The main window's frame: shows the second window by drawing its contents at once.
class WidgetHostFrame final : public platform::Frame {
public:
    static constexpr std::array<float, 2> SYSTEM_PLACE{40, 30};

    explicit WidgetHostFrame(platform::GuiContext& main_gui) : main_gui_(main_gui) {
        second_gui.share_fonts_from(main_gui);
        second_gui.rebuild_fonts();
        main_gui.make_current();
    }

    std::span<const platform::KeyPress> key_presses() const override { return {}; }
    platform::Modifiers modifiers() const override { return {}; }
    void close_window() override {}
    void request_repaint() override { ++repaints; }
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
        asked_ = true;
        platform::SecondWindowState state;
        if (!failure.empty() && !draw_before_failing) {
            state.failure = failure;
            return state;
        }
        if (!open) {
            open = true;
            ++created;
            second_frame.position = SYSTEM_PLACE;
        }
        if (options.outer_position) second_frame.position = options.outer_position;
        second_gui.set_zoom(main_gui_.zoom());
        if (second_gui.fonts_outdated()) second_gui.rebuild_fonts();
        second_gui.make_current();
        ImGuiIO& io = ImGui::GetIO();
        const ImVec2 size(std::max(options.inner_size[0], options.min_inner_size[0]),
                          std::max(options.inner_size[1], options.min_inner_size[1]));
        io.DisplaySize = size;
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        contents(second_gui, second_frame);
        ImGui::Render();
        main_gui_.make_current();
        if (!failure.empty()) {
            open = false;
            state.failure = failure;
            return state;
        }
        state.close_requested = close_next;
        state.inner_size = {size.x, size.y};
        state.outer_position = second_frame.position;
        return state;
    }

    // After each frame of the main window: a window the frame did not ask for goes.
    void frame_ended() {
        if (!asked_) open = false;
        asked_ = false;
    }

    platform::GuiContext second_gui;
    SecondWindowFrame second_frame;
    std::optional<platform::SecondWindowOptions> last_options;
    bool close_next = false;
    std::string failure;               // the window cannot be created, or fails once drawn
    bool draw_before_failing = false;  // the failure comes after the contents were drawn
    bool open = false;
    int shown = 0;    // frames that asked for the window
    int created = 0;  // times it was created
    int minimizes = 0;
    int repaints = 0;

    // Whether the frame asked for the next at once, its second window's frame included; then
    // forgets it for the next frame.
    bool take_repaint_request() {
        const bool asked = repaints + second_frame.repaints > 0;
        repaints = second_frame.repaints = 0;
        return asked;
    }

private:
    platform::GuiContext& main_gui_;
    bool asked_ = false;
};

}  // namespace kx::test
