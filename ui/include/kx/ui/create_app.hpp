// The application constructor the runner calls once per start, and the objects it returns.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kx/platform/main_window.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/first_screen_check.hpp"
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
// the plain one, or with a report path the self test that writes its report once its fifth
// frame, or the first one after it that is drawn, has been judged, and closes. The update check
// starts once the first frame has been shown (when the stored switch allows it), so an attempt
// whose frames came out blank has made no request. unlocked_notice: see ShellApp.
std::unique_ptr<platform::GuiApp> create_app(
    platform::CreationContext& context, const std::optional<std::filesystem::path>& report_path,
    Renderer renderer, const std::shared_ptr<AttemptProgress>& progress,
    const std::optional<std::string>& unlocked_notice);

// The program's window without the self test. Its first frame is read back before it is shown
// (Frame::check_picture), and every frame after it until one is judged: a frame that shows the
// first screen's text is shown, and first_frame_shown runs once; blank frames are held back,
// and kBlankFramesOfAFailedRenderer in a row end the attempt with the reason and mark
// progress->frame_blank, so the next renderer is tried, and nothing of it was shown or saved.
// Only a frame that shows the brand or the mode title whole is judged: one that shows neither
// (a window held very small) is shown unjudged, neither counts nor breaks a run of blank frames,
// and the check goes on with the first frame after a resize that shows one of them whole. A
// renderer that cannot read back passes. While a frame is being checked the floating windows
// inside the main window wait, so that nothing covers the brand or the mode title. An
// unlocked_notice (the program runs without its lock, DataFolderClaim), or else the app's
// data_file_unreadable, becomes the notice when the first frame has been shown, for
// UNLOCKED_NOTICE_SECONDS from then: a slow start may take seconds before the user sees anything.
class ShellApp final : public platform::GuiApp {
public:
    ShellApp(AppState app, platform::GuiContext& gui, std::shared_ptr<AttemptProgress> progress,
             std::function<void(AppState&)> first_frame_shown,
             std::optional<std::string> unlocked_notice = std::nullopt);
    void update(platform::Frame& frame) override;
    std::array<float, 4> clear_color() const override;
    // Saves once what changed since the last load or save (save_state_at_close); when that
    // fails the window stays open with the failure notice, and the next close goes without it.
    bool on_close() override;
    // Saves once what changed (save_state_at_session_end); a failure goes to standard error.
    void on_session_end() override;

    // Has the frames from the next update on checked for the first screen's text again, until
    // one is judged; passed runs when one shows it.
    void check_again(std::function<void()> passed);
    // True when the last frame showed the brand or the mode title whole, so that a check of it
    // could judge it.
    bool shows_first_screen_whole() const;
    // Closes the window after this frame, and the start counts the attempt as failed for why
    // (AttemptProgress::closed_on_failure) rather than as a normal close.
    void fail_attempt(platform::Frame& frame, std::string why);

private:
    void ask_for_check(platform::Frame& frame);
    void frame_passed();

    AppState app_;
    platform::GuiContext& gui_;
    std::shared_ptr<AttemptProgress> progress_;
    std::function<void(AppState&)> first_frame_shown_;
    std::optional<std::string> unlocked_notice_;
    bool first_frame_passed_ = false;
    std::vector<std::function<void()>> waiting_for_pass_;
    FirstScreenJudge judge_;
};

// How long the self test waits for a frame that shows the brand or the mode title whole. Only
// a window held smaller than they are keeps it waiting, and a self test run by a script must
// end whatever the window manager does.
inline constexpr std::chrono::seconds kSelfTestWaitForAWholeFrame{10};

// The self test around the program's window: runs its frames, counts them, and from the fifth on
// has the frames checked until one is judged; when the first screen's text is there it writes
// "TAMAM\n{report}\n" to report_path (a write error is ignored) and closes in the next frame. A
// renderer whose frames stay blank ends the attempt as ShellApp's do, and the start writes
// "HATA" instead. When from the fifth frame on no frame has shown the brand or the mode title
// whole for kSelfTestWaitForAWholeFrame (by now()), nothing could be judged: it writes no report,
// closes, and fails the attempt with "ilk ekran sınanamadı: …" (ShellApp::fail_attempt), so the
// start writes "HATA" with that line and tries no other renderer, which would meet the same
// window. Asks for a repaint every frame so the frames follow without input.
class SelfTestApp final : public platform::GuiApp {
public:
    SelfTestApp(ShellApp shell, std::filesystem::path report_path, std::string report,
                std::function<MonotonicTime()> now = std::chrono::steady_clock::now);
    void update(platform::Frame& frame) override;
    std::array<float, 4> clear_color() const override;
    // Closes without saving: the self test changes nothing, and it may run beside a copy of the
    // program in use, whose data file it must not overwrite.
    bool on_close() override;

private:
    ShellApp shell_;
    std::filesystem::path report_path_;
    std::string report_;
    std::function<MonotonicTime()> now_;
    std::uint32_t frames_ = 0;
    // From the fifth frame on: when the self test gives up unless a frame shows a place whole.
    std::optional<MonotonicTime> whole_frame_due_by_;
    bool report_written_ = false;
};

}  // namespace kx
