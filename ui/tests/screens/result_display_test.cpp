// The result as the whole page and the widget draw it with the program's fonts: the main value
// and its caption in view at every size the window allows, large figures that shrink to fit
// their room before they are cut, and every value in its own unit wherever it is shown.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawn_text.hpp"
#include "kx/ui/frame_update.hpp"
#include "kx/ui/screens/result_panel.hpp"
#include "kx/ui/shell/mode_table.hpp"
#include "kx/ui/shell/result_summary.hpp"
#include "kx/ui/theme.hpp"
#include "kx/ui/tool_windows/history_window.hpp"
#include "tool_windows/app_fixture.hpp"
#include "widget/widget_host.hpp"
#include "widget/widget_requests.hpp"

namespace kx {
namespace {

using test::DrawnRow;

// Inputs every mode computes from: amounts, rates, years, months, days and a batch line.
InputState inputs_every_mode_computes() {
    InputState input;
    input.birinci = "1.000.000";
    input.ikinci = "10";
    input.oran = "10";
    input.ek1 = "10";
    input.ek2 = "12";
    input.yil = "5";
    input.ay = "12";
    input.gun = "30";
    return input;
}

// The window that shows what lies at the end of the name given: a scroll area of the page.
const ImGuiWindow* window_named(std::string_view suffix) {
    for (const ImGuiWindow* window : GImGui->Windows) {
        const std::string_view name(window->Name);
        if (window->Active && name.size() >= suffix.size() &&
            name.find(suffix) != std::string_view::npos) {
            return window;
        }
    }
    return nullptr;
}

// A drawn row lies whole in view: glyphs may reach a fraction of a point past their advance
// sideways (the clip then cuts nothing a reader misses), never up or down.
bool whole_in(const ImRect& view, const ImRect& box) {
    return box.Min.y >= view.Min.y && box.Max.y <= view.Max.y && box.Min.x >= view.Min.x - 1.0f &&
           box.Max.x <= view.Max.x + 1.0f;
}

// The summary's line that starts with the prefix, after it and without blanks: the value as the
// screen is to show it.
std::string summary_value(const AppState& app, std::string_view prefix) {
    const std::string summary = build_result_summary(app);
    std::size_t start = 0;
    while (start < summary.size()) {
        const std::size_t end = std::min(summary.find('\n', start), summary.size());
        const std::string_view line(summary.data() + start, end - start);
        if (line.starts_with(prefix)) return test::without_blanks(line.substr(prefix.size()));
        start = end + 1;
    }
    return {};
}

// Whole frames of the program, the widget's window drawn in its own context when it is open.
class DrawnResult : public test::AppFixture {
protected:
    DrawnResult() {
        apply_theme(gui, app.persisted.theme, 1.0, true);
        // The widget's window takes the fonts registered by then.
        host.emplace(gui);
    }

    // The whole page at the size (points) and zoom, drawn until its layout and fonts settle.
    void draw(ImVec2 size = ImVec2(1280, 800), double zoom = 1.0) {
        app.persisted.font_scale = zoom;
        for (int frame = 0; frame < 3; ++frame) {
            if (gui.fonts_outdated()) gui.rebuild_fonts();
            gui.make_current();
            ImGui::GetIO().DisplaySize = size;
            ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
            ImGui::NewFrame();
            update_frame(app, gui, *host);
            ImGui::Render();
            host->frame_ended();
            atlas_grew = atlas_grew || gui.fonts_outdated();
        }
    }

    std::vector<DrawnRow> page_rows() const {
        return test::drawn_text_rows(test::window_draw_lists("##sayfa"));
    }

    std::vector<std::string> widget_rows() {
        host->second_gui.make_current();
        std::vector<std::string> rows = test::drawn_rows("##widget");
        gui.make_current();
        return rows;
    }

    // What of the result column the window shows: its scroll area's clip within the display.
    ImRect result_view(ImVec2 size) const {
        const ImGuiWindow* panel = window_named("##sonuc-paneli");
        if (panel == nullptr) return {};
        ImRect view = panel->InnerClipRect;
        view.ClipWith(ImRect(ImVec2(0, 0), size));
        return view;
    }

