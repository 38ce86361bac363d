// When the rename onto the data file fails, the save moves the old file aside as veri.json.swap,
// deletes the data file and renames the new one into place. A kill inside that fall-back leaves
// the data only in the swap or the temporary file; start-up must find it there.
#include <gtest/gtest.h>

#include <set>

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

class DataFileRecovery : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(data.parent_path()); }

    // Lays out the files a moment of a save leaves (nullptr: no such file).
    void lay_out(const std::string* data_bytes, const std::string* swap_bytes,
                 const std::string* temporary_bytes) const {
        for (const auto& [path, bytes] : {std::pair{data, data_bytes}, std::pair{swap, swap_bytes},
                                          std::pair{temporary, temporary_bytes}}) {
            fs::remove(path);
            if (bytes != nullptr) write_bytes(path, *bytes);
        }
    }
    // Start-up's state: of save_test_state(1, 3) (previous), save_test_state(2, 5) (next), or
    // (0) none.
    static void expect_state(const DataFileLoad& loaded, int expected) {
        if (expected == 0) {
            EXPECT_FALSE(loaded.state);
        } else {
            EXPECT_EQ(loaded.state, save_test_state(expected, expected == 1 ? 3 : 5));
        }
    }

    testing::TempFolder folder;
    fs::path data = folder.path() / "Kestrane" / "veri.json";
    fs::path swap = folder.path() / "Kestrane" / "veri.json.swap";
    fs::path temporary = folder.path() / "Kestrane" / "veri.json.tmp";
    std::string previous = *print_state_document(save_test_state(1, 3));
    std::string next = *print_state_document(save_test_state(2, 5));
    // A document with a card this version cannot read (it has no name): it loads without it.
    std::string losing =
        R"({"uygulama":"kestrane","cariler":[{"id":"c1","name":"A"},{"id":"c2"}]})";
};

