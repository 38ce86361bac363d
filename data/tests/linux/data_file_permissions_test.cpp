// The data file holds client names and tax numbers: a save replaces it with a file that keeps
// its permission bits, owner and group, and the copies made of it are no more open than it is.
// Whether a file counts as read-only depends on who asks: these run the save as another user.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "kx/data/data_file.hpp"
#include "kx/data/persisted_state.hpp"
#include "kx/data/safe_save.hpp"
#include "other_user.hpp"
#include "save_test_state.hpp"
#include "temp_folder.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;
using testing::OTHER_USER;
using testing::OTHER_USERS_GROUP;
using testing::save_test_state;
using testing::SHARED_GROUP;
using testing::write_bytes;

constexpr uid_t ROOT = 0;

struct Facts {
    mode_t mode;
    uid_t owner;
    gid_t group;
    bool operator==(const Facts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Facts& facts) {
    return out << std::oct << facts.mode << std::dec << " " << facts.owner << ":" << facts.group;
}

Facts facts_of(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return Facts{st.st_mode & 07777, st.st_uid, st.st_gid};
}

void set_facts(const fs::path& path, const Facts& facts) {
    ASSERT_EQ(::chown(path.c_str(), facts.owner, facts.group), 0) << path;
    ASSERT_EQ(::chmod(path.c_str(), facts.mode), 0) << path;
}

class DataFilePermissions : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "owners and groups are set by root only";
        fs::create_directories(data.parent_path());
        testing::open_to_other_user(folder.path());
    }
    std::string save(int marker) {
        const auto saved = save_data_file(data, save_test_state(marker), false);
        return saved ? "" : saved.error();
    }
    fs::path beside(const char* name) const { return data.parent_path() / name; }

    testing::TempFolder folder;
    fs::path data = folder.path() / "Kestrane" / "veri.json";
};

TEST_F(DataFilePermissions, TheReplacedFilesBitsOwnerAndGroupAreKept) {
    // A new file is made as any other the process makes.
    ASSERT_EQ(save(1), "");
    write_bytes(beside("yeni.txt"), "");
    EXPECT_EQ(facts_of(data).mode, facts_of(beside("yeni.txt")).mode);

    for (const Facts kept : {Facts{0600, 0, 0}, Facts{0640, 4242, 4343}, Facts{0604, 0, 4343}}) {
        SCOPED_TRACE(::testing::PrintToString(kept));
        set_facts(data, kept);
        ASSERT_EQ(save(2), "");
        ASSERT_EQ(save(3), "");
        EXPECT_EQ(facts_of(data), kept);
    }
}

// Start-up read the state from a side file: the first save makes the data file as closed as
// that file, whether the data file was missing, damaged or a link to a file yet to be made.
TEST_F(DataFilePermissions, ARecoveredDataFileTakesThePermissionsOfTheFileItWasReadFrom) {
    const Facts closed{0600, 4242, 4343};
    const fs::path target = folder.path() / "senkron" / "veri.json";
    const struct {
        const char* case_name;
        const char* side;
        bool damaged;  // a torn data file stands there, open to all
        bool linked;   // the data file's path is a link to target, which is not there yet
    } cases[] = {
        {"swap file, no data file", "veri.json.swap", false, false},
        {"temporary file, no data file", "veri.json.tmp", false, false},
        {"swap file, torn data file", "veri.json.swap", true, false},
        {"swap file beside a link's target", "veri.json.swap", false, true},
    };
    fs::create_directories(target.parent_path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.case_name);
        fs::remove_all(data.parent_path());
        fs::remove_all(target.parent_path());
        fs::create_directories(data.parent_path());
        fs::create_directories(target.parent_path());
        if (c.linked) fs::create_symlink(target, data);
        const fs::path written = c.linked ? target : data;
        if (c.damaged) {
            write_bytes(written, "{ yarım");
            set_facts(written, Facts{0666, 0, 0});
        }
        const fs::path side = written.parent_path() / c.side;
        write_bytes(side, *print_state_document(save_test_state(1)));
        set_facts(side, closed);

        const DataFileLoad loaded = load_data_file(data);
        ASSERT_EQ(loaded.state, save_test_state(1));
        ASSERT_TRUE(save_data_file(data, *loaded.state, loaded.recovery_copy_due));
        EXPECT_EQ(facts_of(written), closed);
        ASSERT_EQ(save(2), "");
        EXPECT_EQ(facts_of(written), closed);
    }
}

