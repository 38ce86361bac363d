/*
 * Tests the history actions on the fixture's AppState. These are export_history_csv writing
 * through scripted file dialogs, clear_history and undo_history_clear with their notices and
 * saves, apply_restore_request, and the one-line row text of the history window. ScriptedDialogs
 * hands out its queued answers in order, counts the calls and records the default name and filters
 * it was asked with. An empty queue acts as a cancelled dialog. stored_state reads the data file
 * back so that each test can tell whether a step saved.
 */
#include "kx/ui/actions/history_actions.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "actions/scripted_dialogs.hpp"
#include "app_fixture.hpp"
#include "kx/ui/tool_windows/history_window.hpp"
#include "kx/ui/tool_windows/notice_window.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using test::read_file_bytes;

HistEntry entry(std::string id, std::int64_t timestamp, std::string mode, std::string ana,
                std::string detay) {
    HistEntry e;
    e.id = std::move(id);
    e.timestamp = timestamp;
    e.mode = std::move(mode);
    e.inputs.birinci = "1.000";
    e.ana = std::move(ana);
    e.detay = std::move(detay);
    return e;
}

// Entries run from newest to oldest. Entry i has id h(1000 − i), a timestamp one second earlier
// than the entry before it, and ana equal to i, so h1000 comes first.
std::vector<HistEntry> numbered_history(int count) {
    std::vector<HistEntry> history;
    for (int i = 0; i < count; ++i) {
        history.push_back(entry("h" + std::to_string(1000 - i), 1'770'000'000 - i, "kdv",
                                std::to_string(i), "Özet " + std::to_string(i)));
    }
    return history;
}

// Whether the notice is still shown the given time after it appeared.
bool visible_after(const Notice& notice, seconds elapsed) {
    return notice_visible(notice, notice.shown_at + elapsed);
}

class HistoryCsv : public test::AppFixture {
protected:
    testing::ScriptedDialogs dialogs;
};

TEST_F(HistoryCsv, BytesAreExactAndTheDialogIsAskedForGecmisCsv) {
    // 23:30 on 14 March in UTC+2 is 21:30 UTC: the cell shows UTC.
    const sys_seconds local_evening = sys_days{2026y / March / 14} + 21h + 30min + 59s;
    app.persisted.history = {
        entry("h2", local_evening.time_since_epoch().count(), "kdv", "-150", "say \"merhaba\""),
        entry("h1", std::numeric_limits<std::int64_t>::max(), "eski_mod", "1234.56",
              "  =TOPLA(A1)"),
    };
    const fs::path target = folder() / u8"dışa aktarım" / u8"geçmiş listesi.csv";
    fs::create_directories(target.parent_path());
    dialogs.answers.push_back(target);

    export_history_csv(app, dialogs);

    // Rows keep the stored order. The date is the UTC minute with the seconds dropped, and the
    // largest int64 timestamp leaves the cell empty. A known mode shows its title and an unknown
    // one shows "Bilinmeyen mod". Cells that start with a minus, or with blanks before "=", get a
    // leading apostrophe, and inner quotes are doubled.
    EXPECT_EQ(read_file_bytes(target),
              "\xEF\xBB\xBF\"Tarih\",\"Mod\",\"Sonuç\",\"Detay\"\n"
              "\"2026-03-14 21:30\",\"KDV Hesaplama\",\"'-150\",\"say \"\"merhaba\"\"\"\n"
              "\"\",\"Bilinmeyen mod\",\"1234.56\",\"'  =TOPLA(A1)\"");
    EXPECT_EQ(dialogs.calls, 1);
    EXPECT_EQ(dialogs.last_default_name, "gecmis.csv");
    ASSERT_EQ(dialogs.last_filters.size(), 1u);
    EXPECT_EQ(dialogs.last_filters[0].name, "CSV");
    EXPECT_EQ(dialogs.last_filters[0].extensions, std::vector<std::string>{"csv"});
    EXPECT_EQ(app.notice.text, "Geçmiş CSV dışa aktarıldı");
    EXPECT_EQ(app.persisted.history.size(), 2u);
}

