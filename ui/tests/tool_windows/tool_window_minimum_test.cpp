#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawn_text.hpp"
#include "kx/data/limits.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/tool_windows/show_windows.hpp"
#include "kx/ui/tool_windows/tool_window_frame.hpp"
#include "window_driver.hpp"

namespace kx {
namespace {

struct FloatingWindow {
    const char* title;
    bool AppState::*open;
    std::vector<std::string_view> own_labels;  // its buttons' labels and what shares their row
};

// What of the title bar is not whole: the collapse and close buttons must be met apart along it,
// and the whole title before the close button (the toolkit puts it right of the collapse
// button's symbol, within the button's margin, at any width).
std::vector<std::string> title_bar_faults(test::WindowDriver& driver, const char* title) {
    const ImGuiWindow* drawn = ImGui::FindWindowByName(title);
    if (drawn == nullptr || !drawn->Active) return {"not drawn"};
    const ImRect bar = drawn->TitleBarRect();
    const std::string whole = test::without_blanks(title);
    std::optional<ImRect> title_box;
    for (const test::DrawnRow& row : test::drawn_text_rows(test::window_draw_lists(title))) {
        if (row.text == whole && bar.Contains(row.box)) title_box = row.box;
    }
    const auto buttons = driver.items_across(bar.GetCenter().y, bar.Min.x, bar.Max.x);
    if (buttons.size() != 2) return {std::to_string(buttons.size()) + " buttons in the title bar"};
    std::vector<std::string> faults;
    if (buttons[0].second + 2 >= buttons[1].first) faults.push_back("the buttons touch");
    if (!title_box) {
        faults.push_back("the title is not drawn whole");
    } else if (title_box->Max.x >= buttons[1].first) {
        faults.push_back("the title ends at " + std::to_string(title_box->Max.x) +
                         ", the close button begins at " + std::to_string(buttons[1].first));
    }
    return faults;
}

// The labels not drawn whole inside the body's margins.
std::vector<std::string_view> labels_cut(const FloatingWindow& window) {
    const ImGuiWindow* drawn = ImGui::FindWindowByName(window.title);
    ImRect body(drawn->Pos.x + TOOL_WINDOW_INSET.x, drawn->TitleBarRect().Max.y,
                drawn->Pos.x + drawn->Size.x - TOOL_WINDOW_INSET.x,
                drawn->Pos.y + drawn->Size.y - TOOL_WINDOW_INSET.y);
    // A glyph's edge may lie a fraction of a point before its advance starts.
    body.Expand(1.0f);
    const std::vector<test::DrawnRow> rows =
        test::drawn_text_rows(test::window_draw_lists(window.title));
    std::vector<std::string_view> cut;
    for (const std::string_view label : window.own_labels) {
        const bool whole = std::ranges::any_of(rows, [&](const test::DrawnRow& row) {
            return row.text.find(test::without_blanks(label)) != std::string::npos &&
                   body.Contains(row.box);
        });
        if (!whole) cut.push_back(label);
    }
    return cut;
}

// Asked for a size of 1 x 1 on the smallest main window, at every zoom the settings offer, each
// floating window stays as wide and as tall as its title bar with both its buttons and its own
// buttons need: the collapse and close buttons apart with the whole title between them, and
// every button of its own whole inside the body's margins, with no scroll bar of the window's
// own beside them (the list below scrolls in its own area). The archive holds no period, so
// nothing but its toolbar keeps it wide.
TEST(FloatingWindowMinimum, TitleBarAndOwnButtonsStayWholeAtTheLeastSize) {
    const FloatingWindow windows[] = {
        {"Geçmiş · son 100 kayıt",
         &AppState::history_open,
         {"CSV indir", "Geçmişi temizle", "0 kayıt"}},
        {"Ayarlar", &AppState::settings_open, {"Görünüm", "Widget", "Veri", "Hakkında"}},
        {"Vergi Takvimi", &AppState::takvim_open, {}},
        {"Cari Kartlar", &AppState::cariler_open, {"Ekle"}},
        {"Dönem KDV Arşivi",
         &AppState::archive_open,
         {"Cari filtresi:", "CSV indir", "Beyan özeti"}},
        {"Komut Paleti · Ctrl+K", &AppState::palette_open, {}},
        {"Yazdırma Önizlemesi", &AppState::preview_open, {"Panoya kopyala"}},
        {"Beyan Özeti", &AppState::preview_open, {"Panoya kopyala"}},
    };
    AppState app;
    app.data_path = std::filesystem::path("Kestrane") / "veri.json";
    app.preview_text = "KDV Hesaplama\nTutar: 1.000,00 ₺";
    for (double zoom = FONT_SCALE_MIN; zoom <= FONT_SCALE_MAX + 1e-9; zoom += FONT_SCALE_STEP) {
        test::WindowDriver driver([&](Ui& ui) { show_windows(app, ui); }, ImVec2(760, 480));
        driver.use_program_fonts(zoom);
        for (const FloatingWindow& window : windows) {
            SCOPED_TRACE("zoom " + std::to_string(zoom) + ": " + window.title);
            app.preview_title = window.title;
            app.*window.open = true;
            driver.draw();
            ImGui::SetWindowSize(window.title, ImVec2(1, 1));
            driver.draw();
            driver.draw();
            EXPECT_EQ(labels_cut(window), std::vector<std::string_view>{});
            // Its own scroll bar would take the width the head was given, and cover its end.
            EXPECT_FALSE(ImGui::FindWindowByName(window.title)->ScrollbarY);
            EXPECT_EQ(title_bar_faults(driver, window.title), std::vector<std::string>{});
            app.*window.open = false;
        }
    }
}

}  // namespace
}  // namespace kx
