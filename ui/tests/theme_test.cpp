/*
 * Checks the colour theme: picking the light or dark palette by name, scaling colours and
 * converting them for the toolkit, painting the banded and gridded background, and how apply_theme
 * sets colours, spacing, zoom and fonts. The background painting and apply_theme tests create a
 * platform::GuiContext for the toolkit's shared data, while the rest call pure functions.
 */
#include "kx/ui/theme.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <vector>

namespace kx {
namespace {

TEST(Theme, OnlyExactLightIsLight) {
    // Only the exact string "light" picks the light palette. Every other name, "system" included,
    // falls back to dark, and so does the clear colour.
    EXPECT_EQ(&theme_colors("light"), &LIGHT_COLORS);
    for (const char* name : {"dark", "system", "Light", "", " light"}) {
        EXPECT_EQ(&theme_colors(name), &DARK_COLORS) << name;
        EXPECT_EQ(clear_color_for(name), clear_color_for("dark")) << name;
    }
    const auto dark = clear_color_for("system");
    // The clear colour's channels are bytes divided by 255, with full alpha.
    EXPECT_FLOAT_EQ(dark[0], 0x08 / 255.0f);
    EXPECT_FLOAT_EQ(dark[1], 0x0E / 255.0f);
    EXPECT_FLOAT_EQ(dark[2], 0x1B / 255.0f);
    EXPECT_FLOAT_EQ(dark[3], 1.0f);
    EXPECT_FLOAT_EQ(clear_color_for("light")[0], 0xF3 / 255.0f);
    // amber2 is the same as amber in both palettes.
    EXPECT_EQ(DARK_COLORS.amber2, DARK_COLORS.amber);
    EXPECT_EQ(LIGHT_COLORS.amber2, LIGHT_COLORS.amber);
}

TEST(Theme, ScaledColoursRoundHalfUpWithAlpha) {
    const Rgba accent = DARK_COLORS.accent;  // #3B8DFF
    // Alpha is the factor times 255, rounded half up: 45.9 → 46, 61.2 → 61, 81.6 → 82, 89.25 → 89.
    EXPECT_EQ(scale_color(accent, 0.18f).a, 46);
    EXPECT_EQ(scale_color(accent, 0.24f).a, 61);
    EXPECT_EQ(scale_color(accent, 0.32f).a, 82);
    EXPECT_EQ(scale_color(accent, 0.35f).a, 89);
    EXPECT_EQ(scale_color(accent, 0.18f), (Rgba{11, 25, 46, 46}));             // 10.62, 25.38, 45.9
    // With a factor above one, 10 × 1.5 becomes 15, while channels that would pass 255 are held at
    // 255.
    EXPECT_EQ(scale_color({10, 0, 255, 255}, 1.5f), (Rgba{15, 0, 255, 255}));  // clamped
    // The toolkit gets the straight colour back, so it blends like the premultiplied one.
    const ImVec4 straight = to_imgui_vec4(scale_color({200, 100, 50, 255}, 0.5f));
    // Dividing alpha back out gives about 200 again, within one rounding step.
    EXPECT_NEAR(straight.x, 200 / 255.0f, 0.01f);
    EXPECT_NEAR(straight.w, 128 / 255.0f, 0.001f);
}

TEST(Background, BandColoursCutNotRounded) {
    // Indices 0 and 31 are the two ends of the 32 bands, and the flag picks the dark ramp when
    // true.
    EXPECT_EQ(background_band_color(0, true), (Rgba{12, 23, 47, 255}));
    EXPECT_EQ(background_band_color(31, false), (Rgba{242, 237, 225, 255}));
    EXPECT_EQ(background_band_color(0, false), (Rgba{254, 252, 247, 255}));
    EXPECT_EQ(background_band_color(31, true), (Rgba{8, 14, 27, 255}));
}

std::vector<float> grid(float extent) {
    std::vector<float> offsets;
    for_each_grid_offset(extent, [&](float offset) { offsets.push_back(offset); });
    return offsets;
}

TEST(Background, GridStartsAtTheAreaAndStopsBeforeItsEdge) {
    // Lines fall at multiples of 34 strictly inside the extent: 68 is kept at 70 but not at 68,
    // and an extent of 34 has no lines.
    EXPECT_EQ(grid(100), (std::vector<float>{34, 68}));
    EXPECT_EQ(grid(70), (std::vector<float>{34, 68}));
    EXPECT_EQ(grid(68), (std::vector<float>{34}));
    EXPECT_EQ(grid(34), (std::vector<float>{}));
}

TEST(Background, PaintsBandsThenGridLinesInTheAreasOwnCorner) {
    platform::GuiContext gui;
    // A standalone draw list on the context's shared data, reset and clipped the way the toolkit
    // does for a new frame.
    ImDrawList list(ImGui::GetDrawListSharedData());
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    // The area is 100 wide and 70 high, so the grid gives offsets 34 and 68 in each direction.
    paint_background(list, ImVec2(10, 20), ImVec2(110, 90), true);
    // 32 bands + 2 vertical + 2 horizontal lines, each one filled quad.
    EXPECT_EQ(list.VtxBuffer.Size, (32 + 4) * 4);
    // The first vertical line's quad begins 34 points right of the left edge.
    EXPECT_FLOAT_EQ(list.VtxBuffer[32 * 4].pos.x, 44.0f);
    EXPECT_FLOAT_EQ(list.VtxBuffer[32 * 4].pos.y, 20.0f);
    // Quad 34 is the first horizontal line, at 20 + 34 = 54.
    EXPECT_FLOAT_EQ(list.VtxBuffer[34 * 4].pos.y, 54.0f);
}

TEST(ApplyTheme, ZoomOnlyWhenChangedAndFontsCoverTurkishAndSymbols) {
    platform::GuiContext gui;
    apply_theme(gui, "light", 1.0, true);
    // set_zoom reports whether the zoom changed, so after apply_theme at 1.0 another 1.0 changes
    // nothing.
    EXPECT_FALSE(gui.set_zoom(1.0f));  // already in effect
    EXPECT_TRUE(gui.set_zoom(1.05f));
    EXPECT_EQ(ImGui::GetStyle().Colors[ImGuiCol_WindowBg].x, 1.0f);  // light surface #FFFDF8
    apply_theme(gui, "system", 1.05, false);
    // "system" means dark, so the window background switches to the dark surface.
    EXPECT_NEAR(ImGui::GetStyle().Colors[ImGuiCol_WindowBg].x, 0x11 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(ImGui::GetStyle().ItemSpacing.x, 8.0f);

    // Applying the theme marks the fonts outdated, and they are rebuilt separately rather than in
    // place.
    ASSERT_TRUE(gui.fonts_outdated());
    gui.rebuild_fonts();
    for (platform::FontFamily family :
         {platform::FontFamily::Proportional, platform::FontFamily::Monospace}) {
        ImFont* font = gui.font(family, 14.0f);
        if (family == platform::FontFamily::Monospace) {
            // A size first requested from a family marks the fonts outdated and is only available
            // after the next rebuild.
            ASSERT_TRUE(gui.fonts_outdated());  // first request of that size: next frame
            gui.rebuild_fonts();
            font = gui.font(family, 14.0f);
        }
        ASSERT_NE(font, nullptr);
        // Every one of these glyphs must exist in both families without a fallback: Turkish
        // letters, the currency sign, arrows and the symbols the interface draws.
        for (ImWchar c : {u'ğ', u'Ğ', u'ı', u'İ', u'ş', u'Ş', u'₺', u'•', u'→', u'‰', u'×', u'—',
                          u'…', u'●', u'⚠', u'✓', u'⌫', u'⧉'}) {
            EXPECT_NE(font->FindGlyphNoFallback(c), nullptr)
                << static_cast<int>(family) << " U+" << std::hex << static_cast<int>(c);
        }
        // Drawn at 14 points whatever the zoom; rasterised at 14 x 1.05 pixels.
        EXPECT_NEAR(font->FontSize * font->Scale, 14.0f, 1e-4);
    }
}

}  // namespace
}  // namespace kx
