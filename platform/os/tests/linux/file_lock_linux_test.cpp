#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "kx/platform/file_lock.hpp"

namespace kx::platform {
namespace {

// Opened for reading, a pipe would wait for a writer for ever; a device is no lock file either;
// a link planted at the name would have the file created where it points.
TEST(FileLockLinux, PipeDeviceOrLinkAtThePathFailsAtOnce) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("kx-lock-odd-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto fifo = folder / "fifo.kilit";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto link = folder / "veri.kilit";
    std::filesystem::create_symlink(folder / "target", link);
    for (const std::filesystem::path& path : {fifo, std::filesystem::path("/dev/null"), link}) {
        const auto attempt = lock_file(path, std::chrono::hours(1));
        ASSERT_FALSE(attempt) << path;
        EXPECT_FALSE(attempt.error().held_elsewhere) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "target"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kx::platform
