#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "kx/data/persisted_state.hpp"
#include "kx/data/safe_save.hpp"
#include "kx/ui/create_app.hpp"
#include "kx/ui/shell/mode_table.hpp"
#include "shell/shell_fixture.hpp"
#include "widget/widget_host.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempFolder;
using testing::write_file;

TEST(AppStart, EveryModeGetsItsRecordAndStoredTextsStay) {
    TempFolder folder;
    const auto file = folder.path() / "veri.json";
    PersistedState stored;
    stored.inputs["kdv"].birinci = "1.000";
    stored.inputs["kdv"].secim = "";
    stored.inputs["eskiMod"].birinci = "7";
    write_file(file, *print_state_document(stored));

    platform::GuiContext gui;
    const AppState app = build_app_state(gui, file);
    EXPECT_EQ(app.persisted.inputs.size(), MODE_COUNT + 1);
    for (const ModeSpec& mode : MODE_TABLE) {
        ASSERT_TRUE(app.persisted.inputs.contains(std::string(mode.id))) << mode.id;
        EXPECT_EQ(app.persisted.inputs.at(std::string(mode.id)).tevkifat_pay, "1") << mode.id;
    }
    EXPECT_EQ(app.persisted.inputs.at("kdv").birinci, "1.000");
    EXPECT_EQ(app.persisted.inputs.at("kdv").secim, "haric");
    EXPECT_EQ(app.persisted.inputs.at("eskiMod").tevkifat_pay, "");  // unknown ids untouched
    EXPECT_EQ(app.palette.size(), 39u);
    EXPECT_FALSE(app.update_slot->holds_value());
    EXPECT_FALSE(app.download_slot->read());
}

// Typed inputs and the currency symbol are not saved by themselves; the close saves them once.
TEST(SaveAtClose, OnlyWhatChangedSinceTheLastLoadOrSave) {
    TempFolder folder;
    const auto file = folder.path() / "veri.json";
    platform::GuiContext gui;
    {
        AppState app = build_app_state(gui, file);
        app.persisted.inputs["kdv"].field_errors.push_back({InputSlot::Yil, "x"});
        ASSERT_TRUE(save_state_at_close(app));
        EXPECT_FALSE(std::filesystem::exists(file));  // opened and closed: nothing to write

        app.persisted.currency_symbol = "TL";
        app.persisted.inputs["kdv"].birinci = "250";
        ASSERT_TRUE(save_state_at_close(app));
    }
    const AppState again = build_app_state(gui, file);
    EXPECT_EQ(again.persisted.currency_symbol, "TL");
    EXPECT_EQ(again.persisted.inputs.at("kdv").birinci, "250");

    AppState saved = build_app_state(gui, file);
    saved.persisted.theme = "light";
    save_state(saved);
    std::filesystem::remove(file);
    ASSERT_TRUE(save_state_at_close(saved));
    EXPECT_FALSE(std::filesystem::exists(file));  // saved already, nothing new since
}

