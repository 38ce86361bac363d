// A data file kept as a symbolic link (into a synchronised folder, say) is saved through the
// link: the link stays, its final target takes the new content, and the side files lie beside
// that target, where the rename onto it can happen in one step.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kx/data/data_file.hpp"
#include "kx/data/persisted_state.hpp"
#include "kx/data/safe_save.hpp"
#include "save_test_state.hpp"
#include "symbolic_links.hpp"
#include "temp_folder.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;
using testing::names_in;
using testing::read_bytes;
using testing::save_test_state;
using testing::write_bytes;

class DataFileLink : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(data.parent_path());
        fs::create_directories(target.parent_path());
    }

    testing::TempFolder folder;
    fs::path data = folder.path() / "Kestrane" / "veri.json";
    fs::path target = folder.path() / "senkron" / "veri.json";
    fs::path beside_target(const char* name) const { return target.parent_path() / name; }
};

TEST_F(DataFileLink, SavesThroughTheLinkWhicheverWayItPoints) {
    const auto middle = data.parent_path() / "ara.json";
    const struct {
        const char* form;
        fs::path written;  // what the link at the data file's path holds
        bool through_middle;
    } cases[] = {
        {"absolute", target, false},
        {"relative", fs::path("..") / "senkron" / "veri.json", false},
        {"two links", middle, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        fs::remove(data);
        fs::remove(middle);
        ASSERT_TRUE(save_data_file(target, save_test_state(1), false));
        if (c.through_middle) {
            if (const auto refused = testing::make_link(target, middle); !refused.empty()) {
                GTEST_SKIP() << refused;
            }
        }
        if (const auto refused = testing::make_link(c.written, data); !refused.empty()) {
            GTEST_SKIP() << refused;
        }
        ASSERT_EQ(load_data_file(data).state, save_test_state(1));

        ASSERT_TRUE(save_data_file(data, save_test_state(2), false));
        EXPECT_TRUE(fs::is_symlink(data));
        EXPECT_EQ(fs::read_symlink(data), c.written);
        EXPECT_EQ(parse_state_file(read_bytes(target)), save_test_state(2));
        EXPECT_EQ(load_data_file(data).state, save_test_state(2));
        EXPECT_EQ(names_in(target.parent_path()), std::set<std::string>{"veri.json"});
        if (c.through_middle) {
            EXPECT_TRUE(fs::is_symlink(middle));
            EXPECT_EQ(names_in(data.parent_path()),
                      (std::set<std::string>{"ara.json", "veri.json"}));
        } else {
            EXPECT_EQ(names_in(data.parent_path()), std::set<std::string>{"veri.json"});
        }
    }
}

// A target that does not load is kept beside itself; links planted there under the side files'
// names are replaced, never written through.
TEST_F(DataFileLink, RecoveryCopyGoesBesideTheTargetPastPlantedLinks) {
    write_bytes(target, "{ yarım");
    const auto victim = folder.path() / "baska.txt";
    write_bytes(victim, "başka bir dosya");
    if (const auto refused = testing::make_link(target, data); !refused.empty()) {
        GTEST_SKIP() << refused;
    }
    for (const char* name : {"veri.json.tmp", "veri.json.bak", "veri.json.swap"}) {
        ASSERT_EQ(testing::make_link(victim, beside_target(name)), "");
    }

    ASSERT_TRUE(save_data_file(data, save_test_state(3), false));
    EXPECT_EQ(read_bytes(victim), "başka bir dosya");
    EXPECT_FALSE(fs::is_symlink(beside_target("veri.json.bak")));
    EXPECT_EQ(read_bytes(beside_target("veri.json.bak")), "{ yarım");
    EXPECT_EQ(parse_state_file(read_bytes(target)), save_test_state(3));
    EXPECT_TRUE(fs::is_symlink(data));
    EXPECT_EQ(names_in(data.parent_path()), std::set<std::string>{"veri.json"});
}

// A link whose target is not there yet: the first save makes the target; start-up finds the
// data beside it after a kill inside the save's fall-back.
TEST_F(DataFileLink, ALinkToAMissingFileGetsItAndItsSideFilesAreRead) {
    if (const auto refused = testing::make_link(target, data); !refused.empty()) {
        GTEST_SKIP() << refused;
    }
    write_bytes(beside_target("veri.json.swap"), *print_state_document(save_test_state(4)));
    EXPECT_EQ(load_data_file(data).state, save_test_state(4));

    ASSERT_TRUE(save_data_file(data, save_test_state(5), false));
    EXPECT_TRUE(fs::is_symlink(data));
    EXPECT_EQ(parse_state_file(read_bytes(target)), save_test_state(5));
    EXPECT_EQ(names_in(target.parent_path()), std::set<std::string>{"veri.json"});
}

// The folder a link points into is not made: a synchronised folder that is not there (not
// mounted, say) is no place to create one.
TEST_F(DataFileLink, ALinkIntoAMissingFolderFailsAndMakesNothing) {
    const auto gone = folder.path() / "takili-degil" / "veri.json";
    if (const auto refused = testing::make_link(gone, data); !refused.empty()) {
        GTEST_SKIP() << refused;
    }
    const auto saved = save_data_file(data, save_test_state(6), false);
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().starts_with("Geçici dosya yazılamadı: ")) << saved.error();
    EXPECT_FALSE(fs::exists(gone.parent_path()));
    EXPECT_TRUE(fs::is_symlink(data));
}

// A link that leads back to itself cannot be saved through; it stays, and nothing is written.
TEST_F(DataFileLink, ALinkLoopIsRefused) {
    const auto other = data.parent_path() / "ara.json";
    for (const auto& [at, to] : {std::pair{data, other}, std::pair{other, data}}) {
        if (const auto refused = testing::make_link(to, at); !refused.empty()) {
            GTEST_SKIP() << refused;
        }
    }
    EXPECT_TRUE(load_data_file(data).recovery_copy_due);
    const auto saved = save_data_file(data, save_test_state(9), false);
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().starts_with("Veri dosyasının bağlantısı izlenemedi: "))
        << saved.error();
    EXPECT_TRUE(fs::is_symlink(data));
    EXPECT_EQ(names_in(data.parent_path()), (std::set<std::string>{"ara.json", "veri.json"}));
}

TEST_F(DataFileLink, AReadOnlyTargetIsRefusedByItsOwnPath) {
    ASSERT_TRUE(save_data_file(target, save_test_state(7), false));
    const std::string before = read_bytes(target);
    if (const auto refused = testing::make_link(target, data); !refused.empty()) {
        GTEST_SKIP() << refused;
    }
    fs::permissions(target,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    const auto saved = save_data_file(data, save_test_state(8), false);
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_FALSE(saved);
    const std::u8string utf8 = target.u8string();
    EXPECT_EQ(saved.error(), "Veri dosyası salt okunur: " + std::string(utf8.begin(), utf8.end()));
    EXPECT_EQ(read_bytes(target), before);
    EXPECT_TRUE(fs::is_symlink(data));
}

}  // namespace
}  // namespace kx
