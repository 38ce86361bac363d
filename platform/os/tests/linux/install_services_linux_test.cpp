// The process and staging services of the install on Linux.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
    EXPECT_TRUE(remove_private_folder(create_private_folder(a.path(), "y").value()));
}

// Earlier attempts' folders are found by name among what the temporary folder holds, and only
// this user's real folders count: a file, a link to a folder, another user's folder and a
// folder of another name are left alone. Removing one never follows a link inside it.
TEST(StagingFiles, FindsAndRemovesOnlyTheUsersOwnFolders) {
    const Folder temporary;
    const auto& t = temporary.path();
    const auto own = create_private_folder(t, "kx-g-").value();
    ASSERT_TRUE(write_file(own / "kx-yeni", "old"));
    ASSERT_TRUE(create_folders(t / "outside"));
    ASSERT_TRUE(write_file(t / "outside" / "kept", "kept"));
    std::filesystem::create_symlink(t / "outside" / "kept", own / "link");
    const auto empty = create_private_folder(t, "kx-g-").value();
    ASSERT_TRUE(write_file(t / "kx-g-file", "x"));
    std::filesystem::create_directory_symlink(t / "outside", t / "kx-g-link");
    ASSERT_TRUE(create_folders(t / "other-kx-g-"));
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_TRUE(create_folders(t / "kx-g-someone-else"));
        ASSERT_EQ(::chown((t / "kx-g-someone-else").c_str(), 65534, 65534), 0);
    }

    auto found = own_private_folders(t, "kx-g-");
    std::sort(found.begin(), found.end());
    auto expected = std::vector{own, empty};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);

    EXPECT_TRUE(remove_private_folder(own));
    EXPECT_TRUE(remove_private_folder(empty));
    EXPECT_FALSE(std::filesystem::exists(own));
    EXPECT_EQ(read_file(t / "outside" / "kept").value(), "kept");
    EXPECT_FALSE(remove_private_folder(t / "kx-g-link"));
    EXPECT_TRUE(std::filesystem::exists(t / "outside" / "kept"));
    // A folder inside is not removed, nor is the folder that holds it.
    EXPECT_FALSE(remove_private_folder(t));
    EXPECT_TRUE(std::filesystem::exists(t / "outside" / "kept"));
    EXPECT_TRUE(own_private_folders(t / "missing", "kx-g-").empty());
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

// A descriptor this process holds open without close-on-exec, for the started programs not to
// see.
class OpenDescriptors {
public:
    OpenDescriptors() : file_(::open("/dev/null", O_RDONLY)) { (void)::pipe(pipe_); }
    ~OpenDescriptors() {
        ::close(file_);
        ::close(pipe_[0]);
        ::close(pipe_[1]);
    }

private:
    int file_;
    int pipe_[2] = {-1, -1};
};

TEST(Process, StartedProgramsGetOnlyTheStandardDescriptors) {
    const Folder folder;
    const OpenDescriptors open;
    const auto report = folder.path() / "descriptors";
    // Standard input is passed on as this process has it, which under a test runner may be none.
    const std::string expected = std::string(::fcntl(0, F_GETFD) != -1 ? "0 " : "") + "1 2 \n";
    ::setenv("KX_PROBE_REPORT", report.c_str(), 1);
    ASSERT_TRUE(start_hidden_process(KX_INHERITED_PROBE, {}, {}));
    EXPECT_EQ(wait_for_file(report), expected);

    std::filesystem::remove(report);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(start_after_this_process(KX_INHERITED_PROBE) ? 0 : 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(wait_for_file(report), expected);
    ::unsetenv("KX_PROBE_REPORT");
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
