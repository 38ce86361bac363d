// The application constructor the runner calls once per start, and the objects it returns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kx/platform/main_window.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/startup.hpp"

namespace kx {

using platform::Renderer;

// The main window's options for a renderer: "Kestrane", at least 760 x 480 points, maximized,
// without the system frame.
platform::MainWindowOptions main_window_options(Renderer renderer);

// The self-test report line: the renderer's label alone, or on the GPU path
// "{label} | bagdastirici: {name} | tur: {type} | arka uc: {backend}" when the adapter is known.
std::string build_self_test_report(Renderer renderer,
                                   const std::optional<platform::AdapterInfo>& adapter);

// The whole AppState of a start: the data file's state (the defaults when it is missing or does
// not load), theme and zoom applied with the fonts loaded, and the initial values of every other
// field. Never fails for a bad data file.
AppState build_app_state(platform::GuiContext& gui, const std::filesystem::path& data_path);

// The constructor handed to the runner: sets progress->app_created first, then builds the
// AppState from the data file at data_file_path(). Returns the application the runner drives:
// the plain one, or with a report path the self test that writes its report on the fifth frame
// and closes. The update check starts once the first frame has been shown (when the stored
// switch allows it), so an attempt whose frame came out blank has made no request.
std::unique_ptr<platform::GuiApp> create_app(
    platform::CreationContext& context, const std::optional<std::filesystem::path>& report_path,
    Renderer renderer, const std::shared_ptr<AttemptProgress>& progress);

// The program's window without the self test. Its first frame is read back before it is shown
// (Frame::check_picture): a frame without the first screen's text ends the attempt with the
// reason and marks progress->frame_blank, so the next renderer is tried, and nothing of it was
// shown or saved. Otherwise, and when the renderer cannot read back, first_frame_shown runs once,
// and from the next frame on the widget left open may show in its own window
// (AppState::first_frame_passed).
class ShellApp final : public platform::GuiApp {
public:
    ShellApp(AppState app, platform::GuiContext& gui, std::shared_ptr<AttemptProgress> progress,
             std::function<void(AppState&)> first_frame_shown);
    void update(platform::Frame& frame) override;
    std::array<float, 4> clear_color() const override;
    // Saves once what changed since the last load or save; a failure goes to standard error
    // as "Kaydedilemedi: {}" and the window closes all the same.
    void on_close() override;

    // Has this frame's picture checked for the first screen's text; shown runs when it is there.
    void check_frame(platform::Frame& frame, std::function<void()> shown);

private:
    AppState app_;
    platform::GuiContext& gui_;
    std::shared_ptr<AttemptProgress> progress_;
    std::function<void(AppState&)> first_frame_shown_;
    bool first_frame_checked_ = false;
};

// The self test around the program's window: runs its frames, counts them, and during the fifth
// has the frame's picture checked; when the first screen's text is there it writes
// "TAMAM\n{report}\n" to report_path (a write error is ignored). Closes after the fifth frame
// either way, and asks for a repaint every frame so the frames follow without input.
class SelfTestApp final : public platform::GuiApp {
public:
    SelfTestApp(ShellApp shell, std::filesystem::path report_path, std::string report);
    void update(platform::Frame& frame) override;
    std::array<float, 4> clear_color() const override;
    void on_close() override;

private:
    ShellApp shell_;
    std::filesystem::path report_path_;
    std::string report_;
    std::uint32_t frames_ = 0;
};

}  // namespace kx
