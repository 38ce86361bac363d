// The process and staging services of the install on Linux.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "kx/platform/files.hpp"
#include "kx/platform/process.hpp"
#include "kx/platform/staging_files.hpp"

namespace kx::platform {
namespace {

class Folder {
public:
    Folder() : path_(create_private_folder("/tmp", "kx-test-").value()) {}
    ~Folder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Waits up to five seconds for a file to appear with content.
std::string wait_for_file(const std::filesystem::path& path) {
    for (int i = 0; i < 250; ++i) {
        if (const auto text = read_file(path); text && !text->empty()) return *text;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

TEST(StagingFiles, PrivateFoldersAreNewAndTheUsersAlone) {
    const Folder a;
    const Folder b;
    EXPECT_NE(a.path(), b.path());
    struct stat info {};
    ASSERT_EQ(::stat(a.path().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_FALSE(create_private_folder(a.path() / "missing", "x"));
    EXPECT_TRUE(remove_empty_folder(create_private_folder(a.path(), "y").value()));
}

TEST(StagingFiles, ProgramFilesAreCreatedFreshAndRunnable) {
    const Folder folder;
    const auto program = folder.path() / "program";
    ASSERT_TRUE(write_new_program_file(program, "#!/bin/sh\n"));
    struct stat info {};
    ASSERT_EQ(::stat(program.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0111, 0111u);
    EXPECT_EQ(read_file(program).value(), "#!/bin/sh\n");
    // Neither an existing file nor a link someone placed is written through.
    EXPECT_FALSE(write_new_program_file(program, "other"));
    EXPECT_EQ(read_file(program).value(), "#!/bin/sh\n");
    const auto link = folder.path() / "link";
    std::filesystem::create_symlink(folder.path() / "target", link);
    EXPECT_FALSE(write_new_program_file(link, "x"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "target"));
}

TEST(Process, KnowsItself) {
    EXPECT_EQ(current_process_id(), static_cast<std::uint32_t>(::getpid()));
    EXPECT_EQ(running_executable_path().value().filename(), "platform_os_tests");
}

TEST(Process, StartsHiddenProgramsInTheirFolder) {
    const Folder folder;
    ASSERT_TRUE(start_hidden_process("/bin/sh", {"-c", "echo noise; pwd > marker"}, folder.path()));
    EXPECT_EQ(wait_for_file(folder.path() / "marker"), folder.path().string() + "\n");
    EXPECT_FALSE(start_hidden_process(folder.path() / "missing", {}, folder.path()));
}

TEST(Process, StartsAProgramOnlyOnceThisProcessHasEnded) {
    const Folder folder;
    const auto marker = folder.path() / "marker";
    const auto program = folder.path() / "program";
    ASSERT_TRUE(
        write_new_program_file(program, "#!/bin/sh\necho started > \"" + marker.string() + "\"\n"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool arranged = start_after_this_process(program).has_value();
        ::usleep(600'000);
        ::_exit(arranged ? 0 : 1);
    }
    ::usleep(300'000);
    EXPECT_FALSE(std::filesystem::exists(marker));  // the child is still running
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(wait_for_file(marker), "started\n");
}

}  // namespace
}  // namespace kx::platform