TEST_F(HistoryCsv, EmptyHistoryCancelAndDialogFailure) {
    // With no history, the dialog is never opened.
    export_history_csv(app, dialogs);
    EXPECT_EQ(app.notice.text, "Aktarılacak geçmiş kaydı yok");
    EXPECT_EQ(dialogs.calls, 0);

    app.notice.text.reset();
    app.persisted.history = numbered_history(2);
    export_history_csv(app, dialogs);  // no answer scripted: cancelled
    EXPECT_EQ(dialogs.calls, 1);
    EXPECT_FALSE(app.notice.text);

    // A dialog error is shown as the notice, word for word.
    dialogs.answers.push_back(std::unexpected(std::string("Dosya penceresi açılamadı: yok")));
    export_history_csv(app, dialogs);
    EXPECT_EQ(app.notice.text, "Dosya penceresi açılamadı: yok");
}

TEST_F(HistoryCsv, WriteErrorsShowCsvYazilamadiAndKeepTheEarlierFile) {
    app.persisted.history = numbered_history(3);
    const fs::path folder_as_target = folder() / u8"klasör.csv";
    fs::create_directories(folder_as_target / u8"içinde");
    // The first answer is an existing folder, and the second is a file in a folder that does not
    // exist. Both writes fail with the same notice, the folder keeps its content, and the missing
    // folder is not created.
    dialogs.answers.push_back(folder_as_target);
    dialogs.answers.push_back(folder() / u8"olmayan klasör" / "gecmis.csv");

    for (int i = 0; i < 2; ++i) {
        app.notice.text.reset();
        export_history_csv(app, dialogs);
        EXPECT_EQ(app.notice.text, "CSV yazılamadı") << i;
    }
    EXPECT_TRUE(fs::is_directory(folder_as_target / u8"içinde"));
    EXPECT_FALSE(fs::exists(folder() / u8"olmayan klasör"));
}

using ClearHistory = test::AppFixture;

TEST_F(ClearHistory, ClearsForTwelveSecondsThenUndoBringsAllBackAndSaves) {
    app.persisted.history = numbered_history(100);
    const auto before = app.persisted.history;

    clear_history(app);
    EXPECT_TRUE(app.persisted.history.empty());
    EXPECT_EQ(app.undo_history, before);
    EXPECT_EQ(app.notice.text, "Geçmiş temizlendi — 'Geri al' ile getirebilirsiniz");
    // The clear notice lasts 12 seconds: it is still shown at 11 s and gone at 12 s. The restore
    // notice below lasts 3 seconds.
    EXPECT_TRUE(visible_after(app.notice, 11s));
    EXPECT_FALSE(visible_after(app.notice, 12s));
    ASSERT_TRUE(stored_state());
    EXPECT_TRUE(stored_state()->history.empty());

    undo_history_clear(app);
    EXPECT_EQ(app.persisted.history, before);
    EXPECT_FALSE(app.undo_history);
    EXPECT_EQ(app.notice.text, "Geçmiş geri getirildi");
    for (const auto elapsed : {0s, 1s, 2s}) EXPECT_TRUE(visible_after(app.notice, elapsed));
    EXPECT_FALSE(visible_after(app.notice, 3s));
    EXPECT_EQ(stored_state()->history, before);

    // A second undo has nothing left to bring back.
    app.persisted.history.clear();
    undo_history_clear(app);
    EXPECT_TRUE(app.persisted.history.empty());
}

