// A save killed at any moment must leave a data file that loads and holds either the state
// saved before it or the one it was writing, never an empty, partial or mixed file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "kx/data/persisted_state.hpp"
#include "kx/data/safe_save.hpp"
#include "save_test_state.hpp"
#include "temp_folder.hpp"

namespace kx {
namespace {

// State n differs from its neighbours in content and in length.
PersistedState growing_state(int n) {
    return testing::save_test_state(n, n % 40 + 1);
}

// Saves states from..., reporting each number on the pipe once its save is complete.
[[noreturn]] void save_forever(const std::filesystem::path& data, int from, int report_fd) {
    for (int n = from;; ++n) {
        if (!save_data_file(data, growing_state(n), false)) ::_exit(1);
        if (::write(report_fd, &n, sizeof n) != sizeof n) ::_exit(2);
    }
}

// The last number the child reported, or last when it reported none.
int last_reported(int report_fd, int last) {
    int n = 0;
    while (::read(report_fd, &n, sizeof n) == sizeof n) last = n;
    return last;
}

// Memory-backed when the system has such a folder: flushing costs nothing there, so the 200
// rounds take a second rather than half a minute. A kill leaves the page cache in place either
// way; what is tested is that no moment of the save exposes a broken file.
std::filesystem::path fast_temp_base() {
    std::error_code ignored;
    if (std::filesystem::is_directory("/dev/shm", ignored)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

TEST(SaveUnderKill, DataFileHoldsTheLastSavedOrTheNextState) {
    testing::TempFolder folder(fast_temp_base());
    const auto data = folder.path() / "Kestrane" / "veri.json";

    // The first save also creates the folder: time the second.
    ASSERT_TRUE(save_data_file(data, growing_state(0), false));
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(save_data_file(data, growing_state(0), false));
    const auto one_save = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    const auto seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Kill moments spread over one and a half saves, so they land in every step of one.
    std::uniform_int_distribution<long> delay_us(
        0, std::clamp<long>(3 * one_save.count() / 2, 100, 20'000));

    int saved = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipe_fds[2];
        ASSERT_EQ(::pipe(pipe_fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe_fds[0]);
            save_forever(data, saved + 1, pipe_fds[1]);
        }
        ::close(pipe_fds[1]);
        // Once the child has saved a state, the next kill lands anywhere in its next saves.
        int first = 0;
        const bool started_saving = ::read(pipe_fds[0], &first, sizeof first) == sizeof first;
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(started_saving && WIFSIGNALED(status)) << "the child failed: " << status;
        const int reported = last_reported(pipe_fds[0], first);
        ::close(pipe_fds[0]);

        const auto loaded = parse_state_file(testing::read_bytes(data));
        ASSERT_TRUE(loaded) << "the data file does not load";
        const int on_disk = std::stoi(loaded->inputs.at("kdv").birinci);
        ASSERT_TRUE(on_disk == reported || on_disk == reported + 1)
            << "file holds " << on_disk << ", last reported " << reported;
        ASSERT_EQ(*loaded, growing_state(on_disk));
        saved = on_disk;
    }
}

}  // namespace
}  // namespace kx
