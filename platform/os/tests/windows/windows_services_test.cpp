// The Windows side of the platform services, run under Wine in CI: UTF-16 at the edges, the
// environment, files with Turkish names, the replacing rename and the system's error texts.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <random>
#include <string>

#include "kx/platform/environment.hpp"
#include "kx/platform/files.hpp"
#include "kx/platform/known_folders.hpp"
#include "system_error.hpp"
#include "windows/utf16_text.hpp"

namespace kx::platform {
namespace {

// A surrogate pair joins into one four-byte sequence, while a lone surrogate, high or low, is
// written as its own three-byte form rather than replaced; in the last case only the pair after
// the lone high surrogate joins.
TEST(Utf16Text, PairsJoinAndLoneSurrogatesStayVisiblyInvalid) {
    const struct {
        std::wstring utf16;
        std::string utf8;
    } cases[] = {
        {L"", ""},
        {L"Kestrane", "Kestrane"},
        {L"\u0130\u011F\u015F\u0131 \u20BA", "\xC4\xB0\xC4\x9F\xC5\x9F\xC4\xB1 \xE2\x82\xBA"},
        {L"\xD83D\xDE00", "\xF0\x9F\x98\x80"},  // U+1F600 from its pair
        {L"a\xD800", "a\xED\xA0\x80"},          // high surrogate at the end
        {L"\xDC00z", "\xED\xB0\x80z"},          // low surrogate alone
        {L"\xD800\xD800\xDC00", "\xED\xA0\x80\xF0\x90\x80\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8_from_utf16(c.utf16), c.utf8);
}

// Unset gives nullopt, the empty string stays an empty value, leading spaces are kept, and a lone
// surrogate follows the same encoding as utf8_from_utf16.
TEST(Environment, UnsetEmptyAndTurkishValues) {
    ASSERT_TRUE(SetEnvironmentVariableW(L"KX_DENEME", nullptr));
    EXPECT_EQ(env_text("KX_DENEME"), std::nullopt);
    EXPECT_EQ(env_path("KX_DENEME"), std::nullopt);

    ASSERT_TRUE(SetEnvironmentVariableW(L"KX_DENEME", L""));
    EXPECT_EQ(env_text("KX_DENEME"), std::optional<std::string>(""));

    ASSERT_TRUE(SetEnvironmentVariableW(L"KX_DENEME", L" C:\\Rapor \u0130\u015F.txt"));
    EXPECT_EQ(env_text("KX_DENEME"), std::optional<std::string>(" C:\\Rapor \xC4\xB0\xC5\x9F.txt"));
    EXPECT_EQ(env_path("KX_DENEME"), std::filesystem::path(L" C:\\Rapor \u0130\u015F.txt"));

    ASSERT_TRUE(SetEnvironmentVariableW(L"KX_DENEME", L"\xD800gl"));
    EXPECT_EQ(env_text("KX_DENEME"), std::optional<std::string>("\xED\xA0\x80gl"));
    // Removed again so later tests in the same process find KX_DENEME unset.
    SetEnvironmentVariableW(L"KX_DENEME", nullptr);
}

// Each test gets its own folder under the temp directory, with a non-ASCII name and a random
// suffix and holding an empty subfolder alt; TearDown removes it all.
class WindowsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  (L"kx-\u00E7\u0131kt\u0131-" + std::to_wstring(std::random_device{}()));
        // A failed ASSERT in SetUp stops the test before its body runs.
        ASSERT_TRUE(create_folders(folder_ / L"alt"));
    }
    void TearDown() override {
        // The error_code overload reports through ignored instead of throwing, so a leftover file
        // cannot fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::filesystem::path folder_;
};

TEST_F(WindowsFiles, WriteReadCopyAndReplacingRenameWithTurkishNames) {
    const auto data = folder_ / L"veri\u015F.json";
    const auto temp = folder_ / L"veri\u015F.json.tmp";
    ASSERT_TRUE(write_file(data, "eski"));
    ASSERT_TRUE(write_file(temp, "yeni \xE2\x82\xBA"));
    // rename_file must replace the existing target: data then holds the new text and the temporary
    // name no longer exists.
    ASSERT_TRUE(rename_file(temp, data));
    EXPECT_EQ(read_file(data).value_or("?"), "yeni \xE2\x82\xBA");
    EXPECT_EQ(file_kind(temp).error().not_found, true);

    ASSERT_TRUE(platform::copy_file(data, folder_ / L"kopya.json"));
    EXPECT_EQ(read_file(folder_ / L"kopya.json").value_or("?"), "yeni \xE2\x82\xBA");
    EXPECT_EQ(file_kind(data).value_or(FileKind::Other), FileKind::File);
    EXPECT_EQ(file_kind(folder_).value_or(FileKind::Other), FileKind::Folder);

    ASSERT_TRUE(delete_file(data));
    const auto missing = read_file(data);
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().not_found);
    // text() ends with the system code of the failed read in parentheses.
    EXPECT_TRUE(missing.error().text().ends_with("(os error 2)")) << missing.error().text();
}

// Each call must fail where a folder stands in for a file, and the failed copy must leave no
// target; create_folders fails with a file in the path but succeeds on a folder already there.
TEST_F(WindowsFiles, FoldersRefuseWhatOnlyFilesCanDo) {
    EXPECT_FALSE(read_file(folder_ / L"alt"));
    ASSERT_TRUE(write_file(folder_ / L"yeni.json", "x"));
    EXPECT_FALSE(rename_file(folder_ / L"yeni.json", folder_ / L"alt"));
    EXPECT_FALSE(platform::copy_file(folder_ / L"alt", folder_ / L"kopya.json"));
    EXPECT_TRUE(file_kind(folder_ / L"kopya.json").error().not_found);
    // A file on the way of a folder to be made.
    ASSERT_TRUE(write_file(folder_ / L"dosya", "x"));
    EXPECT_FALSE(create_folders(folder_ / L"dosya" / L"alt"));
    EXPECT_TRUE(create_folders(folder_ / L"alt"));  // already there
}

TEST(OsErrorText, SystemMessageWithoutLineBreakAndItsCode) {
    const OsError error = os_error_from_code(ERROR_ACCESS_DENIED);
    EXPECT_FALSE(error.not_found);
    EXPECT_FALSE(error.message.empty());
    // The message must hold no CR or LF, and text() appends the code, here " (os error 5)" for
    // access denied.
    EXPECT_EQ(error.message.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(error.text(), error.message + " (os error 5)");
    EXPECT_TRUE(os_error_from_code(ERROR_PATH_NOT_FOUND).not_found);
}

TEST(KnownFolders, RoamingApplicationDataIsAnAbsoluteFolder) {
    const auto folder = roaming_app_data_folder();
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->is_absolute());
    EXPECT_EQ(file_kind(*folder).value_or(FileKind::Other), FileKind::Folder);
}

}  // namespace
}  // namespace kx::platform
