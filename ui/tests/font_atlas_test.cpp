#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <string_view>

#include "kx/data/safe_save.hpp"
#include "kx/text.hpp"
#include "kx/ui/create_app.hpp"
#include "kx/ui/frame_update.hpp"
#include "kx/ui/shell/mode_table.hpp"
#include "kx/ui/toolkit/text.hpp"
#include "screen_harness.hpp"
#include "temp_folder.hpp"

namespace kx {
namespace {

// No file there: the defaults, and nothing is saved.
AppState started_app(platform::GuiContext& gui) {
    return build_app_state(
        gui, std::filesystem::temp_directory_path() / "kx-font-atlas-yok" / "veri.json");
}

void expect_glyphs(ImFont* font, std::string_view text, const char* what) {
    ASSERT_NE(font, nullptr) << what;
    std::size_t at = 0;
    while (at < text.size()) {
        const char32_t c = next_code_point(text, at);
        EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
            << what << " U+" << std::hex << static_cast<int>(c);
    }
}

// The start-up builds one atlas: whatever the first frames draw at any width is in it already,
// so no frame shows text in a stand-in size and no second atlas is built.
TEST(FontAtlas, FirstAtlasHoldsEveryFontOfTheMainScreenAtEveryWidth) {
    test::ScreenHarness harness;
    AppState app = started_app(harness.gui);
    ASSERT_TRUE(harness.gui.fonts_outdated());
    harness.gui.rebuild_fonts();
    for (float width : {1920.0f, 1300.0f, 1100.0f, 900.0f, 760.0f}) {
        harness.run_bare([&](Ui& ui) { update_frame(app, ui.gui, ui.frame); },
                         ImVec2(width, 800.0f));
        EXPECT_FALSE(harness.gui.fonts_outdated()) << "width " << width;
    }
}

// Large amounts get a font with fewer glyphs: the digits and signs of Turkish number text, the
// currency signs, the dash of no amount and the ellipsis of a cut one, and whatever else an
// amount was drawn with, since its currency symbol is free text. Everything else keeps the
// Turkish letters and the symbols the screens draw.
TEST(FontAtlas, AmountFontsHoldWhatAmountsShowAndOtherFontsEverySymbol) {
    test::ScreenHarness harness;
    platform::GuiContext& gui = harness.gui;
    (void)started_app(gui);
    const tk::TextStyle amounts[] = {tk::number_style(tk::AMOUNT_TEXT_SIZE, {}),
                                     tk::number_style(29.0f, {}), tk::number_style(58.0f, {})};
    const tk::TextStyle others[] = {tk::number_style(18.5f, {}), tk::text_style(30.0f, {}),
                                    tk::text_style(12.0f, {})};
    for (const auto& style : amounts) (void)tk::style_font(gui, style);
    for (const auto& style : others) (void)tk::style_font(gui, style);
    gui.rebuild_fonts();
    constexpr std::string_view number_text = "-1.234.567,89 0 ₺ € $ £ ¥ % — … −";
    for (const auto& style : amounts) {
        expect_glyphs(tk::style_font(gui, style), number_text, "amount");
        EXPECT_EQ(tk::style_font(gui, style)->FindGlyphNoFallback(u'K'), nullptr);
    }
    for (const auto& style : others) {
        expect_glyphs(tk::style_font(gui, style), number_text, "text");
        expect_glyphs(tk::style_font(gui, style), "TL zł Kč ÇĞİÖŞÜçğıöşü", "letters");
        expect_glyphs(tk::style_font(gui, style), "⚠✓◈◉●□▣▤◎⌘⌫⧉❐←↑→↓•‰×·", "symbol");
    }

    // An amount drawn with a symbol the font lacks: its letters are there from the next frame.
    harness.run_bare([&](Ui& ui) { tk::text(ui, "1.234,56 Kč", amounts[2]); });
    ASSERT_TRUE(gui.fonts_outdated());
    gui.rebuild_fonts();
    for (const auto& style : amounts) expect_glyphs(tk::style_font(gui, style), "Kč", "symbol");
    harness.run_bare([&](Ui& ui) { tk::text(ui, "7,00 Kč", amounts[0]); });
    EXPECT_FALSE(gui.fonts_outdated());
}

// The brand and the mode titles are drawn in fonts that hold only their characters; every title
// is in the first atlas, whichever mode is chosen later.
TEST(FontAtlas, DisplayFontsHoldTheBrandAndEveryModeTitle) {
    platform::GuiContext gui;
    (void)started_app(gui);
    gui.rebuild_fonts();
    expect_glyphs(tk::style_font(gui, tk::display_style(30.0f, {})), "\u25C8", "mark");
    expect_glyphs(tk::style_font(gui, tk::display_style(22.0f, {})), "KESTRANE", "brand");
    expect_glyphs(tk::style_font(gui, tk::display_style(19.0f, {})), "KX", "short brand");
    for (const ModeSpec& mode : MODE_TABLE) {
        expect_glyphs(tk::style_font(gui, tk::display_style(25.0f, {})), mode.title, "title");
    }
    EXPECT_FALSE(gui.fonts_outdated());
}

// A currency symbol stored in the data file is in the first atlas.
TEST(FontAtlas, StoredCurrencySymbolIsInTheFirstAtlas) {
    testing::TempFolder folder;
    PersistedState stored;
    stored.currency_symbol = "zł";
    const auto path = folder.path() / "veri.json";
    ASSERT_TRUE(save_data_file(path, stored, false));
    test::ScreenHarness harness;
    AppState app = build_app_state(harness.gui, path);
    harness.gui.rebuild_fonts();
    expect_glyphs(tk::style_font(harness.gui, tk::number_style(58.0f, {})), "zł", "stored");
}

}  // namespace
}  // namespace kx
