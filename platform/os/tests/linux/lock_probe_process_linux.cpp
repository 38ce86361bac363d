/*
 * Runs the lock probe beside the test through posix_spawn with the lock and report paths as its
 * arguments; kill sends SIGKILL and reaps the child, and the destructor calls kill.
 */
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "lock_probe_process.hpp"

extern char** environ;

namespace kx::platform::testing {

LockProbe::LockProbe(const std::filesystem::path& lock, const std::filesystem::path& report) {
    std::string program = KX_LOCK_PROBE;
    std::string lock_text = lock.string();
    std::string report_text = report.string();
    // The pointers reach into the local strings, which outlive posix_spawn; the list must end in
    // nullptr.
    char* argv[] = {program.data(), lock_text.data(), report_text.data(), nullptr};
    pid_t child = -1;
    // No file actions: every descriptor without close-on-exec reaches the probe.
    if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) == 0) {
        // On a failed spawn process_ stays -1, so kill does nothing.
        process_ = child;
    }
}

LockProbe::~LockProbe() {
    kill();
}

void LockProbe::kill() {
    if (process_ == -1) return;
    const auto child = static_cast<pid_t>(process_);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    process_ = -1;
}

}  // namespace kx::platform::testing