// The recovery copy, the swap file's copy and the copies set aside hold what the data file
// holds: each is as closed as the data file it copies, whatever stood under its name before.
TEST_F(DataFilePermissions, CopiesOfTheDataFileAreAsClosedAsIt) {
    const Facts closed{0600, 4242, 4343};
    for (const char* name : {"veri.json.bak", "veri-guncelleme-oncesi.json"}) {
        write_bytes(beside(name), "önceki");
        set_facts(beside(name), Facts{0644, 0, 0});
    }
    write_bytes(data, "{ yarım");  // does not load: the save keeps it as veri.json.bak
    set_facts(data, closed);

    ASSERT_EQ(save(1), "");
    ASSERT_TRUE(copy_data_file_aside(data, "veri-guncelleme-oncesi.json"));
    for (const char* name : {"veri.json", "veri.json.bak", "veri-guncelleme-oncesi.json"}) {
        EXPECT_EQ(facts_of(beside(name)), closed) << name;
    }
}

// Another user saves: a file is read-only when no one may write it by its bits, or when that
// user may not write it; a file the user may write through its group is saved, again and again.
TEST_F(DataFilePermissions, ReadOnlyIsWhatTheSavingUserMayNotWrite) {
    const Facts users_folder{0755, OTHER_USER, OTHER_USERS_GROUP};
    const struct {
        Facts data_file;
        bool saved;
    } cases[] = {
        {{0464, 0, SHARED_GROUP}, true},  // root's, but its group may write
        {{0644, OTHER_USER, OTHER_USERS_GROUP}, true},
        {{0644, 0, 0}, false},                           // root's own
        {{0444, OTHER_USER, OTHER_USERS_GROUP}, false},  // the user's mark
        {{0444, 0, SHARED_GROUP}, false},
        {{0460, OTHER_USER, SHARED_GROUP}, false},  // its owner may not write it, whatever group
    };
    set_facts(data.parent_path(), users_folder);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.data_file));
        write_bytes(data, *print_state_document(save_test_state(1)));
        set_facts(data, c.data_file);

        const auto outcome = testing::as_other_user([this] {
            std::string errors = save(2);
            return errors + save(3);
        });
        if (!outcome) GTEST_SKIP() << "another user's ids cannot be taken here";
        if (c.saved) {
            EXPECT_EQ(*outcome, "");
            EXPECT_EQ(parse_state_file(testing::read_bytes(data)), save_test_state(3));
            // The user cannot give the file to root: it becomes the user's, with the group and
            // bits kept, and the write the user had through the group.
            const mode_t owners_write = c.data_file.owner == OTHER_USER ? 0 : 0600;
            EXPECT_EQ(facts_of(data),
                      (Facts{c.data_file.mode | owners_write, OTHER_USER, c.data_file.group}));
        } else {
            EXPECT_EQ(*outcome, "Veri dosyası salt okunur: " + data.string() +
                                    "Veri dosyası salt okunur: " + data.string());
            EXPECT_EQ(facts_of(data), c.data_file);
        }
        ASSERT_EQ(::chown(data.c_str(), 0, 0), 0);
    }
}

// A file the user may write but not read is no damaged file: start-up says that it cannot be
// read, where and why, every save says so too, and the file stays as it was, alone.
TEST_F(DataFilePermissions, AFileTheUserMayWriteButNotReadIsToldAsUnreadable) {
    const std::string held = *print_state_document(save_test_state(1));
    const std::string told =
        "Veri dosyası okunamıyor: " + data.string() + ": Permission denied (os error 13)";
    set_facts(data.parent_path(), Facts{0755, OTHER_USER, OTHER_USERS_GROUP});
    for (const Facts closed : {Facts{0602, ROOT, ROOT}, Facts{0620, ROOT, SHARED_GROUP}}) {
        SCOPED_TRACE(::testing::PrintToString(closed));
        write_bytes(data, held);
        set_facts(data, closed);

        const auto outcome = testing::as_other_user([this] {
            const DataFileLoad loaded = load_data_file(data);
            return loaded.unreadable.value_or("") + "|" + save(2) + "|" + save(3);
        });
        if (!outcome) GTEST_SKIP() << "another user's ids cannot be taken here";
        EXPECT_EQ(*outcome, told + "|" + told + "|" + told);
        EXPECT_EQ(testing::read_bytes(data), held);
        EXPECT_EQ(facts_of(data), closed);
        EXPECT_EQ(testing::names_in(data.parent_path()), std::set<std::string>{"veri.json"});
    }
}