    platform::GuiContext gui;
    std::optional<test::WidgetHostFrame> host;
    bool atlas_grew = false;  // a frame asked for a font the atlas did not hold
};

const DrawnRow* row_of(const std::vector<DrawnRow>& rows, std::string_view text) {
    const auto found = std::ranges::find(rows, text, &DrawnRow::text);
    return found != rows.end() ? &*found : nullptr;
}

// What is drawn at the right of the label on its line: a row of its own, or the rest of the
// label's row where the two have their tops at the same height.
std::optional<DrawnRow> row_beside(const std::vector<DrawnRow>& rows, std::string_view label) {
    for (const DrawnRow& row : rows) {
        if (row.text.starts_with(label) && row.text.size() > label.size()) {
            return DrawnRow{row.text.substr(label.size()), row.box, row.size, row.min_size};
        }
    }
    const DrawnRow* own = row_of(rows, label);
    if (own == nullptr) return std::nullopt;
    for (const DrawnRow& row : rows) {
        if (row.box.Min.x > own->box.Max.x && row.box.Min.y < own->box.Max.y &&
            row.box.Max.y > own->box.Min.y) {
            return row;
        }
    }
    return std::nullopt;
}

// The first row below the caption that lies under it.
const DrawnRow* row_below(const std::vector<DrawnRow>& rows, const DrawnRow& caption) {
    for (const DrawnRow& row : rows) {
        if (row.box.Min.y > caption.box.Max.y && row.box.Min.x < caption.box.Max.x &&
            row.box.Max.x > caption.box.Min.x) {
            return &row;
        }
    }
    return nullptr;
}

// At the window's minimum size (760 x 480 points: 950 x 600 pixels at zoom 1.25) and every size
// above it, in the one-, two- and three-column layouts, at both ends of the zoom, the main value
// and its caption lie whole in view without scrolling in every mode; the input column gives up
// the height, and its mode title stays whole for the first-frame check.
TEST_F(DrawnResult, MainValueAndCaptionAreWholeInViewAtEverySizeTheWindowAllows) {
    const ImVec2 sizes[] = {{760, 480},  {819, 480}, {820, 480}, {1039, 480},
                            {1040, 480}, {760, 560}, {900, 620}, {1300, 800}};
    for (const double zoom : {0.85, 1.25}) {
        for (const ImVec2 size : sizes) {
            for (const ModeSpec& mode : MODE_TABLE) {
                SCOPED_TRACE(std::string(mode.id) + " at " + std::to_string(size.x) + " x " +
                             std::to_string(size.y) + ", zoom " + std::to_string(zoom));
                app.current_mode = std::string(mode.id);
                app.persisted.inputs[app.current_mode] = inputs_every_mode_computes();
                draw(size, zoom);
                ASSERT_TRUE(app.result);
                const std::vector<DrawnRow> rows = page_rows();
                const DrawnRow* caption = row_of(rows, "ANATUTAR");
                ASSERT_NE(caption, nullptr);
                const DrawnRow* value = row_below(rows, *caption);
                ASSERT_NE(value, nullptr);
                EXPECT_EQ(value->text, summary_value(app, std::string(mode.title) + ": "));
                const ImRect view = result_view(size);
                EXPECT_TRUE(whole_in(view, caption->box));
                EXPECT_TRUE(whole_in(view, value->box))
                    << value->text << " down to " << value->box.Max.y << ", view to " << view.Max.y;
                EXPECT_TRUE(app.mode_title_drawn);
            }
        }
    }
}

struct LargeFigure {
    std::string mode;
    InputState input;
    ImVec2 size;  // points
    bool second;  // the second value, else the main one
    bool cut;     // too long even at its caption's size
};

InputState compound(std::string principal) {
    InputState input;
    input.birinci = std::move(principal);
    input.ikinci = "45";
    input.ek1 = "30";
    input.ek2 = "12";
    return input;
}

InputState kdv(std::string amount) {
    InputState input;
    input.birinci = std::move(amount);
    input.oran = "20";
    return input;
}

// A large main value (a 12-digit VAT, an 18-digit maturity) and second value (Bileşik Faiz's
// 18- and 21-digit interest) start at their sizes and shrink to fit their room, never smaller
// than their captions, in the narrowest result columns of the two- and three-column layouts and
// at 1300 x 800 pixels at zoom 1.25, in fonts the atlas holds from the first frame on; only a
// figure too long even then is cut, with "…", and shows whole as a tooltip.
TEST_F(DrawnResult, LargeFiguresShrinkToFitBeforeTheyAreCut) {
    const LargeFigure cases[] = {
        {"kdv", kdv("617.283.945.060"), {1040, 640}, false, false},
        {"kdv", kdv("617.283.945.060"), {820, 480}, false, false},
        {"compound", compound("999.999.999.999,99"), {1040, 640}, false, false},
        {"compound", compound("999.999.999.999,99"), {1040, 640}, true, false},
        {"compound", compound("999.999.999.999.999,99"), {1040, 480}, true, false},
        {"compound", compound("999.999.999.999.999,99"), {820, 800}, true, false},
        {"compound", compound("99.999.999.999.999.999.999,99"), {1040, 480}, true, true},
    };
    draw(ImVec2(1040, 640), 1.25);
    atlas_grew = false;
    for (const LargeFigure& c : cases) {
        SCOPED_TRACE(c.mode + " " + c.input.birinci + " at " + std::to_string(c.size.x) + " x " +
                     std::to_string(c.size.y) + (c.second ? ", second value" : ", main value"));
        app.current_mode = c.mode;
        app.persisted.inputs[c.mode] = c.input;
        ImGui::GetIO().MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        draw(c.size, 1.25);
        ASSERT_TRUE(app.result);
        // The captions' sizes are the smallest the values may shrink to.
        const float floor = c.second ? 13.5f : 12.0f;
        const std::string whole = summary_value(
            app, c.second ? std::string("Diğer: ") : std::string(find_mode(c.mode)->title) + ": ");
        const std::vector<DrawnRow> rows = page_rows();
        std::optional<DrawnRow> value;
        if (c.second) {
            value = row_beside(rows, "Diğersonuç");
        } else if (const DrawnRow* caption = row_of(rows, "ANATUTAR")) {
            if (const DrawnRow* below = row_below(rows, *caption)) value = *below;
        }
        ASSERT_TRUE(value);
        // Every size a value shrinks through is in the atlas from the first frame on.
        EXPECT_FALSE(atlas_grew);
        EXPECT_TRUE(whole_in(result_view(c.size), value->box)) << value->text;
        EXPECT_GE(value->min_size, floor - 0.01f) << value->text;
        if (!c.cut) {
            EXPECT_EQ(value->text, whole);
            continue;
        }
        EXPECT_TRUE(value->text.ends_with("…")) << value->text;
        EXPECT_NEAR(value->min_size, floor, 0.01f);
        ImGui::GetIO().MousePos = value->box.GetCenter();
        draw(c.size, 1.25);
        const std::vector<std::string> tip = test::drawn_tooltip_rows();
        EXPECT_EQ(test::without_blanks(std::accumulate(tip.begin(), tip.end(), std::string())),
                  whole);
    }
}

struct UnitCase {
    std::string mode;
    InputState input;
    bool symbol_shown;
    std::uint64_t precision;
    std::string ana;  // as shown
    std::string alt;
    std::string summary;
};

InputState two_fields(std::string birinci, std::string ikinci) {
    InputState input;
    input.birinci = std::move(birinci);
    input.ikinci = std::move(ikinci);
    return input;
}

InputState doviz(std::string tutar, std::string kur, std::string yon, std::string kod) {
    InputState input = two_fields(std::move(tutar), std::move(kur));
    input.secim = std::move(yon);
    input.tevkifat_kod = std::move(kod);
    return input;
}

// Each value shows in its own unit, the same on the result panel, in the summary (copy and print
// preview), on the widget's card and in its copy, and in the rows of the history window and the
// widget: a change in percent with the percent sign, a converted amount in its currency's code
// (the side of the conversion the direction puts it on), and the rate, lira per unit, as an
// amount. The history keeps the plain numbers.
TEST_F(DrawnResult, EveryValueShowsInItsOwnUnitWhereverItIsShown) {
    const UnitCase cases[] = {
        {"percent", two_fields("4", "1.000"), true, 2, "40,00 ₺", "%24.900,00",
         "Yüzde Hesaplama: 40,00 ₺\nDiğer: %24.900,00\n%4 × 1.000,00 = 40,00\n"
         "Sonuç: 40,00 ₺\nDeğişim %: %24.900,00\nTers Hesap: 961,54 ₺"},
        {"doviz", doviz("10.000", "34,50", "fromTL", "USD"), true, 2, "289,86 USD", "34,50 ₺",
         "Döviz Çevirme: 289,86 USD\nDiğer: 34,50 ₺\nUSD → TL (satış) • Kur 34.5 • Sonuç "
         "289,86\nSonuç: 289,86 USD\nGirdi: 10.000,00 ₺\nKur (1 USD): 34,50 ₺"},
        {"doviz", doviz("100", "32,5", "toTL", " EUR "), true, 2, "3.250,00 ₺", "32,50 ₺",
         "Döviz Çevirme: 3.250,00 ₺\nDiğer: 32,50 ₺\nEUR → TL (alış) • Kur 32.5 • Sonuç "
         "3.250,00\nSonuç: 3.250,00 ₺\nGirdi: 100,00 EUR\nKur (1 EUR): 32,50 ₺"},
        {"doviz", doviz("10.000", "34,50", "fromTL", ""), true, 2, "289,86 DÖVİZ", "34,50 ₺",
         "Döviz Çevirme: 289,86 DÖVİZ\nDiğer: 34,50 ₺\nDÖVİZ → TL (satış) • Kur 34.5 • Sonuç "
         "289,86\nSonuç: 289,86 DÖVİZ\nGirdi: 10.000,00 ₺\nKur (1 DÖVİZ): 34,50 ₺"},
        // Without symbols a currency's code goes too; a percentage keeps its sign.
        {"doviz", doviz("10.000", "34,50", "fromTL", "USD"), false, 0, "290", "35",
         "Döviz Çevirme: 290\nDiğer: 35\nUSD → TL (satış) • Kur 34.5 • Sonuç 289,86\n"
         "Sonuç: 290\nGirdi: 10.000\nKur (1 USD): 35"},
        {"percent", two_fields("4", "1.000"), false, 0, "40", "%24.900",
         "Yüzde Hesaplama: 40\nDiğer: %24.900\n%4 × 1.000,00 = 40,00\nSonuç: 40\n"
         "Değişim %: %24.900\nTers Hesap: 962"},
    };
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(c.mode + " " + c.input.birinci + " " + c.input.secim + " '" +
                     c.input.tevkifat_kod + "', symbol " + (c.symbol_shown ? "on" : "off"));
        app.current_mode = c.mode;
        app.persisted.inputs[c.mode] = c.input;
        app.persisted.show_currency_symbol = c.symbol_shown;
        app.persisted.precision = c.precision;
        app.persisted.widget = WidgetSettings{};
        app.persisted.widget.aktif = true;
        app.persisted.widget.mod = c.mode;
        app.persisted.widget.yukseklik = 900;  // the whole form in view, recent rows included
        app.persisted.history.clear();
        draw();
        ASSERT_TRUE(app.result);
        const HistEntry entry =
            make_history_entry("h", std::chrono::system_clock::now(), c.mode, c.input, *app.result);
        app.persisted.history = {entry};
        draw();

        const std::vector<DrawnRow> page = page_rows();
        const DrawnRow* caption = row_of(page, "ANATUTAR");
        ASSERT_NE(caption, nullptr);
        const DrawnRow* ana = row_below(page, *caption);
        ASSERT_NE(ana, nullptr);
        EXPECT_EQ(ana->text, test::without_blanks(c.ana));
        const std::optional<DrawnRow> alt = row_beside(page, "Diğersonuç");
        ASSERT_TRUE(alt);
        EXPECT_EQ(alt->text, test::without_blanks(c.alt));
        EXPECT_EQ(build_result_summary(app), c.summary);

        const std::vector<std::string> widget = widget_rows();
        EXPECT_NE(std::ranges::find(widget, test::without_blanks(c.ana)), widget.end());
        EXPECT_NE(std::ranges::find(widget, test::without_blanks("Diğer: " + c.alt)), widget.end());
        const std::string title(find_mode(c.mode)->title);
        const std::string recent = test::without_blanks(title + " · " + c.ana);
        EXPECT_NE(std::ranges::find_if(
                      widget, [&](const std::string& row) { return row.ends_with(recent); }),
                  widget.end());
        widget::WidgetFrame frame =
            widget::start_widget_frame(app, {std::chrono::system_clock::now(), {}});
        frame.copy_requested = true;
        EXPECT_EQ(widget::carry_out_requests(app, frame, {}).clipboard, c.summary);

        EXPECT_TRUE(history_row_text(entry, app.persisted).ends_with("  ·  " + c.ana));
        EXPECT_EQ(entry.ana, app.result->ana);
        EXPECT_EQ(entry.ana.find_first_not_of("0123456789.-"), std::string::npos) << entry.ana;
    }
}

}  // namespace
}  // namespace kx
