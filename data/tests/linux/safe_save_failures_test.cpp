// Failures of the save that a root user can provoke on Linux, some of them met by another user.
// Each one must leave the data file as it was and give the exact message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "file_size_limit.hpp"
#include "immutable_flag.hpp"
#include "kx/data/data_file.hpp"
#include "kx/data/safe_save.hpp"
#include "other_user.hpp"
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

// An immutable file cannot be written, replaced or deleted, even by root: the save refuses it as
// read-only before it writes anything.
TEST_F(SaveFailure, ImmutableDataFileIsReadOnly) {
    ASSERT_TRUE(save_data_file(data, save_test_state(1), false));
    const std::string before = read_bytes(data);
    if (!testing::set_immutable(data, true))
        GTEST_SKIP() << "no immutable flag (not root or not ext4)";
    const auto saved = save_data_file(data, save_test_state(2), false);
    testing::set_immutable(data, false);

    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "Veri dosyası salt okunur: " + data.string());
    EXPECT_EQ(read_bytes(data), before);
    EXPECT_EQ(testing::names_in(data.parent_path()), std::set<std::string>{"veri.json"});
}

// A data file that may be written but neither replaced nor deleted, as a file another program
// holds open is on Windows: root's file, writable by everyone, in a folder whose sticky bit keeps
// any other user from replacing or deleting what is not theirs. Saved by another user, the rename
// onto it fails and the fall-back through the swap file runs.
class UnreplaceableDataFile : public SaveFailure {
protected:
    void SetUp() override {
        ASSERT_TRUE(save_data_file(data, save_test_state(1), false));
        before = read_bytes(data);
        make_unreplaceable(data);
    }
    // The folder holding file, and file, as described above.
    void make_unreplaceable(const std::filesystem::path& file) {
        testing::open_to_other_user(folder.path());
        std::filesystem::permissions(file.parent_path(), std::filesystem::perms(01777));
        std::filesystem::permissions(file, std::filesystem::perms(0666));
    }
    // Gives the save's message as the other user made it ("" when it succeeded).
    std::string others_save_error(const std::filesystem::path& saved_path) {
        const auto outcome = testing::as_other_user([&] {
            const auto saved = save_data_file(saved_path, save_test_state(2), false);
            return saved ? std::string() : saved.error();
        });
        if (!outcome) ADD_FAILURE() << "another user's ids cannot be taken here";
        return outcome.value_or("");
    }
    // What the other user leaves stays theirs to replace beside root's files.
    static void give_to_other_user(const std::filesystem::path& path) {
        ASSERT_EQ(::lchown(path.c_str(), testing::OTHER_USER, testing::OTHER_USERS_GROUP), 0);
    }

    std::string before;
};

TEST_F(UnreplaceableDataFile, FallbackFailsAndTheDataFileStays) {
    EXPECT_EQ(others_save_error(data),
              "Kayıt tamamlanamadı: Operation not permitted (os error 1) "
              "(Operation not permitted (os error 1))");
    EXPECT_EQ(read_bytes(data), before);
    EXPECT_FALSE(std::filesystem::exists(side("veri.json.tmp")));
    // Renaming it back failed too, so the swap copy stays as the spare.
    EXPECT_EQ(read_bytes(side("veri.json.swap")), before);
}

TEST_F(UnreplaceableDataFile, ALinkAtTheSwapFileIsReplacedNotWrittenThrough) {
    const auto victim = folder.path() / "baska.txt";
    write_bytes(victim, "başka bir dosya");
    std::filesystem::create_symlink(victim, side("veri.json.swap"));
    give_to_other_user(side("veri.json.swap"));
    EXPECT_NE(others_save_error(data), "");
    EXPECT_EQ(read_bytes(victim), "başka bir dosya");
    EXPECT_FALSE(std::filesystem::is_symlink(side("veri.json.swap")));
    EXPECT_EQ(read_bytes(side("veri.json.swap")), before);
}

TEST_F(UnreplaceableDataFile, SwapCopyFailsAndTheDataFileStays) {
    std::filesystem::create_directories(side("veri.json.swap"));
    give_to_other_user(side("veri.json.swap"));

    EXPECT_EQ(others_save_error(data),
              "Kayıt tamamlanamadı: takas kopyası alınamadı: Is a directory (os error 21) "
              "(Operation not permitted (os error 1))");
    EXPECT_EQ(read_bytes(data), before);
    EXPECT_FALSE(std::filesystem::exists(side("veri.json.tmp")));
}

// The swap copy fails halfway (a full disk): an earlier swap file of the name stays whole.
TEST_F(UnreplaceableDataFile, FailedSwapCopyKeepsTheEarlierSwapFile) {
    // A data file far larger than the new document, which alone fits under the limit.
    ASSERT_TRUE(save_data_file(data, save_test_state(1, 300), false));
    before = read_bytes(data);
    write_bytes(side("veri.json.swap"), "önceki takas");
    give_to_other_user(side("veri.json.swap"));
    const auto error = testing::as_other_user([&] {
        testing::FileSizeLimit limit(4096);
        if (!limit.active()) return std::string("no file-size limit");
        const auto saved = save_data_file(data, save_test_state(2), false);
        return saved ? std::string() : saved.error();
    });
    ASSERT_TRUE(error) << "another user's ids cannot be taken here";
    EXPECT_EQ(*error, std::string("Kayıt tamamlanamadı: takas kopyası alınamadı: ") +
                          testing::TOO_LARGE + " (Operation not permitted (os error 1))");
    EXPECT_EQ(read_bytes(side("veri.json.swap")), "önceki takas");
    EXPECT_EQ(read_bytes(data), before);
}

// Through a link, the fall-back works beside the link's target, which it cannot replace here.
TEST_F(UnreplaceableDataFile, TheSwapFileOfALinkedDataFileLiesBesideTheTarget) {
    const auto target = folder.path() / "senkron" / "veri.json";
    ASSERT_TRUE(save_data_file(target, save_test_state(1), false));
    make_unreplaceable(target);
    before = read_bytes(target);
    const auto link = folder.path() / "Kestrane" / "bag.json";
    std::filesystem::create_symlink(target, link);

    EXPECT_NE(others_save_error(link), "");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(read_bytes(target), before);
    EXPECT_EQ(read_bytes(target.parent_path() / "veri.json.swap"), before);
    EXPECT_FALSE(std::filesystem::exists(link.parent_path() / "bag.json.swap"));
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
