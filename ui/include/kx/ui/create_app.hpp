// The application constructor the runner calls once per start, and the objects it returns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "kx/platform/main_window.hpp"
#include "kx/ui/app_state.hpp"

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

// The constructor handed to the runner: sets *app_created first, then builds the AppState from
// the data file at data_file_path(). Returns the application the runner drives: the plain one,
// or with a report path the self test that writes its report on the fifth frame and closes.
std::unique_ptr<platform::GuiApp> create_app(
    platform::CreationContext& context, const std::optional<std::filesystem::path>& report_path,
    Renderer renderer, const std::shared_ptr<bool>& app_created);

// The self test around the AppState: runs the normal frame, counts frames, and during the fifth
// writes "TAMAM\n{report}\n" to report_path (a write error is ignored) and closes the window.
// Asks for a repaint every frame so the frames follow without input.
class SelfTestApp final : public platform::GuiApp {
public:
    SelfTestApp(AppState app, platform::GuiContext& gui, std::filesystem::path report_path,
                std::string report);
    void update(platform::Frame& frame) override;
    std::array<float, 4> clear_color() const override;
    void on_close() override;

private:
    AppState app_;
    platform::GuiContext& gui_;
    std::filesystem::path report_path_;
    std::string report_;
    std::uint32_t frames_ = 0;
};

// The program's window without the self test.
class ShellApp final : public platform::GuiApp {
public:
    ShellApp(AppState app, platform::GuiContext& gui);
    void update(platform::Frame& frame) override;
    std::array<float, 4> clear_color() const override;
    // Saves once what changed since the last load or save; a failure goes to standard error
    // as "Kaydedilemedi: {}" and the window closes all the same.
    void on_close() override;

private:
    AppState app_;
    platform::GuiContext& gui_;
};

}  // namespace kx
