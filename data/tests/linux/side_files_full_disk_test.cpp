// A side file or a copy set aside whose writing fails halfway must leave the earlier file of its
// name whole.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "file_size_limit.hpp"
#include "kx/data/data_file.hpp"
#include "kx/data/persisted_state.hpp"
#include "kx/data/safe_save.hpp"
#include "save_test_state.hpp"
#include "temp_folder.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::save_test_state;
using testing::write_bytes;

constexpr std::size_t LIMIT = 4096;
using testing::FileSizeLimit;
using testing::TOO_LARGE;

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(data.parent_path()); }
    fs::path side(const char* name) const { return data.parent_path() / name; }
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(data.parent_path())) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }

    testing::TempFolder folder;
    fs::path data = folder.path() / "Kestrane" / "veri.json";
    // Far past the limit, so every copy of it fails after the limit's bytes.
    PersistedState large = save_test_state(1, 300);
};

TEST_F(FullDisk, FailedRecoveryCopyKeepsTheEarlierOne) {
    write_bytes(data, std::string(3 * LIMIT, 'x'));  // does not load
    write_bytes(side("veri.json.bak"), "önceki kurtarma kopyası");
    std::expected<void, std::string> saved;
    {
        FileSizeLimit limit(LIMIT);
        ASSERT_TRUE(limit.active());
        saved = save_data_file(data, save_test_state(2), false);
    }
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(),
              std::string("Bozuk dosyanın kurtarma kopyası alınamadı: ") + TOO_LARGE);
    EXPECT_EQ(read_bytes(side("veri.json.bak")), "önceki kurtarma kopyası");
    EXPECT_EQ(read_bytes(data), std::string(3 * LIMIT, 'x'));
    EXPECT_EQ(names(), (std::set<std::string>{"veri.json", "veri.json.bak"}));
}

TEST_F(FullDisk, FailedTemporaryFileLeavesNothingBehind) {
    ASSERT_TRUE(save_data_file(data, save_test_state(3), false));
    const std::string before = read_bytes(data);
    std::expected<void, std::string> saved;
    {
        FileSizeLimit limit(LIMIT);
        ASSERT_TRUE(limit.active());
        saved = save_data_file(data, large, false);
    }
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), std::string("Geçici dosya yazılamadı: ") + TOO_LARGE);
    EXPECT_EQ(read_bytes(data), before);
    EXPECT_EQ(names(), std::set<std::string>{"veri.json"});
}

// The copies made before an update and before a restore.
TEST_F(FullDisk, FailedCopyAsideKeepsTheEarlierCopy) {
    ASSERT_TRUE(save_data_file(data, large, false));
    const std::string current = read_bytes(data);
    for (const char* name : {"veri-guncelleme-oncesi.json", "veri-yukleme-oncesi.json"}) {
        SCOPED_TRACE(name);
        write_bytes(side(name), "önceki kopya");
        std::expected<std::optional<fs::path>, std::string> copied;
        {
            FileSizeLimit limit(LIMIT);
            ASSERT_TRUE(limit.active());
            copied = copy_data_file_aside(data, name);
        }
        ASSERT_FALSE(copied);
        EXPECT_EQ(copied.error(), TOO_LARGE);
        EXPECT_EQ(read_bytes(side(name)), "önceki kopya");
        EXPECT_EQ(read_bytes(data), current);
    }
    EXPECT_EQ(names(), (std::set<std::string>{"veri.json", "veri-guncelleme-oncesi.json",
                                              "veri-yukleme-oncesi.json"}));
}

}  // namespace
}  // namespace kx
