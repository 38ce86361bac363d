/*
 * Tests the backup, restore and e-invoice CSV import actions on a shell fixture's app state.
 * ScriptedDialogs answers each file dialog from a queue and records the filters and default name
 * each action asked for. Each test queues its dialog answers, calls an action, then checks the
 * notice text, app.persisted, the data file and, for a restore, the safety copy
 * "veri-yukleme-oncesi.json" in the fixture folder. Cancelled or refused input must leave state
 * and files as they were, while a successful restore or import saves the data file.
 */
#include "kx/ui/actions/backup_actions.hpp"

#include <gtest/gtest.h>

#include <string>

#include "actions/scripted_dialogs.hpp"
#include "kx/data/persisted_state.hpp"
#include "kx/data/safe_save.hpp"
#include "kx/ui/shell/live_calculation.hpp"
#include "kx/ui/shell/mode_table.hpp"
#include "shell/shell_fixture.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::ScriptedDialogs;
using testing::write_file;

// Puts a value in most persisted fields (settings, history, a period, a current account and its
// selection, the widget, kdv inputs), so a round trip that drops any of them fails the equality
// check. complete_mode_inputs adds the input records of the other modes, as a restored state has
// them.
PersistedState filled_state() {
    PersistedState state;
    state.theme = "light";
    state.currency_symbol = "TL";
    state.font_scale = 1.1;
    state.precision = 4;
    state.guncelleme_kontrol = false;
    InputState kdv;
    kdv.birinci = "1.234,56";
    kdv.oran = "20";
    state.history.push_back({"h1700000000000000000", 1700000000, "kdv", kdv, "246.91", "1481.47",
                             "KDV 246,91"});
    state.donemler.push_back({"2026-03", 2026, 3, "100000", "40000", "1500", "20000", "8000",
                              "10500", true, "20", "c1", 1774990000});
    state.cariler.push_back({"c1", "Defne Ltd."});
    state.active_cari = "c1";
    state.widget.mod = "stopaj";
    state.widget.konum = std::pair{120.0F, 80.0F};
    state.inputs["kdv"] = kdv;
    complete_mode_inputs(state);
    return state;
}

// file() names a path inside the test's temporary folder, answer() queues one dialog result, and
// notice() gives the shown notice or "" when there is none.
class BackupActions : public testing::ShellTest {
protected:
    fs::path file(const std::string& name) const { return folder.path() / name; }
    void answer(const fs::path& path) { dialogs.answers.push_back(path); }
    std::string notice() const { return app.notice.text.value_or(""); }

    ScriptedDialogs dialogs;
};

TEST_F(BackupActions, BackupWrittenAndRestoredGivesTheSameState) {
    app.persisted = filled_state();
    app.persisted.inputs["batch"].ek1 = "100\n200";  // typed, never saved
    // Copy taken before the backup, compared with the state after the restore and with the data
    // file it saves.
    const PersistedState backed_up = app.persisted;
    answer(file("yedek.json"));
    create_backup(app, dialogs);
    EXPECT_EQ(notice(), "Yedek dosyası oluşturuldu");
    EXPECT_EQ(dialogs.last_default_name, "kestrane-yedek.json");
    ASSERT_EQ(dialogs.last_filters.size(), 1U);
    EXPECT_EQ(dialogs.last_filters[0].name, "JSON");
    EXPECT_EQ(dialogs.last_filters[0].extensions, std::vector<std::string>{"json"});
    EXPECT_FALSE(data_file_written());  // a backup is not a save

    const std::string bytes = read_file(file("yedek.json"));
    ASSERT_FALSE(bytes.empty());
    // The backup must neither start with a UTF-8 byte-order mark nor end in a newline.
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(bytes.back(), '\n');

    // Clearing the state and changing the mode shows that restore replaces the stored state but
    // keeps current_mode, which is not stored.
    app.persisted = PersistedState{};
    app.current_mode = "faiz";
    answer(file("yedek.json"));
    restore_backup(app, dialogs);
    EXPECT_EQ(notice(), "Yedek yüklendi");
    EXPECT_EQ(app.persisted, backed_up);
    EXPECT_EQ(app.current_mode, "faiz");
    EXPECT_EQ(parse_state_file(read_file(app.data_path)), backed_up);
}

