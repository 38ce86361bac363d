#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <string_view>

#include "kx/text.hpp"
#include "kx/ui/create_app.hpp"
#include "kx/ui/frame_update.hpp"
#include "kx/ui/toolkit/text.hpp"
#include "screen_harness.hpp"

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

// Large amounts get a font with fewer glyphs; it must still hold everything an amount shows:
// Turkish number text, a currency symbol the user may write in any Latin script, the dash of
// no amount and the ellipsis of a cut one. Everything else keeps the symbols the screens draw.
TEST(FontAtlas, AmountFontsHoldWhatAnAmountShowsAndOtherFontsEverySymbol) {
    platform::GuiContext gui;
    (void)started_app(gui);
    const tk::TextStyle amounts[] = {tk::number_style(tk::AMOUNT_TEXT_SIZE, {}),
                                     tk::number_style(29.0f, {}), tk::number_style(58.0f, {})};
    const tk::TextStyle others[] = {tk::number_style(18.5f, {}), tk::text_style(30.0f, {}),
                                    tk::text_style(12.0f, {})};
    for (const auto& style : amounts) (void)tk::style_font(gui, style);
    for (const auto& style : others) (void)tk::style_font(gui, style);
    gui.rebuild_fonts();
    constexpr std::string_view amount_text =
        "-1.234.567,89 0 ₺ € $ £ ¥ TL zł Kč ÇĞİÖŞÜçğıöşü % — … −";
    for (const auto& style : amounts)
        expect_glyphs(tk::style_font(gui, style), amount_text, "amount");
    for (const auto& style : others) {
        expect_glyphs(tk::style_font(gui, style), amount_text, "text");
        expect_glyphs(tk::style_font(gui, style), "⚠✓◈◉●□▣▤◎⌘⌫⧉❐←↑→↓•‰×·", "symbol");
    }
    EXPECT_FALSE(gui.fonts_outdated());
}

}  // namespace
}  // namespace kx