// The files each moment of the fall-back leaves, and the state start-up must then show.
TEST_F(DataFileRecovery, AKillAtEachStepLeavesAStateThatLoads) {
    const std::string torn = next.substr(0, next.size() / 2);
    const struct {
        const char* moment;
        const std::string* data;  // nullptr: no such file
        const std::string* swap;
        const std::string* temporary;
        int expected;  // marker of the state loaded; 0: the defaults
    } cases[] = {
        {"new file written, rename not yet done", &previous, nullptr, &next, 1},
        {"swap copy being made", &previous, &torn, &next, 1},
        {"data file deleted", nullptr, &previous, &next, 1},
        {"new file in place, swap not yet deleted", &next, &previous, nullptr, 2},
        {"undo done, temporary file not yet deleted", &previous, nullptr, &next, 1},
        {"first save ever, before its rename", nullptr, nullptr, &next, 2},
        {"swap that does not load", nullptr, &torn, &next, 2},
        {"nothing that loads", nullptr, &torn, &torn, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        lay_out(c.data, c.swap, c.temporary);

        const DataFileLoad loaded = load_data_file(data);
        expect_state(loaded, c.expected);
        // A recovered file is read, never moved: the data file is written by the next save.
        EXPECT_FALSE(loaded.recovery_copy_due);
        EXPECT_EQ(fs::exists(data), c.data != nullptr);

        // The next complete save leaves the data file alone, the stale swap file removed.
        const auto state = loaded.state.value_or(PersistedState{});
        ASSERT_TRUE(save_data_file(data, state, loaded.recovery_copy_due));
        EXPECT_EQ(parse_state_file(read_bytes(data)), state);
        EXPECT_EQ(testing::names_in(data.parent_path()), std::set<std::string>{"veri.json"});
    }
}

// The swap file may be the only copy there is: a save that does not complete keeps it.
TEST_F(DataFileRecovery, ASaveThatFailsKeepsTheSwapFile) {
    write_bytes(swap, previous);
    fs::create_directories(temporary);  // the temporary file cannot be written

    EXPECT_FALSE(save_data_file(data, save_test_state(3), false));
    EXPECT_EQ(read_bytes(swap), previous);
    EXPECT_EQ(load_data_file(data).state, save_test_state(1, 3));
}

// A data file that loads is what start-up reads, whatever lies beside it.
TEST_F(DataFileRecovery, SideFilesAreIgnoredWhileTheDataFileLoads) {
    write_bytes(swap, previous);
    write_bytes(temporary, previous);
    write_bytes(data, next);
    const DataFileLoad loaded = load_data_file(data);
    EXPECT_EQ(loaded.state, save_test_state(2, 5));
    EXPECT_FALSE(loaded.recovery_copy_due);
}

// A data file that is there but does not load (emptied, torn) gives way to a side file that
// loads; the next save keeps the damaged file as veri.json.bak and removes the swap file, whose
// content is now in the data file.
TEST_F(DataFileRecovery, ADataFileThatDoesNotLoadGivesWayToALoadableSideFile) {
    const std::string torn = next.substr(0, next.size() / 2);
    const struct {
        const char* case_name;
        std::string data;
        const std::string* swap;  // nullptr: no such file
        const std::string* temporary;
        int expected;  // marker of the state loaded; 0: the defaults
    } cases[] = {
        {"empty data file, loadable swap", "", &previous, nullptr, 1},
        {"torn data file, swap and temporary file", torn, &previous, &next, 1},
        {"torn data file, torn swap, complete temporary file", "{ yarım", &torn, &next, 2},
        {"empty data file, nothing that loads beside it", "", &torn, &torn, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.case_name);
        lay_out(&c.data, c.swap, c.temporary);

        const DataFileLoad loaded = load_data_file(data);
        expect_state(loaded, c.expected);
        EXPECT_TRUE(loaded.recovery_copy_due);
        EXPECT_EQ(read_bytes(data), c.data);  // start-up writes nothing

        const auto state = loaded.state.value_or(PersistedState{});
        ASSERT_TRUE(save_data_file(data, state, loaded.recovery_copy_due));
        EXPECT_EQ(parse_state_file(read_bytes(data)), state);
        EXPECT_EQ(read_bytes(data.parent_path() / "veri.json.bak"), c.data);
        EXPECT_EQ(testing::names_in(data.parent_path()),
                  (std::set<std::string>{"veri.json", "veri.json.bak"}));
        fs::remove(data.parent_path() / "veri.json.bak");
    }
}

// A side file that held something this version cannot read is kept
// whole as veri.json.bak by the first save, which writes the data file without it.
TEST_F(DataFileRecovery, ASideFileWithWhatCannotBeReadIsKeptAsRecoveryCopy) {
    for (const fs::path& side : {swap, temporary}) {
        SCOPED_TRACE(side.filename().string());
        write_bytes(side, losing);

        const DataFileLoad loaded = load_data_file(data);
        ASSERT_TRUE(loaded.state);
        EXPECT_EQ(loaded.state->cariler.size(), 1U);
        EXPECT_TRUE(loaded.recovery_copy_due);

        ASSERT_TRUE(save_data_file(data, *loaded.state, loaded.recovery_copy_due));
        EXPECT_EQ(read_bytes(data.parent_path() / "veri.json.bak"), losing);
        EXPECT_EQ(parse_state_file(read_bytes(data)), loaded.state);
        EXPECT_EQ(testing::names_in(data.parent_path()),
                  (std::set<std::string>{"veri.json", "veri.json.bak"}));
        fs::remove(data);
        fs::remove(data.parent_path() / "veri.json.bak");
    }
}

// When the data file is damaged too, veri.json.bak keeps the data file, and the side file that
// held what this version cannot read is kept beside it under its own name followed by ".bak":
// no file holds that item otherwise. Later saves and start-up's cleanup leave both copies.
TEST_F(DataFileRecovery, ASideFilesUnreadableItemSurvivesADamagedDataFile) {
    const std::string torn = next.substr(0, next.size() / 2);
    const struct {
        const char* case_name;
        std::string data;
        fs::path side;
        const char* copy_name;
    } cases[] = {
        {"torn data file, swap file", torn, swap, "veri.json.swap.bak"},
        {"empty data file, temporary file", "", temporary, "veri.json.tmp.bak"},
        {"torn data file, temporary file", torn, temporary, "veri.json.tmp.bak"},
    };
    const fs::path bak = data.parent_path() / "veri.json.bak";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.case_name);
        const fs::path copy = data.parent_path() / c.copy_name;
        write_bytes(data, c.data);
        write_bytes(c.side, losing);

        const DataFileLoad loaded = load_data_file(data);
        ASSERT_TRUE(loaded.state);
        EXPECT_EQ(loaded.state->cariler.size(), 1U);
        EXPECT_TRUE(loaded.recovery_copy_due);

        ASSERT_TRUE(save_data_file(data, *loaded.state, loaded.recovery_copy_due));
        EXPECT_EQ(parse_state_file(read_bytes(data)), loaded.state);
        EXPECT_EQ(read_bytes(bak), c.data);
        EXPECT_EQ(read_bytes(copy), losing);
        const std::set<std::string> kept = {"veri.json", "veri.json.bak", c.copy_name};
        EXPECT_EQ(testing::names_in(data.parent_path()), kept);

        ASSERT_TRUE(save_data_file(data, save_test_state(4), false));
        remove_save_leftovers(data);
        ASSERT_TRUE(save_data_file(data, save_test_state(5), false));
        EXPECT_EQ(read_bytes(bak), c.data);
        EXPECT_EQ(read_bytes(copy), losing);
        EXPECT_EQ(testing::names_in(data.parent_path()), kept);
        for (const auto& name : kept) fs::remove(data.parent_path() / name);
    }
}

// A side file whose copy cannot be made is not given up: the save fails as when veri.json.bak
// cannot be written, and every file stays as it was for the next start to read again.
TEST_F(DataFileRecovery, ASideFileThatCannotBeCopiedIsNotReplaced) {
    write_bytes(data, "{ yarım");
    write_bytes(temporary, losing);
    fs::create_directories(data.parent_path() / "veri.json.tmp.bak");  // cannot be replaced

    const DataFileLoad loaded = load_data_file(data);
    ASSERT_TRUE(loaded.state);
    const auto saved = save_data_file(data, *loaded.state, loaded.recovery_copy_due);
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().starts_with("Bozuk dosyanın kurtarma kopyası alınamadı: "))
        << saved.error();
    EXPECT_EQ(read_bytes(data), "{ yarım");
    EXPECT_EQ(read_bytes(temporary), losing);
    EXPECT_EQ(load_data_file(data).state, loaded.state);
}

}  // namespace
}  // namespace kx