// A write that fails halfway is tested where the system can make it fail (Linux).
TEST_F(BackupActions, BackupIntoAMissingFolderOrOntoAFolderFails) {
    // The chosen path lies under a folder that does not exist, so the write fails.
    answer(folder.path() / "yok" / "yedek.json");
    create_backup(app, dialogs);
    EXPECT_TRUE(notice().starts_with("Yedek alınamadı: ")) << notice();

    // A non-empty folder sits at the chosen name: the backup must fail without replacing it, and
    // no temporary file may stay beside it, so the folder still holds one entry.
    fs::create_directories(file("eski.json") / "icerik");
    answer(file("eski.json"));
    create_backup(app, dialogs);
    EXPECT_TRUE(notice().starts_with("Yedek alınamadı: ")) << notice();
    EXPECT_TRUE(fs::is_directory(file("eski.json") / "icerik"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST_F(BackupActions, CancelledOrFailedDialogChangesNothing) {
    app.persisted = filled_state();
    const PersistedState before = app.persisted;
    // No answers are queued, so all three dialogs report cancelled: three calls, no notice, no
    // change.
    create_backup(app, dialogs);
    restore_backup(app, dialogs);
    import_efatura_csv(app, dialogs);
    EXPECT_EQ(dialogs.calls, 3);
    EXPECT_FALSE(app.notice.text);
    EXPECT_EQ(app.persisted, before);

    // A dialog error is shown as the notice word for word.
    dialogs.answers.push_back(std::unexpected("Dosya penceresi açılamadı"));
    restore_backup(app, dialogs);
    EXPECT_EQ(notice(), "Dosya penceresi açılamadı");
    EXPECT_EQ(app.persisted, before);
    EXPECT_FALSE(data_file_written());
}

// Every refused file leaves the state, the data file and its safety copy as they were.
TEST_F(BackupActions, RefusedBackupFilesChangeNothing) {
    app.persisted = filled_state();
    // Writes the data file so the test can check that refused restores keep its bytes and make no
    // safety copy.
    save_state(app);
    const std::string stored = read_file(app.data_path);
    // A valid document, spoiled below by a leading byte-order mark, by cutting it in half, or by a
    // second value after it.
    const std::string good = *print_state_document(PersistedState{});
    // Seventy nested arrays inside otherwise valid JSON; the reader refuses this depth as invalid
    // JSON.
    const std::string deep =
        "{\"history\":[],\"x\":" + std::string(70, '[') + std::string(70, ']') + "}";

    const struct {
        std::string name;
        std::string bytes;
        std::string notice;
    } cases[] = {
        {"bom.json", "\xEF\xBB\xBF" + good, "Geçersiz JSON"},
        {"truncated.json", good.substr(0, good.size() / 2), "Geçersiz JSON"},
        {"binary.json", std::string("\x89PNG\r\n\x1A\n\0\xFF", 10), "Geçersiz JSON"},
        {"two.json", "{\"history\":[]} {}", "Geçersiz JSON"},
        {"deep.json", deep, "Geçersiz JSON"},
        {"other.json", R"({"a":1})", "Bu dosya geçerli bir yedek değil"},
        {"array.json", R"([{"history":[]}])", "Bu dosya geçerli bir yedek değil"},
    };
    for (const auto& c : cases) {
        write_file(file(c.name), c.bytes);
        answer(file(c.name));
        restore_backup(app, dialogs);
        EXPECT_EQ(notice(), c.notice) << c.name;
    }
    write_file(file("huge.json"), R"({"history":[]})");
    // One byte over MAX_USER_FILE_BYTES is refused before parsing, like a folder or a missing
    // path.
    fs::resize_file(file("huge.json"), MAX_USER_FILE_BYTES + 1);
    for (const fs::path& unreadable : {file("huge.json"), folder.path(), file("yok.json")}) {
        answer(unreadable);
        restore_backup(app, dialogs);
        EXPECT_EQ(notice(), "Dosya okunamadı") << unreadable;
    }

    // Compared with a fresh filled_state(), so a refused restore cannot pass by changing the state
    // into a copy of itself.
    EXPECT_EQ(app.persisted, filled_state());
    EXPECT_EQ(read_file(app.data_path), stored);
    EXPECT_FALSE(fs::exists(file("veri-yukleme-oncesi.json")));
}

TEST_F(BackupActions, MinimalBackupResetsToDefaultsAndKeepsWhatIsNotStored) {
    app.persisted = filled_state();
    save_state(app);
    const std::string stored = read_file(app.data_path);
    // current_mode, undo_history and archive_cari_filter are not stored; they are set here to
    // check that restore keeps them.
    app.current_mode = "donem";
    app.undo_history = app.persisted.history;
    app.archive_cari_filter = "c1";

    write_file(file("bos.json"), R"({"history":[]})");
    answer(file("bos.json"));
    restore_backup(app, dialogs);
    EXPECT_EQ(notice(), "Yedek yüklendi");
    PersistedState defaults;
    complete_mode_inputs(defaults);
    EXPECT_EQ(app.persisted, defaults);
    // Restore fills an input record for every mode, as complete_mode_inputs does for the defaults.
    EXPECT_EQ(app.persisted.inputs.size(), MODE_COUNT);
    EXPECT_EQ(app.persisted.inputs.at("batch").secim, "kdv");  // choice defaults filled
    EXPECT_EQ(app.current_mode, "donem");
    ASSERT_TRUE(app.undo_history);
    EXPECT_EQ(app.undo_history->size(), 1U);
    EXPECT_EQ(app.archive_cari_filter, "c1");
    // The safety copy holds the exact bytes the data file had before the restore.
    EXPECT_EQ(read_file(file("veri-yukleme-oncesi.json")), stored);
}

TEST_F(BackupActions, RestoreKeepsTheNewestHundredAndAcceptsNewerVersions) {
    std::string history;
    // 150 entries h0 to h149 with rising timestamps, so h149 is the newest.
    for (int i = 0; i < 150; ++i) {
        if (!history.empty()) history += ',';
        history += R"({"id":"h)" + std::to_string(i) +
                   R"(","timestamp":)" + std::to_string(1700000000 + i) +
                   R"(,"mode":"kdv","ana":"1"})";
    }
    // A newer "surum" and the unknown "gelecek" field do not stop the restore.
    write_file(file("yeni.json"), R"({"uygulama":"kestrane","surum":"9.0.0","history":[)" +
                                      history +
                                      R"(],"gelecek":{"alan":true},"theme":"light"})");
    answer(file("yeni.json"));
    restore_backup(app, dialogs);
    EXPECT_EQ(notice(), "Yedek yüklendi");  // no data file yet: no safety copy, no complaint
    EXPECT_FALSE(fs::exists(file("veri-yukleme-oncesi.json")));
    // Only the newest 100 stay, newest first: h149 at the front and 149 - 99 = h50 at the back.
    ASSERT_EQ(app.persisted.history.size(), 100U);
    EXPECT_EQ(app.persisted.history.front().id, "h149");
    EXPECT_EQ(app.persisted.history.back().id, "h50");
    EXPECT_EQ(app.persisted.theme, "light");
    EXPECT_TRUE(data_file_written());
}

TEST_F(BackupActions, FailedSafetyCopyIsNamedInTheFinalNotice) {
    save_state(app);
    // A folder at the safety copy's name makes the copy fail; the restore still loads and saves,
    // and the notice carries the reason.
    fs::create_directory(file("veri-yukleme-oncesi.json"));
    write_file(file("yedek.json"), R"({"uygulama":"kestrane","theme":"light"})");
    answer(file("yedek.json"));
    restore_backup(app, dialogs);
    EXPECT_TRUE(notice().starts_with("Yedek yüklendi — mevcut veri kopyalanamadı: ")) << notice();
    EXPECT_EQ(app.persisted.theme, "light");
    EXPECT_EQ(parse_state_file(read_file(app.data_path))->theme, "light");
}

TEST_F(BackupActions, ImportFillsTheBatchLines) {
    const struct {
        std::string oran_before;
        std::string oran_after;
    } rates[] = {{"", "20"}, {"18", "18"}, {" ", " "}};
    for (const auto& rate : rates) {
        app.current_mode = "kdv";
        app.persisted.inputs["batch"] = InputState{};
        app.persisted.inputs["batch"].oran = rate.oran_before;
        app.persisted.inputs["batch"].ek1 = "eski satır";
        app.persisted.inputs["batch"].secim = "stopaj";
        // "1.000,50" becomes "1000.50", the zero line is dropped, "2.500" becomes "2500" and "-10"
        // stays, giving three amounts.
        write_file(file("e.csv"), "Matrah\n1.000,50\n0\n2.500\n-10\n");
        answer(file("e.csv"));
        // Each import switches to batch mode, replaces ek1 and secim, and saves the data file.
        import_efatura_csv(app, dialogs);
        EXPECT_EQ(notice(), "3 matrah içe aktarıldı");
        EXPECT_EQ(app.current_mode, "batch");
        const InputState& batch = app.persisted.inputs.at("batch");
        EXPECT_EQ(batch.ek1, "1000.50\n2500\n-10");
        EXPECT_EQ(batch.secim, "kdv");
        EXPECT_EQ(batch.oran, rate.oran_after);
        EXPECT_EQ(parse_state_file(read_file(app.data_path))->inputs.at("batch").ek1, batch.ek1);
    }
    ASSERT_EQ(dialogs.last_filters.size(), 1U);
    EXPECT_EQ(dialogs.last_filters[0].name, "CSV");
    EXPECT_EQ(dialogs.last_filters[0].extensions, (std::vector<std::string>{"csv", "txt"}));
}

// Real exports: semicolons with a byte-order mark and CR LF, and tabs with the header on line 3.
TEST_F(BackupActions, ImportOfRealisticExportsComputes) {
    // The fixture folder is found from KX_TEST_DATA_DIR by going three levels up.
    const fs::path fixtures =
        (fs::path(KX_TEST_DATA_DIR) / ".." / ".." / ".." / "data" / "tests" / "data")
            .lexically_normal();
    const struct {
        const char* file;
        const char* lines;
    } exports[] = {{"einvoice_semicolon_header.csv", "1234.56\n2000.00\n-150.00"},
                   {"einvoice_tab_preamble.csv", "1500\n0.125\n12345.6"}};
    for (const auto& e : exports) {
        answer(fixtures / e.file);
        import_efatura_csv(app, dialogs);
        EXPECT_EQ(app.persisted.inputs.at("batch").ek1, e.lines) << e.file;
        // The imported lines must give the batch mode a non-empty main result.
        update_live_result(app);
        ASSERT_TRUE(app.result) << e.file;
        EXPECT_FALSE(app.result->ana.empty());
    }
}

TEST_F(BackupActions, ImportWithoutAmountsOrReadableFileChangesNothing) {
    app.current_mode = "kdv";
    // A file with no amount column and an empty file both give "Matrah bulunamadı".
    for (const std::string& bytes : {std::string("Ad;Soyad\nDefne;Yıldız\n"), std::string()}) {
        write_file(file("e.csv"), bytes);
        answer(file("e.csv"));
        import_efatura_csv(app, dialogs);
        EXPECT_EQ(notice(), "Matrah bulunamadı");
    }
    write_file(file("huge.csv"), "Matrah\n100\n");
    fs::resize_file(file("huge.csv"), MAX_USER_FILE_BYTES + 1);
    // An export saved in the Windows Turkish code page: "Tutarı" with its dotless i as 0xFD.
    write_file(file("cp1254.csv"), "Mal Hizmet Tutar\xFD\n100\n");
    // An oversized file, a folder and text that is not UTF-8 give "Dosya okunamadı".
    for (const fs::path& unreadable : {file("huge.csv"), folder.path(), file("cp1254.csv")}) {
        answer(unreadable);
        import_efatura_csv(app, dialogs);
        EXPECT_EQ(notice(), "Dosya okunamadı") << unreadable;
    }
    EXPECT_EQ(app.current_mode, "kdv");
    // No batch record is made, the mode stays and nothing is saved.
    EXPECT_FALSE(app.persisted.inputs.contains("batch"));
    EXPECT_FALSE(data_file_written());
}

}  // namespace
}  // namespace kx