TEST_F(ClearHistory, UndoKeepsEntriesSavedAfterTheClearInFront) {
    app.persisted.history = numbered_history(100);
    const auto before = app.persisted.history;
    clear_history(app);
    // Saved after the clear: a new result, and one with the id of a cleared entry.
    const HistEntry fresh = entry("h5000", 1'780'000'000, "kdv", "42", "Yeni");
    // After the clear, the list holds a new entry and a copy of the cleared before[3].
    app.persisted.history = {fresh, before[3]};

    undo_history_clear(app);

    // Undo keeps the entries now in the list first, then adds the cleared ones in their order. It
    // skips any id already present and stops at 100 entries: 2 kept plus 98 restored, so
    // before[98] and before[99] are left out.
    std::vector<HistEntry> expected = {fresh, before[3]};
    for (const HistEntry& e : before) {
        if (expected.size() == 100) break;
        if (e.id != before[3].id) expected.push_back(e);
    }
    EXPECT_EQ(app.persisted.history, expected);
    EXPECT_EQ(stored_state()->history, expected);
}

TEST_F(ClearHistory, EmptyHistoryKeepsTheEarlierUndoCopy) {
    app.persisted.history = numbered_history(2);
    clear_history(app);
    const auto copy = app.undo_history;

    // Clearing an empty history only reports that, and it leaves the undo copy from the first
    // clear in place.
    clear_history(app);
    EXPECT_EQ(app.notice.text, "Geçmiş zaten boş");
    EXPECT_EQ(app.undo_history, copy);
}

TEST_F(ClearHistory, FailedSaveShowsItsNoticeAndKeepsTheUndoCopy) {
    // A file where the data folder would go: the save cannot create its folder.
    std::ofstream(app.data_path.parent_path(), std::ios::binary) << "engel";
    app.persisted.history = numbered_history(2);

    // The history is still cleared in memory and the undo copy is kept. Only the notice reports
    // the failed save, and it is shown for 3 seconds.
    clear_history(app);
    EXPECT_TRUE(app.persisted.history.empty());
    EXPECT_EQ(app.undo_history, numbered_history(2));
    ASSERT_TRUE(app.notice.text);
    EXPECT_TRUE(app.notice.text->starts_with("Kaydedilemedi: ")) << *app.notice.text;
    EXPECT_EQ(app.notice.lifetime_secs, 3u);
}

using RestoreHistoryEntry = test::AppFixture;

TEST_F(RestoreHistoryEntry, AppliesModeAndInputsWithoutSaving) {
    app.history_open = true;
    app.persisted.inputs["yuzde"].birinci = "eski";
    InputState inputs;
    inputs.birinci = "250";
    inputs.oran = "18";

    // Restoring replaces the stored inputs for that mode and closes the history window, but writes
    // no data file.
    apply_restore_request(app, {"yuzde", inputs});
    EXPECT_EQ(app.current_mode, "yuzde");
    EXPECT_EQ(app.persisted.inputs.at("yuzde"), inputs);
    EXPECT_FALSE(app.history_open);
    EXPECT_EQ(app.notice.text, "Kayıt geri yüklendi");
    EXPECT_FALSE(fs::exists(app.data_path));

    // A mode the table does not know is restored all the same.
    apply_restore_request(app, {"artik_yok", inputs});
    EXPECT_EQ(app.current_mode, "artik_yok");
    EXPECT_EQ(app.persisted.inputs.at("artik_yok"), inputs);
}

TEST(HistoryRowText, UtcTimeModeTitleAndDisplayAmount) {
    PersistedState persisted;
    const sys_seconds local_evening = sys_days{2026y / March / 14} + 21h + 30min;
    HistEntry e = entry("h1", local_evening.time_since_epoch().count(), "kdv", "1234.5", "");
    // The row shows the day.month and the UTC hour:minute, then the mode title and the amount in
    // display format, separated by "  ·  ".
    EXPECT_EQ(history_row_text(e, persisted), "14.03 21:30  ·  KDV Hesaplama  ·  1.234,50 \u20BA");
    persisted.show_currency_symbol = false;
    e.mode = "yok";
    // With the smallest int64 timestamp, the time part is empty, so the row begins with the
    // separator. With the symbol turned off, the amount has no ₺.
    e.timestamp = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(history_row_text(e, persisted), "  ·  Bilinmeyen mod  ·  1.234,50");
}

}  // namespace
}  // namespace kx
