// A data file the user marked read-only stays as it is: the save refuses it rather than
// replacing it with a writable file (Linux) or failing halfway through its fall-back (Windows).
#include <gtest/gtest.h>

#include <set>
#include <string>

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

constexpr fs::perms ANY_WRITE =
    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

bool writable(const fs::path& path) {
    return (fs::status(path).permissions() & fs::perms::owner_write) != fs::perms::none;
}

class ReadOnlyDataFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(save_data_file(data, save_test_state(1), false));
        before = read_bytes(data);
    }
    // A read-only file cannot be deleted on Windows: the folder goes only once it is writable.
    void TearDown() override {
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            std::error_code ignored;
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
        }
    }
    std::string data_text() const {
        const std::u8string utf8 = data.u8string();
        return std::string(utf8.begin(), utf8.end());
    }

    testing::TempFolder folder;
    fs::path data = folder.path() / "Kestrane" / "veri.json";
    std::string before;
};

TEST_F(ReadOnlyDataFile, TheSaveIsRefusedAndTheFileStaysAsItWas) {
    // Loadable or not (the latter would otherwise be copied aside first), it is left alone.
    for (const std::string& held : {before, std::string("{ yarım")}) {
        SCOPED_TRACE(held);
        fs::permissions(data, fs::perms::owner_write, fs::perm_options::add);
        write_bytes(data, held);
        fs::permissions(data, ANY_WRITE, fs::perm_options::remove);

        const auto saved = save_data_file(data, save_test_state(2), false);
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error(), "Veri dosyası salt okunur: " + data_text());
        EXPECT_EQ(read_bytes(data), held);
        EXPECT_FALSE(writable(data));
        EXPECT_EQ(testing::names_in(data.parent_path()), std::set<std::string>{"veri.json"});
    }

    // Made writable again, the next save goes through.
    fs::permissions(data, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(save_data_file(data, save_test_state(3), false));
    EXPECT_EQ(parse_state_file(read_bytes(data)), save_test_state(3));
}

// The mark means something only on a file: a read-only folder in the data file's place is
// refused as any folder there is.
TEST_F(ReadOnlyDataFile, AReadOnlyFolderInItsPlaceIsNoReadOnlyFile) {
    fs::remove(data);
    fs::create_directories(data / "icerik");
    fs::permissions(data, ANY_WRITE, fs::perm_options::remove);

    const auto saved = save_data_file(data, save_test_state(5), false);
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().starts_with("Bozuk dosyanın kurtarma kopyası alınamadı: "))
        << saved.error();
    EXPECT_TRUE(fs::is_directory(data / "icerik"));
}

// Read-only files beside the data file are no reason to refuse it.
TEST_F(ReadOnlyDataFile, ReadOnlyCopiesBesideItDoNotCount) {
    const auto copy = data.parent_path() / "veri-guncelleme-oncesi.json";
    write_bytes(copy, "önceki kopya");
    fs::permissions(copy, ANY_WRITE, fs::perm_options::remove);

    ASSERT_TRUE(save_data_file(data, save_test_state(4), false));
    EXPECT_EQ(parse_state_file(read_bytes(data)), save_test_state(4));
    EXPECT_TRUE(writable(data));
}

}  // namespace
}  // namespace kx
