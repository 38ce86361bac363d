// The process and staging services of the install on Windows (run under Wine here).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "kx/platform/files.hpp"
#include "kx/platform/process.hpp"
#include "kx/platform/sha256.hpp"
#include "kx/platform/staging_files.hpp"

namespace kx::platform {
namespace {

TEST(WindowsInstallServices, DigestsWithTheSystemsCryptography) {
    const auto digest = sha256("abc").value();
    EXPECT_EQ(digest[0], 0xba);
    EXPECT_EQ(digest[31], 0xad);
}

TEST(WindowsInstallServices, KnowsItselfAndTheSystemFolder) {
    EXPECT_EQ(running_executable_path().value().filename(), "platform_os_tests.exe");
    const auto interpreter = system_program_path("cmd.exe").value();
    EXPECT_EQ(file_kind(interpreter).value(), FileKind::File);
}

TEST(WindowsInstallServices, StagesInNewFoldersAndStartsHiddenProcesses) {
    const auto temporary = temporary_folder().value();
    const auto folder = create_private_folder(temporary, "kx-test-").value();
    const auto other = create_private_folder(temporary, "kx-test-").value();
    EXPECT_NE(folder, other);
    EXPECT_TRUE(remove_empty_folder(other));

    ASSERT_TRUE(write_new_program_file(folder / "a.exe", "MZ"));
    EXPECT_FALSE(write_new_program_file(folder / "a.exe", "other"));
    EXPECT_EQ(read_file(folder / "a.exe").value(), "MZ");

    const auto interpreter = system_program_path("cmd.exe").value();
    ASSERT_TRUE(start_hidden_process(interpreter, {"/D", "/C", "echo x> marker.txt"}, folder));
    std::string marker;
    for (int i = 0; i < 100 && marker.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        marker = read_file(folder / "marker.txt").value_or("");
    }
    EXPECT_EQ(marker.substr(0, 1), "x");
    EXPECT_FALSE(start_after_this_process(folder / "a.exe"));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace kx::platform
