// FIFOs at paths the program reads. A blocking open of a FIFO waits for a writer for ever, so
// the code under test runs on a thread of its own: should it still be busy after a bound far
// beyond what any read takes, the test opens the FIFOs' writer sides until the blocked open
// returns, and reports the block as a failure instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <initializer_list>
#include <optional>

namespace kx::testing {

inline bool make_fifo(const std::filesystem::path& path) {
    return ::mkfifo(path.c_str(), 0600) == 0;
}

// What work returned; nothing when it blocked on one of the fifos.
template <typename Work>
auto run_unless_blocked(std::initializer_list<std::filesystem::path> fifos, Work work)
    -> std::optional<decltype(work())> {
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready) return done.get();
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        for (const auto& fifo : fifos) {
            // Succeeds only while a reader holds the FIFO open, and lets that reader go on.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
        }
    }
    (void)done.get();
    return std::nullopt;
}

}  // namespace kx::testing
