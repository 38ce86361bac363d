// The Linux replacement of the running executable, on a stand-in folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "install_steps.hpp"
#include "kx/platform/files.hpp"
#include "kx/platform/staging_files.hpp"

namespace kx {
namespace {

class Folder {
public:
    Folder() : path_(platform::create_private_folder("/tmp", "kx-steps-").value()) {}
    ~Folder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::size_t entries_in(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

TEST(LinuxInstallSteps, TheNewProgramIsTheEntryNamedLikeTheRunningOne) {
    EXPECT_TRUE(is_update_candidate("kestrane", "kestrane"));
    EXPECT_FALSE(is_update_candidate("Kestrane", "kestrane"));
    EXPECT_FALSE(is_update_candidate("kestrane.exe", "kestrane"));
    EXPECT_EQ(required_executable_suffix(), "");
}

TEST(LinuxInstallSteps, ReplacesTheExecutableAndStartsItAfterThisProcess) {
    const Folder folder;
    const auto marker = folder.path() / "marker";
    ASSERT_TRUE(platform::write_file(folder.path() / "app", "old"));
    const std::string program = "#!/bin/sh\necho new > \"" + marker.string() + "\"\n";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool done = put_new_executable_in_place(program, folder.path(), "app").has_value();
        ::usleep(300'000);
        ::_exit(done ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(platform::read_file(folder.path() / "app").value(), program);
    std::string started;
    for (int i = 0; i < 250 && started.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        started = platform::read_file(marker).value_or("");
    }
    EXPECT_EQ(started, "new\n");
    EXPECT_EQ(entries_in(folder.path()), 2u);  // app and the marker: no temporary file left
}

TEST(LinuxInstallSteps, AFailedRenameLeavesNothingBehind) {
    const Folder folder;
    ASSERT_TRUE(platform::create_folders(folder.path() / "app" / "inside"));
    const auto failed = put_new_executable_in_place("new", folder.path(), "app");
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.error().starts_with("yeni program yerine konamadı: Is a directory"))
        << failed.error();
    EXPECT_EQ(entries_in(folder.path()), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "app" / "inside"));
}

}  // namespace
}  // namespace kx
