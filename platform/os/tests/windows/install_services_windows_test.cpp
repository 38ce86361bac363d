// The process and staging services of the install on Windows (run under Wine here).
#include <gtest/gtest.h>
#include <windows.h>
// These need the types windows.h defines.
#include <aclapi.h>
#include <sddl.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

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
    EXPECT_TRUE(remove_private_folder(other));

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

TEST(WindowsInstallServices, FindsAndRemovesTheUsersStagedFolders) {
    const auto temporary = temporary_folder().value();
    const auto parent = create_private_folder(temporary, "kx-test-").value();
    const auto staged = create_private_folder(parent, "kx-g-").value();
    ASSERT_TRUE(write_new_program_file(staged / "kx-yeni.exe", "MZ"));
    ASSERT_TRUE(write_file(parent / "kx-g-file", "not a folder"));
    ASSERT_TRUE(create_folders(parent / "other"));
    EXPECT_EQ(own_private_folders(parent, "kx-g-"), std::vector{staged});
    EXPECT_TRUE(remove_private_folder(staged));
    EXPECT_TRUE(own_private_folders(parent, "kx-g-").empty());
    // A folder inside is not removed, nor is the folder that holds it.
    EXPECT_FALSE(remove_private_folder(parent));
    EXPECT_TRUE(std::filesystem::exists(parent / "other"));
    std::error_code ignored;
    std::filesystem::remove_all(parent, ignored);
}

// A folder of the staging prefix that another account owns (an administrator's, a service's) is
// not this user's: it is neither found nor removed, and nothing in it is touched.
TEST(WindowsInstallServices, FoldersOfAnotherOwnerAreLeftAlone) {
    const auto parent = create_private_folder(temporary_folder().value(), "kx-test-").value();
    const auto own = create_private_folder(parent, "kx-g-").value();
    const auto foreign = create_private_folder(parent, "kx-g-").value();
    ASSERT_TRUE(write_file(foreign / "kx-yeni.exe", "MZ"));
    PSID system = nullptr;
    ASSERT_TRUE(ConvertStringSidToSidW(L"S-1-5-18", &system));
    std::wstring path = foreign.wstring();
    (void)SetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, system,
                                nullptr, nullptr, nullptr);
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const bool given =
        GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                              nullptr, nullptr, nullptr, &descriptor) == ERROR_SUCCESS &&
        EqualSid(owner, system);
    LocalFree(descriptor);
    LocalFree(system);
    // Wine takes a file's owner from the Linux file instead (wine_install_check.sh gives a
    // staged folder to another Linux user for this).
    if (!given) GTEST_SKIP() << "the folder's owner cannot be changed here";
    EXPECT_EQ(own_private_folders(parent, "kx-g-"), std::vector{own});
    EXPECT_FALSE(remove_private_folder(foreign));
    EXPECT_EQ(read_file(foreign / "kx-yeni.exe").value_or(""), "MZ");
    EXPECT_TRUE(remove_private_folder(own));
    std::error_code ignored;
    std::filesystem::remove_all(parent, ignored);
}

// A junction or folder link of the staging prefix is not followed: neither found nor removed,
// and the folder it points to keeps its files. A link inside a staged folder goes itself.
TEST(WindowsInstallServices, LinksAreNeverFollowed) {
    const auto parent = create_private_folder(temporary_folder().value(), "kx-test-").value();
    const auto target = create_private_folder(parent, "target-").value();
    ASSERT_TRUE(write_file(target / "keep.txt", "keep"));
    const auto link = parent / "kx-g-link";
    if (!CreateSymbolicLinkW(
            link.c_str(), target.c_str(),
            SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
        GTEST_SKIP() << "no folder links here: " << GetLastError();
    }
    EXPECT_TRUE(own_private_folders(parent, "kx-g-").empty());
    EXPECT_FALSE(remove_private_folder(link));
    const auto staged = create_private_folder(parent, "kx-g-").value();
    if (CreateSymbolicLinkW((staged / "keep.txt").c_str(), (target / "keep.txt").c_str(),
                            SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
        EXPECT_TRUE(remove_private_folder(staged));
    }
    EXPECT_EQ(read_file(target / "keep.txt").value_or(""), "keep");
    RemoveDirectoryW(link.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(parent, ignored);
}

// A pipe whose write end this process could hand on: the probe writes into it only if it got
// the handle, and the byte would wait in the pipe.
TEST(WindowsInstallServices, StartedProgramsInheritNoOtherHandle) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    ASSERT_TRUE(CreatePipe(&read_end, &write_end, &inheritable, 0));
    const auto folder = create_private_folder(temporary_folder().value(), "kx-test-").value();
    const auto marker = folder / "done.txt";
    const std::string value = std::to_string(reinterpret_cast<std::uintptr_t>(write_end));
    ASSERT_TRUE(start_hidden_process(KX_INHERITED_PROBE, {value, marker.string()}, folder));
    std::string done;
    for (int i = 0; i < 100 && done.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        done = read_file(marker).value_or("");
    }
    EXPECT_EQ(done, "done\n");
    DWORD waiting = 0;
    ASSERT_TRUE(PeekNamedPipe(read_end, nullptr, 0, nullptr, &waiting, nullptr));
    EXPECT_EQ(waiting, 0u);
    CloseHandle(read_end);
    CloseHandle(write_end);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace kx::platform
