// What the shell's tests share: a temporary data folder, a frame with synthetic keys and a
// toolkit context without a renderer that runs whole frames of update_frame.
#pragma once

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <initializer_list>
#include <vector>

#include "kx/platform/gui_context.hpp"
#include "kx/platform/main_window.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/frame_update.hpp"
#include "temp_folder.hpp"

namespace kx::testing {

namespace fs = std::filesystem;

// The shell tests' names for the data module's whole-file helpers.
inline constexpr auto& read_file = read_bytes;
inline constexpr auto& write_file = write_bytes;

// One frame's input, the keys pressed and the modifiers held, and what the frame asked of its
// window.
class FakeFrame final : public platform::Frame {
public:
    FakeFrame(std::initializer_list<platform::Key> keys, platform::Modifiers held) : held_(held) {
        for (const platform::Key key : keys) presses_.push_back({key, held, false});
    }
    std::span<const platform::KeyPress> key_presses() const override { return presses_; }
    platform::Modifiers modifiers() const override { return held_; }
    void close_window() override { ++closes; }
    void request_repaint() override { ++repaints; }
    void minimize_window() override {}
    void set_maximized(bool) override {}
    bool is_maximized() const override { return true; }
    void start_drag() override {}
    void begin_resize(platform::ResizeEdge) override {}
    std::optional<std::array<float, 2>> outer_position() const override { return {}; }
    platform::SecondWindowState show_second_window(const platform::SecondWindowOptions&,
                                                   const platform::SecondWindowContents&) override {
        platform::SecondWindowState state;
        state.failure = second_window_failure;
        return state;
    }
    // Kept for the test to answer with pictures of its own.
    void check_picture(std::vector<platform::WindowRect> regions,
                       platform::PictureCheck check) override {
        picture_checks.push_back({std::move(regions), std::move(check)});
    }
    struct PictureCheckRequest {
        std::vector<platform::WindowRect> regions;
        platform::PictureCheck check;
    };
    int closes = 0;
    int repaints = 0;
    // Set: the second window is refused with it, as where it cannot be created.
    std::string second_window_failure;
    std::vector<PictureCheckRequest> picture_checks;

private:
    std::vector<platform::KeyPress> presses_;
    platform::Modifiers held_;
};

inline constexpr platform::Modifiers kNoModifiers{};
inline constexpr platform::Modifiers kCtrl{true, false, false};
inline constexpr platform::Modifiers kCtrlShift{true, true, false};

// An AppState that saves into its own temporary folder, and whole frames of it.
class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        app.data_path = folder.path() / "veri.json";
        gui.rebuild_fonts();
    }

    void frame(std::initializer_list<platform::Key> keys = {},
               platform::Modifiers held = kNoModifiers) {
        ImGui::GetIO().DisplaySize = ImVec2(1280, 800);
        ImGui::GetIO().DeltaTime = 1.0f / 60;
        ImGui::NewFrame();
        FakeFrame input(keys, held);
        update_frame(app, gui, input);
        ImGui::Render();
        asked_for_next_frame = input.repaints > 0;
    }

    bool data_file_written() const { return fs::exists(app.data_path); }

    TempFolder folder;
    platform::GuiContext gui;
    AppState app;
    bool asked_for_next_frame = false;  // the last frame asked the runner for the next at once
};

}  // namespace kx::testing
