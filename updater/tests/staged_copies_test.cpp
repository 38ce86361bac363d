// The copies that install attempts stage in the temporary folder, and their clean-up when the
// next attempt starts.
#include "staged_copies.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "install_steps.hpp"
#include "install_target.hpp"
#include "kx/platform/files.hpp"
#include "kx/platform/staging_files.hpp"
#include "temp_folder.hpp"

namespace kx {
namespace {

using testing::TempFolder;

// The program's usual name on this system.
std::string program_name(std::string_view stem = "Kestrane") {
    return std::string(stem) + std::string(required_executable_suffix());
}

std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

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

// A staged copy reads the program it stands for from its record; the same record anywhere else
// says nothing, so no program started from elsewhere sends its updates to another place.
TEST(StagedCopies, TheRecordCountsOnlyBesideAStagedCopyOfThisUser) {
    const TempFolder temporary;
    const auto& t = temporary.path();
    const StagedCopyRecord record{{t / "Program Files" / "Araçlar", program_name()},
                                  "yeni program yerine konamadı: Erişim engellendi."};
    const auto copy = stage_copy(t, staged_copy_name(), "new").value();
    ASSERT_TRUE(write_staged_copy_record(copy, record));
    EXPECT_EQ(read_staged_copy_record(copy, t), record);
    EXPECT_EQ(install_target(copy, t), record.target);

    // Not the temporary folder the copy was staged in.
    EXPECT_FALSE(read_staged_copy_record(copy, t / "Program Files"));
    // Another program beside the record.
    const auto other = copy.parent_path() / program_name();
    ASSERT_TRUE(platform::write_file(other, "old"));
    EXPECT_FALSE(read_staged_copy_record(other, t));
    // A copy and its record in a folder of another name.
    const auto foreign = platform::create_private_folder(t, "kx-baska-").value();
    for (const auto& entry : std::filesystem::directory_iterator(copy.parent_path())) {
        std::filesystem::copy_file(entry.path(), foreign / entry.path().filename());
    }
    EXPECT_FALSE(read_staged_copy_record(foreign / staged_copy_name(), t));
    // The temporary folder reached through a link, as the system may report the copy's path.
    const auto link = t.parent_path() / (t.filename().string() + "-link");
    std::error_code no_link;
    std::filesystem::create_directory_symlink(t, link, no_link);
    if (!no_link) {
        EXPECT_EQ(read_staged_copy_record(copy, link), record);
        std::filesystem::remove(link);
    }
}

TEST(StagedCopies, ARecordThatNamesNoUpdatableProgramIsIgnored) {
    const TempFolder temporary;
    const auto& t = temporary.path();
    const auto copy = stage_copy(t, staged_copy_name(), "new").value();
    const auto record_file = copy.parent_path() / std::string(STAGED_COPY_RECORD_NAME);
    const nlohmann::json valid = {
        {"klasor", utf8(t / "app")}, {"ad", program_name()}, {"neden", "x"}};
    const auto with = [&](const char* key, const nlohmann::json& value) {
        nlohmann::json changed = valid;
        if (value.is_null()) {
            changed.erase(key);
        } else {
            changed[key] = value;
        }
        return changed.dump();
    };
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"klasor\": "},
        {"not an object", "[]"},
        {"no reason", with("neden", nullptr)},
        {"a name that is no text", with("ad", 7)},
        {"a name outside the rule", with("ad", program_name("Kestrane (2)"))},
        {"the staged copy's own name", with("ad", staged_copy_name())},
        {"a relative folder", with("klasor", "app")},
        {"the copy's own folder", with("klasor", utf8(copy.parent_path()))},
    };
    testing::write_bytes(record_file, valid.dump());
    ASSERT_TRUE(read_staged_copy_record(copy, t));
    for (const auto& c : cases) {
        testing::write_bytes(record_file, c.text);
        EXPECT_FALSE(read_staged_copy_record(copy, t)) << c.name;
    }
    // Without a record the copy is refused rather than taken for the program to update.
    std::filesystem::remove(record_file);
    EXPECT_EQ(install_target(copy, t).error(), "programın dosya adı güncellemeye uygun değil");
}

TEST(StagedCopies, ARecordIsWrittenOnlyForAFolderThatIsText) {
    const TempFolder temporary;
    const auto copy = stage_copy(temporary.path(), staged_copy_name(), "new").value();
#ifdef _WIN32
    const std::filesystem::path not_text = std::wstring(L"C:\\Kestrane\xD800");
#else
    const std::filesystem::path not_text = "/opt/Kestrane\xff";
#endif
    const auto refused = write_staged_copy_record(copy, {{not_text, program_name()}, "x"});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "programın klasörü geçici kopyanın kaydına yazılamadı");
}

TEST(InstallTarget, TheRunningProgramWhenItsNameMayBeWrittenOver) {
    const TempFolder temporary;
    const auto folder = temporary.path() / "app";
    EXPECT_EQ(install_target(folder / program_name(), temporary.path()),
              (InstallTarget{folder, program_name()}));
    for (const std::string& name : {program_name("Kestrane (2)"), program_name("Kestraneı"),
                                    std::string(staged_copy_name())}) {
        EXPECT_EQ(install_target(folder / name, temporary.path()).error(),
                  "programın dosya adı güncellemeye uygun değil")
            << name;
    }
}

}  // namespace
}  // namespace kx
