// The lock probe (tests/data/lock_probe.cpp) running beside the test, started as carelessly as a
// program can be: every descriptor or inheritable handle of the test is passed on to it.
#pragma once

#include <cstdint>
#include <filesystem>

namespace kx::platform::testing {

class LockProbe {
public:
    // Starts the probe on the lock file; it writes its report to report.
    LockProbe(const std::filesystem::path& lock, const std::filesystem::path& report);
    ~LockProbe();
    LockProbe(const LockProbe&) = delete;
    LockProbe& operator=(const LockProbe&) = delete;
    // Ends it at once, as a crash would, and waits until it has gone.
    void kill();

private:
    std::intptr_t process_ = -1;
};

}  // namespace kx::platform::testing
