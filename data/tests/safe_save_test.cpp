/*
 * Tests the save and load of the data file. save_data_file writes the state as a JSON document,
 * creating the folder if needed, and leaves no veri.json.tmp or veri.json.swap behind whether it
 * succeeds or fails. Before replacing a file that does not load, or any file when the caller
 * passes true for a due recovery copy, it keeps the old bytes as veri.json.bak. load_data_file
 * reports the state it could read and whether such a copy is due, so its result feeds the next
 * save. copy_data_file_aside and print_json_document are checked on their own.
 */
#include "kx/data/safe_save.hpp"

#include <gtest/gtest.h>

#include "kx/data/data_file.hpp"
#include "kx/data/persisted_state.hpp"
#include "persisted_state_json.hpp"
#include "save_test_state.hpp"
#include "symbolic_links.hpp"
#include "temp_folder.hpp"

namespace kx {
namespace {

using testing::read_bytes;
using testing::save_test_state;
using testing::write_bytes;

class SafeSave : public ::testing::Test {
protected:
    testing::TempFolder folder;
    // The data folder does not exist until a save creates it inside the temporary folder.
    std::filesystem::path data = folder.path() / "Kestrane" / "veri.json";
    std::filesystem::path side(const char* name) const { return data.parent_path() / name; }

