// A side file or a copy set aside whose writing fails halfway, as on a full disk, must leave the
// earlier file of its name whole and no partial file beside it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "full_disk.hpp"
#include "kx/data/data_file.hpp"
#include "kx/data/persisted_state.hpp"
#include "kx/data/safe_save.hpp"
#include "save_test_state.hpp"
#include "temp_folder.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;
using testing::FullDisk;
using testing::read_bytes;
using testing::save_test_state;
using testing::write_bytes;

// A file system of 64 KiB, or files of at most 16 KiB: a file of 40 KiB fits once, not twice.
std::size_t full_at(FullDisk how) {
    return how == FullDisk::SmallFileSystem ? 64 * 1024 : 16 * 1024;
}

// The files of a folder, one name a line, for the report from the child process.
std::string listed_names(const fs::path& folder) {
    std::string listed;
    for (const auto& name : testing::names_in(folder)) listed += name + "\n";
    return listed;
}

class SideFilesOnAFullDisk : public ::testing::TestWithParam<FullDisk> {
protected:
    // operation's report, after setup made the files; skips where the disk cannot be made.
    std::string run(std::function<void()> setup, std::function<std::string()> operation) {
        auto outcome = testing::run_on_full_disk(GetParam(), folder.path(), full_at(GetParam()),
                                                 std::move(setup), std::move(operation));
        if (!outcome) return "skip";
        return *outcome;
    }
    std::string expected_error(const std::string& message) const {
        return message + testing::full_disk_error(GetParam());
    }
    fs::path side(const char* name) const { return data.parent_path() / name; }

    testing::TempFolder folder;
    fs::path data = folder.path() / "Kestrane" / "veri.json";
    std::string damaged = std::string(40 * 1024, 'x');  // does not load
};

TEST_P(SideFilesOnAFullDisk, FailedRecoveryCopyKeepsTheEarlierOne) {
    const auto outcome = run(
        [&] {
            fs::create_directories(data.parent_path());
            write_bytes(data, damaged);
            write_bytes(side("veri.json.bak"), "önceki kurtarma kopyası");
        },
        [&] {
            const auto saved = save_data_file(data, save_test_state(2), false);
            return (saved ? "saved" : saved.error()) + "\n" + read_bytes(side("veri.json.bak")) +
                   "\n" + std::to_string(read_bytes(data) == damaged) + "\n" +
                   listed_names(data.parent_path());
        });
    if (outcome == "skip") GTEST_SKIP() << "no file system can be mounted here (not root)";
    EXPECT_EQ(outcome, expected_error("Bozuk dosyanın kurtarma kopyası alınamadı: ") +
                           "\nönceki kurtarma kopyası\n1\nveri.json\nveri.json.bak\n");
}

TEST_P(SideFilesOnAFullDisk, FailedTemporaryFileLeavesTheDataFileAlone) {
    const auto outcome = run([&] { ASSERT_TRUE(save_data_file(data, save_test_state(3), false)); },
                             [&] {
                                 const std::string before = read_bytes(data);
                                 const auto saved =
                                     save_data_file(data, save_test_state(4, 1500), false);
                                 return (saved ? "saved" : saved.error()) + "\n" +
                                        std::to_string(read_bytes(data) == before) + "\n" +
                                        listed_names(data.parent_path());
                             });
    if (outcome == "skip") GTEST_SKIP() << "no file system can be mounted here (not root)";
    EXPECT_EQ(outcome, expected_error("Geçici dosya yazılamadı: ") + "\n1\nveri.json\n");
}

// The copies made before an update and before a restore.
TEST_P(SideFilesOnAFullDisk, FailedCopyAsideKeepsTheEarlierCopy) {
    for (const char* name : {"veri-guncelleme-oncesi.json", "veri-yukleme-oncesi.json"}) {
        SCOPED_TRACE(name);
        const auto outcome = run(
            [&] {
                fs::remove_all(data.parent_path());  // the copy of the round before
                ASSERT_TRUE(save_data_file(data, save_test_state(5, 600), false));
                write_bytes(side(name), "önceki kopya");
            },
            [&] {
                const std::string before = read_bytes(data);
                const auto copied = copy_data_file_aside(data, name);
                return (copied ? "copied" : copied.error()) + "\n" + read_bytes(side(name)) + "\n" +
                       std::to_string(read_bytes(data) == before) + "\n" +
                       listed_names(data.parent_path());
            });
        if (outcome == "skip") GTEST_SKIP() << "no file system can be mounted here (not root)";
        EXPECT_EQ(outcome, testing::full_disk_error(GetParam()) + "\nönceki kopya\n1\n" + name +
                               "\nveri.json\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Both, SideFilesOnAFullDisk,
                         ::testing::Values(FullDisk::SmallFileSystem, FullDisk::FileSizeLimit),
                         [](const auto& info) {
                             return info.param == FullDisk::SmallFileSystem ? "SmallFileSystem"
                                                                            : "FileSizeLimit";
                         });

}  // namespace
}  // namespace kx
