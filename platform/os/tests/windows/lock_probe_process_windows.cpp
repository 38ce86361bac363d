/*
 * Starts the lock probe on Windows through CreateProcessW, without a window and with handle
 * inheritance on, and keeps its process handle in process_ as an integer. kill terminates the
 * probe, waits for it to end, closes the handle and sets process_ back to -1; the destructor calls
 * kill.
 */
#include <windows.h>

#include <string>

#include "lock_probe_process.hpp"
#include "windows/process_command_line_windows.hpp"

namespace kx::platform::testing {

LockProbe::LockProbe(const std::filesystem::path& lock, const std::filesystem::path& report) {
    const std::filesystem::path program = KX_LOCK_PROBE;
    std::wstring line;
    // The program's own path leads the line because the started process receives the whole line as
    // its arguments, program name included; append_argument quotes each path.
    for (const std::filesystem::path& argument : {program, lock, report}) {
        if (!line.empty()) line += L' ';
        detail::append_argument(line, argument.wstring());
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // Handles inherited: every inheritable handle of the test reaches the probe.
    if (CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                       nullptr, nullptr, &startup, &started)) {
        // Only the process handle is kept; the thread handle is closed at once so that it does not
        // leak.
        CloseHandle(started.hThread);
        process_ = reinterpret_cast<std::intptr_t>(started.hProcess);
    }
}

LockProbe::~LockProbe() {
    kill();
}

void LockProbe::kill() {
    if (process_ == -1) return;
    const HANDLE process = reinterpret_cast<HANDLE>(process_);
    TerminateProcess(process, 9);
    // Waiting without a limit makes kill return only after the probe has ended.
    WaitForSingleObject(process, INFINITE);
    CloseHandle(process);
    process_ = -1;
}

}  // namespace kx::platform::testing