// What each class of a file's bits gives someone: the owner's, else the group's, else everyone's
// (root is left out: its rights do not come from the bits).
mode_t rights_of(const Facts& file, uid_t user, const std::set<gid_t>& groups) {
    if (user == file.owner) return (file.mode >> 6) & 07;
    if (groups.contains(file.group)) return (file.mode >> 3) & 07;
    return file.mode & 07;
}

// Whatever someone may do with after, they could do with before: the saver, by its own groups,
// and anyone else, the old owner included, whichever of the two files' groups they are in.
void expect_no_one_gains(const Facts& before, const Facts& after) {
    constexpr uid_t STRANGER = 61299;
    const auto gained = [&](uid_t user, const std::set<gid_t>& groups) {
        return rights_of(after, user, groups) & ~rights_of(before, user, groups);
    };
    EXPECT_EQ(gained(OTHER_USER, {OTHER_USERS_GROUP, SHARED_GROUP}), 0U) << "the saver";
    const std::set<std::set<gid_t>> group_sets = {
        {}, {before.group}, {after.group}, {before.group, after.group}};
    for (const uid_t user : {before.owner, STRANGER}) {
        if (user == ROOT || user == OTHER_USER) continue;
        for (const auto& groups : group_sets) {
            EXPECT_EQ(gained(user, groups), 0U)
                << "user " << user << " in " << ::testing::PrintToString(groups);
        }
    }
}

// A user who cannot give the file back to its owner or its group makes it its own: no one, the
// members of the old group and the old owner included, may then do more with it than before,
// and the user keeps the reading and writing it had. Copies made of the file are fitted the
// same way.
TEST_F(DataFilePermissions, ASaverWhoCannotKeepTheOwnerOrGroupGivesNoOneANewRight) {
    const struct {
        Facts before;
        bool damaged;  // the file does not load: veri.json.bak is a copy of it
        Facts after;
    } cases[] = {
        {{0646, ROOT, ROOT}, false, {0644, OTHER_USER, OTHER_USERS_GROUP}},
        {{0604, OTHER_USER, 4343}, false, {0600, OTHER_USER, OTHER_USERS_GROUP}},
        {{0664, OTHER_USER, 4343}, false, {0644, OTHER_USER, OTHER_USERS_GROUP}},
        {{0464, ROOT, SHARED_GROUP}, false, {0664, OTHER_USER, SHARED_GROUP}},
        {{0466, 4242, SHARED_GROUP}, false, {0644, OTHER_USER, SHARED_GROUP}},
        {{0640, OTHER_USER, SHARED_GROUP}, false, {0640, OTHER_USER, SHARED_GROUP}},
        {{0646, ROOT, ROOT}, true, {0644, OTHER_USER, OTHER_USERS_GROUP}},
    };
    set_facts(data.parent_path(), Facts{0755, OTHER_USER, OTHER_USERS_GROUP});
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.before) + (c.damaged ? " damaged" : ""));
        fs::remove(beside("veri.json.bak"));
        write_bytes(data, c.damaged ? "{ yarım" : *print_state_document(save_test_state(1)));
        set_facts(data, c.before);

        const auto outcome = testing::as_other_user([this] { return save(2) + save(3); });
        if (!outcome) GTEST_SKIP() << "another user's ids cannot be taken here";
        ASSERT_EQ(*outcome, "");
        EXPECT_EQ(facts_of(data), c.after);
        expect_no_one_gains(c.before, facts_of(data));
        if (c.damaged) {
            EXPECT_EQ(facts_of(beside("veri.json.bak")), c.after);
        }
    }
}

}  // namespace
}  // namespace kx