    void expect_no_side_files() const {
        EXPECT_FALSE(std::filesystem::exists(side("veri.json.tmp")));
        EXPECT_FALSE(std::filesystem::exists(side("veri.json.swap")));
    }
    // Gives nothing when the bytes do not parse as a saved state, so the tests can compare it
    // straight with a state.
    std::optional<PersistedState> load() const { return parse_state_file(read_bytes(data)); }
};

TEST_F(SafeSave, FirstSaveCreatesTheFolderAndWritesALoadableFileOnly) {
    const auto state = save_test_state(1);
    ASSERT_TRUE(save_data_file(data, state, false));

    EXPECT_EQ(load(), state);
    const std::string text = read_bytes(data);
    EXPECT_TRUE(text.starts_with("{\n  \"activeCari\": \"\",\n  \"cariler\": [\n    {\n"));
    EXPECT_TRUE(text.ends_with("\n}"));
    EXPECT_NE(text.find("1.200,00 ₺ + KDV"), std::string::npos);  // UTF-8, not \u escapes
    expect_no_side_files();
    EXPECT_FALSE(std::filesystem::exists(side("veri.json.bak")));
}

TEST_F(SafeSave, ReplacesALoadableFileWithoutRecoveryCopy) {
    ASSERT_TRUE(save_data_file(data, save_test_state(1, 30), false));
    const auto second = save_test_state(2, 1);
    ASSERT_TRUE(save_data_file(data, second, false));

    EXPECT_EQ(load(), second);
    expect_no_side_files();
    EXPECT_FALSE(std::filesystem::exists(side("veri.json.bak")));
}

// Each of these does not load: its bytes go to veri.json.bak (replacing an older copy) before
// the new document replaces it, and the save after that leaves the copy alone.
TEST_F(SafeSave, KeepsAFileThatDoesNotLoadAsRecoveryCopyOnce) {
    // The cases are plain text, an empty file, an empty object, an empty array, a lone byte order
    // mark and cut-off JSON; the test treats each as a file that does not load.
    for (const std::string bad : {"not json", "", "{}", "[]", "\xEF\xBB\xBF", "{\"history\": ["}) {
        SCOPED_TRACE(bad);
        // Needed only on the first pass, before any save has created the folder the bad file goes
        // into.
        std::filesystem::create_directories(data.parent_path());
        write_bytes(side("veri.json.bak"), "older recovery copy");
        write_bytes(data, bad);

        const auto state = save_test_state(3);
        ASSERT_TRUE(save_data_file(data, state, false));
        EXPECT_EQ(read_bytes(side("veri.json.bak")), bad);
        EXPECT_EQ(load(), state);
        expect_no_side_files();

        write_bytes(side("veri.json.bak"), "kept");
        // The file written by the first save loads, so this save makes no copy and the planted
        // text stays.
        ASSERT_TRUE(save_data_file(data, save_test_state(4), false));
        EXPECT_EQ(read_bytes(side("veri.json.bak")), "kept");
    }
}

// A byte order mark before a valid document does not stop it loading, so no copy is made, and the
// rewritten file starts directly with the brace.
TEST_F(SafeSave, AFileWithByteOrderMarkLoadsAndIsRewrittenWithoutIt) {
    std::filesystem::create_directories(data.parent_path());
    const auto printed = print_state_document(save_test_state(5));
    ASSERT_TRUE(printed);
    write_bytes(data, "\xEF\xBB\xBF" + *printed);

    ASSERT_TRUE(save_data_file(data, save_test_state(6), false));
    EXPECT_FALSE(std::filesystem::exists(side("veri.json.bak")));
    EXPECT_EQ(read_bytes(data).front(), '{');
}

// Start-up could not load the file; by the first save it loads again (it was only locked, say).
// It is kept all the same, since the state in memory is the defaults and not what it holds.
TEST_F(SafeSave, RecoveryCopyDueKeepsTheFileWhateverItHoldsNow) {
    ASSERT_TRUE(save_data_file(data, save_test_state(7, 5), false));
    const std::string good = read_bytes(data);

    // Passing true makes the save keep the current file even though it loads, and the default
    // state then replaces it.
    ASSERT_TRUE(save_data_file(data, PersistedState{}, true));
    EXPECT_EQ(read_bytes(side("veri.json.bak")), good);
    EXPECT_EQ(load(), PersistedState{});
}

TEST_F(SafeSave, RecoveryCopyDueWithNoFileCopiesNothing) {
    // With no file to keep, a due copy is simply skipped and the save still succeeds.
    ASSERT_TRUE(save_data_file(data, save_test_state(8), true));
    EXPECT_FALSE(std::filesystem::exists(side("veri.json.bak")));
    EXPECT_TRUE(load());
}

// A string with a byte that is not valid UTF-8 makes nlohmann::json throw type_error 316 when
// printing. The save reports that with its own prefix before touching the file, so the old bytes
// stay and no side file appears.
TEST_F(SafeSave, AStringThatIsNotUtf8FailsBeforeAnythingIsWritten) {
    ASSERT_TRUE(save_data_file(data, save_test_state(9), false));
    const std::string before = read_bytes(data);
    auto state = save_test_state(10);
    state.currency_symbol = "\xFF";

    const auto saved = save_data_file(data, state, false);
    ASSERT_FALSE(saved);
    EXPECT_TRUE(
        saved.error().starts_with("Yedek JSON'u üretilemedi: [json.exception.type_error.316]"))
        << saved.error();
    EXPECT_EQ(read_bytes(data), before);
    expect_no_side_files();
}

TEST(PrintJsonDocument, PrintsTheDocumentForm) {
    const nlohmann::json document = {{"b", {1, 2}},
                                     {"a", nlohmann::json::object()},
                                     {"c", "\"\\/\x01\n₺"},
                                     {"d", nlohmann::json::array()}};
    EXPECT_EQ(
        print_json_document(document),
        "{\n  \"a\": {},\n  \"b\": [\n    1,\n    2\n  ],\n  \"c\": \"\\\"\\\\/\\u0001\\n₺\",\n"
        "  \"d\": []\n}");
}

// A missing file has nothing to keep, so no copy is due. A folder or an unloadable file in its
// place makes one due, and a file written by a save loads with none due.
TEST_F(SafeSave, LoadDataFileTellsMissingFromUnreadable) {
    auto missing = load_data_file(data);
    EXPECT_FALSE(missing.state);
    EXPECT_FALSE(missing.recovery_copy_due);

    std::filesystem::create_directories(data);
    auto folder_there = load_data_file(data);
    EXPECT_FALSE(folder_there.state);
    EXPECT_TRUE(folder_there.recovery_copy_due);
    std::filesystem::remove(data);

    write_bytes(data, "{}");
    auto not_loading = load_data_file(data);
    EXPECT_FALSE(not_loading.state);
    EXPECT_TRUE(not_loading.recovery_copy_due);

    ASSERT_TRUE(save_data_file(data, save_test_state(11), false));
    auto loaded = load_data_file(data);
    EXPECT_EQ(loaded.state, save_test_state(11));
    EXPECT_FALSE(loaded.recovery_copy_due);
}

TEST_F(SafeSave, LoadDataFileKeepsARecoveryCopyDueForWhatItCannotKeep) {
    // One card of two does not read: the save after start-up must keep the file as it was.
    const std::string losing =
        R"({"uygulama":"kestrane","cariler":[{"id":"c1","name":"A"},{"id":"c2"}]})";
    std::filesystem::create_directories(data.parent_path());
    write_bytes(data, losing);
    auto partial = load_data_file(data);
    ASSERT_TRUE(partial.state);
    EXPECT_EQ(partial.state->cariler.size(), 1U);
    EXPECT_TRUE(partial.recovery_copy_due);
    ASSERT_TRUE(save_data_file(data, *partial.state, partial.recovery_copy_due));
    EXPECT_EQ(read_bytes(side("veri.json.bak")), losing);

    // A file larger than any the program writes is refused like an unreadable one.
    std::filesystem::resize_file(data, DATA_FILE_MAX_BYTES + 1);
    auto huge = load_data_file(data);
    EXPECT_FALSE(huge.state);
    EXPECT_TRUE(huge.recovery_copy_due);
}

// A link planted in the data folder under a side file's name is replaced by a file of its own:
// neither the save nor a copy aside writes into the file the link points to.
TEST_F(SafeSave, SideFilesNeverWriteThroughALink) {
    std::filesystem::create_directories(data.parent_path());
    write_bytes(data, "{ yarım");  // does not load, so the save keeps it as veri.json.bak
    const auto victim = folder.path() / "baska.txt";
    write_bytes(victim, "başka bir dosya");
    for (const char* name : {"veri.json.tmp", "veri.json.bak", "veri-yukleme-oncesi.json"}) {
        // make_link returns an empty text on success; otherwise the platform refused to make links
        // and the test is skipped with that reason.
        if (const auto refused = testing::make_link(victim, side(name)); !refused.empty()) {
            GTEST_SKIP() << refused;
        }
    }
    ASSERT_TRUE(save_data_file(data, save_test_state(1), false));
    ASSERT_TRUE(copy_data_file_aside(data, "veri-yukleme-oncesi.json"));

    EXPECT_EQ(read_bytes(victim), "başka bir dosya");
    EXPECT_TRUE(load());
    EXPECT_EQ(read_bytes(side("veri.json.bak")), "{ yarım");
    EXPECT_EQ(read_bytes(side("veri-yukleme-oncesi.json")), read_bytes(data));
    // Both files were links before the save and must now be ordinary files holding their own
    // bytes.
    for (const char* name : {"veri.json.bak", "veri-yukleme-oncesi.json"}) {
        EXPECT_FALSE(std::filesystem::is_symlink(side(name))) << name;
    }
    expect_no_side_files();
}

TEST_F(SafeSave, CopyDataFileAsideCopiesOnlyAFile) {
    // With no file at the path, nothing is copied and no path is returned.
    EXPECT_EQ(copy_data_file_aside(data, "veri-yukleme-oncesi.json"), std::nullopt);

    std::filesystem::create_directories(data);
    // A folder in the data file's place counts as no file, so nothing is copied.
    EXPECT_EQ(copy_data_file_aside(data, "veri-yukleme-oncesi.json"), std::nullopt);
    std::filesystem::remove(data);

    write_bytes(data, "current");
    write_bytes(side("veri-guncelleme-oncesi.json"), "earlier copy");
    // An existing copy of the same name is overwritten. The returned path names the copy, and the
    // data file itself is left unchanged.
    const auto copied = copy_data_file_aside(data, "veri-guncelleme-oncesi.json");
    ASSERT_TRUE(copied);
    EXPECT_EQ(*copied, side("veri-guncelleme-oncesi.json"));
    EXPECT_EQ(read_bytes(side("veri-guncelleme-oncesi.json")), "current");
    EXPECT_EQ(read_bytes(data), "current");
}

}  // namespace
}  // namespace kx
