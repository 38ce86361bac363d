// Start-up: the renderer attempts with fall-back, and the report of a start that failed.
#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "kx/platform/renderer.hpp"
#include "kx/platform/running_system.hpp"

namespace kx {

using platform::Renderer;

// One failed attempt: the renderer's label and the failure text.
struct StartupFailure {
    std::string label;
    std::string text;
    friend bool operator==(const StartupFailure&, const StartupFailure&) = default;
};

// The failure text of the message box and of the self-test report: the fixed explanation with
// the advice that helps on the system, the version line "Sürüm: 5.7.10" and one "{label}: {text}"
// line per failure, in attempt order, every line ending in a line feed. Failure texts are copied
// unchanged, line feeds included.
std::string build_startup_failure_text(
    const std::vector<StartupFailure>& failures,
    platform::OperatingSystem system = platform::running_system());

// Writes the text and one more line feed to standard error, then shows the error message box
// "Kestrane açılamadı" with the text and waits until it is closed.
void show_startup_failure_dialog(const std::string& text);

// How far one renderer attempt came, shared by the attempt loop and the application it creates.
struct AttemptProgress {
    bool app_created = false;  // set first thing by the constructor
    // A frame came out blank: the renderer started but does not draw on this machine.
    bool frame_blank = false;
    // The application closed its window because the attempt failed, and why: a normal close of
    // the runner that is no start.
    std::optional<std::string> closed_on_failure;
};

// Runs the main window with one renderer. The constructor it hands to the window sets
// app_created first thing. Returns nothing after a normal close, the runner's error text
// otherwise; may throw whatever the runner, the constructor or a frame throws.
using StartupAttempt = std::function<std::expected<void, std::string>(
    Renderer renderer, const std::shared_ptr<AttemptProgress>& progress)>;

struct StartupOutcome {
    bool started = false;  // one attempt ran to a normal close
    // The user's session ended during the start: the program ends as after any session end.
    bool session_ended = false;
    std::vector<StartupFailure> failures;
};

// Tries the renderers in order until one runs to a normal close. Each failed attempt (an error
// returned, an application that closed its window on a failure: closed_on_failure, or an
// exception: its what() text, or "beklenmeyen hata" for one that is not a std::exception) writes
// "{label}: {text}\n" to errors and is kept. Stops after a failure once the application had been
// created, since another renderer would not help, unless a frame came out blank: that renderer
// cannot draw here, which the next one may. Tries no renderer once session_ended says that the
// user's session has ended (which it then says to the end).
StartupOutcome try_renderers(std::span<const Renderer> renderers, const StartupAttempt& attempt,
                             const std::function<bool()>& session_ended, std::ostream& errors);

// Ends a start that failed: with a self-test path writes "HATA\n" and the failure text to it (a
// write error is ignored), else shows the failure dialog. Returns the exit code 1.
int report_startup_failure(const std::vector<StartupFailure>& failures,
                           const std::optional<std::filesystem::path>& self_test_path);

}  // namespace kx
