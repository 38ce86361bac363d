// The copies that install attempts stage in the temporary folder, and their clean-up when the
// next attempt starts.
#include "staged_copies.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kx/platform/files.hpp"
#include "kx/platform/staging_files.hpp"
#include "temp_folder.hpp"

namespace kx {
namespace {

using testing::TempFolder;

std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(StagedCopies, EachAttemptStagesInAFolderOfItsOwn) {
    const TempFolder temporary;
    const auto first = stage_copy(temporary.path(), "kx-yeni.exe", "MZ 1").value();
    const auto second = stage_copy(temporary.path(), "kx-yeni.exe", "MZ 2").value();
    EXPECT_NE(first.parent_path(), second.parent_path());
    EXPECT_TRUE(first.parent_path().filename().string().starts_with(STAGING_FOLDER_PREFIX));
    EXPECT_EQ(platform::read_file(first).value(), "MZ 1");
    const auto missing = stage_copy(temporary.path() / "missing", "kx-yeni.exe", "MZ");
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().starts_with("geçici klasör oluşturulamadı: ")) << missing.error();
}

// Earlier attempts' folders go, with what they hold; the folder the running program was
// started from stays, and so does whatever only looks like a staged folder.
TEST(StagedCopies, EarlierAttemptsAreRemovedButNotTheRunningCopy) {
    const TempFolder temporary;
    const auto& t = temporary.path();
    const auto earlier = stage_copy(t, "kx-yeni.exe", "MZ old").value();
    const auto empty = platform::create_private_folder(t, STAGING_FOLDER_PREFIX).value();
    const auto running = stage_copy(t, "kx-yeni.exe", "MZ running").value();
    ASSERT_TRUE(platform::write_file(t / "kx-guncelle-file", "not a folder"));
    ASSERT_TRUE(platform::create_folders(t / "kx-other"));

    remove_earlier_staged_copies(t, running);
    EXPECT_FALSE(std::filesystem::exists(earlier.parent_path()));
    EXPECT_FALSE(std::filesystem::exists(empty));
    EXPECT_EQ(platform::read_file(running).value(), "MZ running");
    std::vector<std::string> expected = {"kx-guncelle-file", "kx-other",
                                         running.parent_path().filename().string()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_in(t), expected);

    // Started from anywhere else, the program leaves no staged folder behind.
    remove_earlier_staged_copies(t, t / "Kestrane" / "Kestrane.exe");
    EXPECT_EQ(names_in(t), (std::vector<std::string>{"kx-guncelle-file", "kx-other"}));
}

}  // namespace
}  // namespace kx
