#include <gtest/gtest.h>

#include "kx/data/safe_save.hpp"
#include "kx/ui/create_app.hpp"
#include "kx/ui/shell/mode_table.hpp"
#include "shell/shell_fixture.hpp"

namespace kx {
namespace {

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

TEST(SaveAtClose, AFailureIsReturnedAndChangesNothing) {
    TempFolder folder;
    write_file(folder.path() / "dosya", "x");
    platform::GuiContext gui;
    AppState app = build_app_state(gui, folder.path() / "dosya" / "veri.json");
    app.persisted.currency_symbol = "$";
    const auto saved = save_state_at_close(app);
    ASSERT_FALSE(saved);
    EXPECT_FALSE(saved.error().empty());
    EXPECT_TRUE(persisted_changed(app));
    EXPECT_FALSE(app.notice.text);
}

}  // namespace
}  // namespace kx
