/*
 * Tests the shell's command layer: search folding, the palette's fixed entry list and its
 * matching, zoom stepping, and what run_command does to the app state and the data file. The
 * Palette fixture uses ShellTest's app and temporary data file, and its matches helper returns the
 * indices match_palette reports, so each search check reads against the entry order checked first.
 * Commands that change saved settings are checked for writing the file; mode switches and window
 * openings are checked for not writing it.
 */
#include "kx/ui/shell/commands.hpp"

#include <gtest/gtest.h>

#include "kx/data/data_file.hpp"
#include "kx/ui/shell/palette_search.hpp"
#include "shell/shell_fixture.hpp"

namespace kx {
namespace {

using testing::ShellTest;

// Turkish letters, with or without circumflex, and ASCII capitals fold to plain lowercase ASCII;
// other non-ASCII text such as É or the arrow stays.
TEST(FoldForSearch, TurkishLettersAndAsciiCapitalsOnly) {
    EXPECT_EQ(fold_for_search("ÇçĞğİıIiÖöŞşÜüÂâÎîÛû"), "ccggiiiioossuuaaiiuu");
    EXPECT_EQ(fold_for_search("KDV Karşılaştırma"), "kdv karsilastirma");
    EXPECT_EQ(fold_for_search("Kâr → Â É"), "kar → a É");
    // The literals are split because a hex escape takes every following hex digit, so \xFFB would
    // be read as one escape.
    EXPECT_EQ(fold_for_search("a\xFF"
                              "B"),
              "a\xFF"
              "b");  // stray bytes stay as they are
}

class Palette : public ShellTest {
protected:
    // Writes the query into the fixture's app first, so each call replaces the previous query.
    std::vector<std::size_t> matches(const char* query) {
        app.palette_query = query;
        return match_palette(app);
    }
};

TEST_F(Palette, ThirtyNineEntriesInTheirOrder) {
    ASSERT_EQ(app.palette.size(), PALETTE_ENTRY_COUNT);
    EXPECT_EQ(app.palette[0].title, "KDV moduna geç");
    EXPECT_EQ(app.palette[19].title, "Net → brüt moduna geç");
    EXPECT_EQ(app.palette[19].command, (Command{CommandKind::SetMode, "netBrut"}));
    EXPECT_EQ(app.palette[24].title, "Yazıyı küçült (A\u2212)");
    EXPECT_EQ(app.palette[38].command.kind, CommandKind::PrintPreview);
    EXPECT_EQ(app.palette[38].category, "Veri");
}

TEST_F(Palette, SearchFoldsAndMatchesTitleOrCategoryAnywhere) {
    // A query of only blanks matches every entry.
    EXPECT_EQ(matches(" \t ").size(), 39u);
    EXPECT_EQ(matches("İNDİRİM"), (std::vector<std::size_t>{5}));
    std::vector<std::size_t> gec;
    for (std::size_t i = 0; i < 20; ++i) gec.push_back(i);
    // Beyond the twenty mode switches at indices 0 to 19, six further entries also contain the
    // folded "gec".
    for (std::size_t i : {20, 21, 22, 30, 33, 34}) gec.push_back(i);
    EXPECT_EQ(matches("gec"), gec);
    EXPECT_EQ(matches("kar"), (std::vector<std::size_t>{4, 7, 36}));
    // A two-word query narrows the three "kar" hits to entry 7 alone.
    EXPECT_EQ(matches("kar orani"), (std::vector<std::size_t>{7}));
    EXPECT_EQ(matches("KÂR"), matches("kar"));
    EXPECT_EQ(matches("veri"), (std::vector<std::size_t>{28, 29, 30, 31, 34, 38}));
    EXPECT_TRUE(matches("xyz").empty());
}

TEST(StepZoom, ClampedThenRoundedAsADecimal) {
    struct Case {
        double from;
        int direction;
        double expected;
    };
    // Cases step by 0.05, clamp to 0.85–1.25 and round to two decimals: 0.955 + 0.05 gives 1.01,
    // 0.945 − 0.05 gives 0.90, 1.22 + 0.05 clamps to 1.25, and 2.0 − 0.05 clamps to 1.25.
    const Case cases[] = {
        {1.0, 1, 1.05},   {1.25, 1, 1.25},   {0.87, -1, 0.85}, {0.85, -1, 0.85},
        {0.955, 1, 1.01}, {0.945, -1, 0.90}, {1.22, 1, 1.25},  {2.0, -1, 1.25},
    };
    for (const Case& c : cases) {
        // EXPECT_EQ compares doubles exactly, so step_zoom must yield the very double the literal
        // denotes.
        EXPECT_EQ(step_zoom(c.from, c.direction), c.expected) << c.from << " " << c.direction;
    }
}

TEST_F(Palette, ZoomAtTheLimitStillSaves) {
    app.persisted.font_scale = 1.25;
    run_command(app, {CommandKind::ZoomIn, ""});
    EXPECT_EQ(app.persisted.font_scale, 1.25);
    EXPECT_TRUE(data_file_written());
}

TEST_F(Palette, SetModeSwitchesAndFillsDefaultsWithoutSaving) {
    app.persisted.inputs["stopaj"].birinci = "100";
    // The switch fills the missing secim default "brut" but keeps the typed birinci.
    run_command(app, {CommandKind::SetMode, "stopaj"});
    EXPECT_EQ(app.current_mode, "stopaj");
    EXPECT_EQ(app.persisted.inputs["stopaj"].secim, "brut");
    EXPECT_EQ(app.persisted.inputs["stopaj"].birinci, "100");
    // An id absent from the mode table still gets a record with the tevkifat_pay default "1".
    run_command(app, {CommandKind::SetMode, "yok"});
    EXPECT_EQ(app.persisted.inputs["yok"].tevkifat_pay, "1");
    EXPECT_FALSE(data_file_written());
    EXPECT_FALSE(app.notice.text);
}

TEST_F(Palette, WidgetTogglesSaveAndOpenCommandsOnlyOpen) {
    run_command(app, {CommandKind::ToggleWidgetCompact, ""});
    EXPECT_TRUE(app.persisted.widget.kompakt);
    // Compact mode also sets the widget width to 340.
    EXPECT_EQ(app.persisted.widget.genislik, 340.0f);
    const auto stored = load_data_file(app.data_path);
    ASSERT_TRUE(stored.state);
    EXPECT_TRUE(stored.state->widget.kompakt);

    // Set beforehand to show that OpenHistory leaves an open window open rather than toggling it.
    app.history_open = true;
    run_command(app, {CommandKind::OpenHistory, ""});
    run_command(app, {CommandKind::OpenSettings, ""});
    EXPECT_TRUE(app.history_open);
    EXPECT_TRUE(app.settings_open);
}

TEST_F(Palette, ThemeSavesAndAFailedSaveIsTheNotice) {
    run_command(app, {CommandKind::SetTheme, "light"});
    EXPECT_EQ(load_data_file(app.data_path).state->theme, "light");
    EXPECT_FALSE(app.notice.text);

    // The previous save made veri.json a file, so no folder can be created beneath it.
    app.data_path = folder.path() / "veri.json" / "alt" / "veri.json";  // under a file
    run_command(app, {CommandKind::SetTheme, "system"});
    ASSERT_TRUE(app.notice.text);
    EXPECT_TRUE(app.notice.text->starts_with("Kaydedilemedi: ")) << *app.notice.text;
    // The theme stays changed in memory although its save failed.
    EXPECT_EQ(app.persisted.theme, "system");
}

TEST_F(Palette, PrintPreviewWithoutAResult) {
    // With no result computed, the preview still opens and shows the no-result text.
    run_command(app, {CommandKind::PrintPreview, ""});
    EXPECT_TRUE(app.preview_open);
    EXPECT_EQ(app.preview_title, "Yazdırma Önizlemesi");
    EXPECT_EQ(app.preview_text, "Geçerli bir sonuç yok.");
}

}  // namespace
}  // namespace kx
