/*
 * Checks write_user_file, which writes a whole file under Turkish names with spaces and reports a
 * failure as text containing "(os error ". Each test also checks that nothing but the target is
 * left in the folder afterwards.
 */
#include "kx/data/user_file.hpp"

#include <gtest/gtest.h>

#include <set>

#include "temp_folder.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::write_bytes;

// Every file below folder, as paths relative to it: what a write left behind.
std::set<fs::path> files_below(const fs::path& folder) {
    // Directories are skipped, so folders a test made itself do not show up and only files left by
    // a write are counted.
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) files.insert(fs::relative(entry.path(), folder));
    }
    return files;
}

TEST(WriteUserFile, CreatesAndReplacesWholeFilesUnderTurkishNamesWithSpaces) {
    testing::TempFolder folder;
    const fs::path target = folder.path() / fs::path(u8"Müşteri Özetleri") / u8"geçmiş ğü.csv";
    fs::create_directories(target.parent_path());

    ASSERT_TRUE(write_user_file(target, std::string("\xEF\xBB\xBF\"a\"\n\"b\"", 10)));
    EXPECT_EQ(read_bytes(target), "\xEF\xBB\xBF\"a\"\n\"b\"");

    // A shorter text and then an empty one each replace the file entirely, and no bytes of the
    // earlier content remain.
    ASSERT_TRUE(write_user_file(target, "kısa"));
    EXPECT_EQ(read_bytes(target), "kısa");
    ASSERT_TRUE(write_user_file(target, ""));
    EXPECT_EQ(read_bytes(target), "");
    EXPECT_EQ(files_below(folder.path()), std::set{fs::relative(target, folder.path())});
}

TEST(WriteUserFile, FailuresLeaveTheTargetAndNoTemporaryFile) {
    testing::TempFolder folder;
    const fs::path existing_folder = folder.path() / u8"klasör.csv";
    fs::create_directories(existing_folder / u8"içerik");
    const fs::path in_missing_folder = folder.path() / "yok" / "gecmis.csv";
    const fs::path under_a_file = folder.path() / "dosya.csv" / "gecmis.csv";
    write_bytes(folder.path() / "dosya.csv", "önceki");

    // A folder standing at the target, a missing parent, and a parent that is a plain file each
    // make the write fail. Afterwards the missing parent has not been created and dosya.csv keeps
    // its bytes.
    for (const fs::path& target : {existing_folder, in_missing_folder, under_a_file}) {
        SCOPED_TRACE(target.string());
        const auto written = write_user_file(target, "yeni");
        ASSERT_FALSE(written);
        EXPECT_NE(written.error().find("(os error "), std::string::npos) << written.error();
    }
    EXPECT_TRUE(fs::is_directory(existing_folder / u8"içerik"));
    EXPECT_FALSE(fs::exists(in_missing_folder.parent_path()));
    EXPECT_EQ(read_bytes(folder.path() / "dosya.csv"), "önceki");
    EXPECT_EQ(files_below(folder.path()), std::set<fs::path>{"dosya.csv"});
}

}  // namespace
}  // namespace kx
