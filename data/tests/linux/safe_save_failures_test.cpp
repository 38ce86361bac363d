// Failures of the save that a root user can provoke on Linux. Each one must leave the data file
// as it was and give the exact message.
#include <gtest/gtest.h>

#include "file_size_limit.hpp"
#include "immutable_flag.hpp"
#include "kx/data/data_file.hpp"
#include "kx/data/safe_save.hpp"
#include "save_test_state.hpp"
#include "temp_folder.hpp"

namespace kx {
namespace {

using testing::read_bytes;
using testing::save_test_state;
using testing::write_bytes;

class SaveFailure : public ::testing::Test {
protected:
    testing::TempFolder folder;
    std::filesystem::path data = folder.path() / "Kestrane" / "veri.json";
    std::filesystem::path side(const char* name) const { return data.parent_path() / name; }

    std::string save_and_get_error() {
        const auto saved = save_data_file(data, save_test_state(2), false);
        EXPECT_FALSE(saved);
        return saved ? std::string() : saved.error();
    }
};

TEST_F(SaveFailure, FolderInPlaceOfTheDataFile) {
    std::filesystem::create_directories(data / "inside");

    EXPECT_EQ(save_and_get_error(),
              "Bozuk dosyanın kurtarma kopyası alınamadı: Is a directory (os error 21)");
    EXPECT_TRUE(std::filesystem::is_directory(data / "inside"));
    EXPECT_FALSE(std::filesystem::exists(side("veri.json.bak")));
    EXPECT_FALSE(std::filesystem::exists(side("veri.json.tmp")));
}

TEST_F(SaveFailure, FolderNamedLikeTheTemporaryFile) {
    ASSERT_TRUE(save_data_file(data, save_test_state(1), false));
    const std::string before = read_bytes(data);
    std::filesystem::create_directories(side("veri.json.tmp"));

    EXPECT_EQ(save_and_get_error(), "Geçici dosya yazılamadı: Is a directory (os error 21)");
    EXPECT_EQ(read_bytes(data), before);
}

TEST_F(SaveFailure, FileInPlaceOfTheDataFolderOrAboveIt) {
    struct Case {
        std::filesystem::path file;
        std::filesystem::path data;
        const char* message;
    };
    const auto in_place = folder.path() / "Kestrane";
    const auto above = folder.path() / "above";
    const Case cases[] = {
        {in_place, in_place / "veri.json",
         "Kayıt klasörü oluşturulamadı: File exists (os error 17)"},
        {above, above / "Kestrane" / "veri.json",
         "Kayıt klasörü oluşturulamadı: Not a directory (os error 20)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        write_bytes(c.file, "a file");
        data = c.data;

        EXPECT_EQ(save_and_get_error(), c.message);
        EXPECT_EQ(read_bytes(c.file), "a file");
    }
}

// An immutable file cannot be replaced, deleted or renamed onto, even by root: the rename
// fails as a file locked by another program does on Windows, and the fallback through the swap
// file runs. The flag is taken off again before the folder is removed.
class ImmutableDataFile : public SaveFailure {
protected:
    void SetUp() override {
        ASSERT_TRUE(save_data_file(data, save_test_state(1), false));
        before = read_bytes(data);
        if (!set_immutable(true)) GTEST_SKIP() << "no immutable flag here (not root or not ext4)";
    }
    void TearDown() override { set_immutable(false); }

    bool set_immutable(bool on) { return testing::set_immutable(data, on); }

    std::string before;
};

TEST_F(ImmutableDataFile, FallbackFailsAndTheDataFileStays) {
    EXPECT_EQ(save_and_get_error(),
              "Kayıt tamamlanamadı: Operation not permitted (os error 1) "
              "(Operation not permitted (os error 1))");
    EXPECT_EQ(read_bytes(data), before);
    EXPECT_FALSE(std::filesystem::exists(side("veri.json.tmp")));
    // Renaming it back failed too, so the swap copy stays as the spare.
    EXPECT_EQ(read_bytes(side("veri.json.swap")), before);
}

TEST_F(ImmutableDataFile, ALinkAtTheSwapFileIsReplacedNotWrittenThrough) {
    const auto victim = folder.path() / "baska.txt";
    write_bytes(victim, "başka bir dosya");
    std::filesystem::create_symlink(victim, side("veri.json.swap"));
    EXPECT_FALSE(save_data_file(data, save_test_state(2), false));
    EXPECT_EQ(read_bytes(victim), "başka bir dosya");
    EXPECT_FALSE(std::filesystem::is_symlink(side("veri.json.swap")));
    EXPECT_EQ(read_bytes(side("veri.json.swap")), before);
}

TEST_F(ImmutableDataFile, SwapCopyFailsAndTheDataFileStays) {
    std::filesystem::create_directories(side("veri.json.swap"));

    EXPECT_EQ(save_and_get_error(),
              "Kayıt tamamlanamadı: takas kopyası alınamadı: Is a directory (os error 21) "
              "(Operation not permitted (os error 1))");
    EXPECT_EQ(read_bytes(data), before);
    EXPECT_FALSE(std::filesystem::exists(side("veri.json.tmp")));
}

// The swap copy fails halfway (a full disk): an earlier swap file of the name stays whole.
TEST_F(ImmutableDataFile, FailedSwapCopyKeepsTheEarlierSwapFile) {
    // A data file far larger than the new document, which alone fits under the limit.
    set_immutable(false);
    ASSERT_TRUE(save_data_file(data, save_test_state(1, 300), false));
    before = read_bytes(data);
    ASSERT_TRUE(set_immutable(true));
    write_bytes(side("veri.json.swap"), "önceki takas");
    std::string error;
    {
        testing::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        error = save_and_get_error();
    }
    EXPECT_EQ(error, std::string("Kayıt tamamlanamadı: takas kopyası alınamadı: ") +
                         testing::TOO_LARGE + " (Operation not permitted (os error 1))");
    EXPECT_EQ(read_bytes(side("veri.json.swap")), "önceki takas");
    EXPECT_EQ(read_bytes(data), before);
}

// Through a link, the fall-back works beside the link's target, which it cannot replace here.
TEST(ImmutableLinkedDataFile, TheSwapFileLiesBesideTheTarget) {
    testing::TempFolder folder;
    const auto data = folder.path() / "Kestrane" / "veri.json";
    const auto target = folder.path() / "senkron" / "veri.json";
    ASSERT_TRUE(save_data_file(target, save_test_state(1), false));
    const std::string before = read_bytes(target);
    std::filesystem::create_directories(data.parent_path());
    std::filesystem::create_symlink(target, data);
    if (!testing::set_immutable(target, true)) GTEST_SKIP() << "no immutable flag here";

    const auto saved = save_data_file(data, save_test_state(2), false);
    testing::set_immutable(target, false);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(std::filesystem::is_symlink(data));
    EXPECT_EQ(read_bytes(target), before);
    EXPECT_EQ(read_bytes(target.parent_path() / "veri.json.swap"), before);
    EXPECT_FALSE(std::filesystem::exists(data.parent_path() / "veri.json.swap"));
}

TEST(CopyDataFileAside, CopyErrorIsReported) {
    testing::TempFolder folder;
    const auto data = folder.path() / "veri.json";
    write_bytes(data, "current");
    std::filesystem::create_directories(folder.path() / "veri-yukleme-oncesi.json");

    const auto copied = copy_data_file_aside(data, "veri-yukleme-oncesi.json");
    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error(), "Is a directory (os error 21)");
    EXPECT_EQ(read_bytes(data), "current");
}

}  // namespace
}  // namespace kx
