#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "kx/platform/file_lock.hpp"

namespace kx::platform {
namespace {

// Opened for reading, a pipe would wait for a writer for ever; a device is no lock file either.
TEST(FileLockLinux, PipeOrDeviceAtThePathFailsAtOnce) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("kx-lock-fifo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto fifo = folder / "veri.kilit";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::filesystem::path& path : {fifo, std::filesystem::path("/dev/null")}) {
        const auto attempt = lock_file(path, std::chrono::hours(1));
        ASSERT_FALSE(attempt) << path;
        EXPECT_FALSE(attempt.error().held_elsewhere) << path;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kx::platform