// Files that lack input records, choice defaults or the record of the widget's mode (the open
// widget of state_written.json is in a mode the table does not have): start-up and the first
// frames of the main form and the widget fill them in, and an open and close without a user's
// action leaves the file as it was.
TEST(SaveAtClose, AnUntouchedFileStaysByteForByte) {
    const fs::path fixtures =
        (fs::path(KX_TEST_DATA_DIR) / ".." / ".." / ".." / "data" / "tests" / "data")
            .lexically_normal();
    for (const char* name : {"state_written.json", "state_older_keys.json"}) {
        TempFolder folder;
        const auto file = folder.path() / "veri.json";
        const std::string bytes = read_file(fixtures / name);
        ASSERT_FALSE(bytes.empty()) << name;
        write_file(file, bytes);
        platform::GuiContext gui;
        gui.rebuild_fonts();
        AppState app = build_app_state(gui, file);
        const bool loaded_with_loss = app.recovery_copy_due;
        test::WidgetHostFrame host(gui);
        for (int i = 0; i < 3; ++i) {
            gui.make_current();
            ImGui::GetIO().DisplaySize = ImVec2(1280, 800);
            ImGui::GetIO().DeltaTime = 1.0f / 60;
            ImGui::NewFrame();
            update_frame(app, gui, host);
            ImGui::Render();
        }
        ASSERT_EQ(host.shown > 0, app.persisted.widget.aktif) << name;
        ASSERT_TRUE(save_state_at_close(app)) << name;
        EXPECT_TRUE(read_file(file) == bytes) << name << " was rewritten";
        EXPECT_FALSE(fs::exists(folder.path() / "veri.json.bak")) << name;

        // The first real save still keeps a file that loaded with loss as its recovery copy.
        app.persisted.inputs["kdv"].birinci = "250";
        ASSERT_TRUE(save_state_at_close(app)) << name;
        EXPECT_EQ(parse_state_file(read_file(file))->inputs.at("kdv").birinci, "250") << name;
        const auto bak = folder.path() / "veri.json.bak";
        EXPECT_EQ(fs::exists(bak), loaded_with_loss) << name;
        if (loaded_with_loss) {
            EXPECT_EQ(read_file(bak), bytes) << name;
        }
    }
}

TEST(SaveAtClose, AnUnreadableFileSurvivesAnOpenAndClose) {
    TempFolder folder;
    const auto file = folder.path() / "veri.json";
    write_file(file, "{ yarım");
    platform::GuiContext gui;
    AppState app = build_app_state(gui, file);
    ASSERT_TRUE(save_state_at_close(app));
    EXPECT_EQ(read_file(file), "{ yarım");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "veri.json.bak"));
}

// A data path below a file, where no folder can be made: every save fails.
fs::path unwritable_data_path(const TempFolder& folder) {
    write_file(folder.path() / "dosya", "x");
    return folder.path() / "dosya" / "veri.json";
}

// A full disk or a read-only folder: the window stays open with the notice; a second close
// gives the changes up, unless a save has succeeded in between.
TEST(SaveAtClose, AFailureKeepsTheWindowOpenAndTheNextCloseGoesWithoutSaving) {
    TempFolder folder;
    const fs::path unwritable = unwritable_data_path(folder);
    platform::GuiContext gui;
    AppState app = build_app_state(gui, unwritable);
    app.persisted.currency_symbol = "$";
    EXPECT_FALSE(save_state_at_close(app));
    ASSERT_TRUE(app.notice.text);
    EXPECT_TRUE(app.notice.text->starts_with("Kaydedilemedi: ")) << *app.notice.text;
    EXPECT_TRUE(persisted_changed(app));
    EXPECT_TRUE(save_state_at_close(app));

    EXPECT_FALSE(save_state_at_close(app));
    app.data_path = folder.path() / "veri.json";
    save_state(app);
    ASSERT_TRUE(fs::exists(app.data_path));
    app.data_path = unwritable;
    app.persisted.currency_symbol = "€";
    EXPECT_FALSE(save_state_at_close(app));
}

// The end of the session is the last chance: what changed is saved, also after a close whose
// save failed, and a failure is told on standard error, where someone may still read it.
TEST(SaveAtSessionEnd, SavesWhatChangedAndTellsOfAFailure) {
    TempFolder folder;
    platform::GuiContext gui;
    AppState app = build_app_state(gui, unwritable_data_path(folder));
    std::ostringstream errors;
    save_state_at_session_end(app, errors);
    EXPECT_EQ(errors.str(), "");

    app.persisted.currency_symbol = "$";
    save_state_at_session_end(app, errors);
    EXPECT_TRUE(errors.str().starts_with("Kaydedilemedi: ")) << errors.str();
    EXPECT_EQ(std::ranges::count(errors.str(), '\n'), 1) << errors.str();

    EXPECT_FALSE(save_state_at_close(app));
    app.data_path = folder.path() / "veri.json";
    errors.str("");
    save_state_at_session_end(app, errors);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(parse_state_file(read_file(app.data_path))->currency_symbol, "$");
}

}  // namespace
}  // namespace kx
