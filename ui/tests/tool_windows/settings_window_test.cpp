#include "kx/ui/tool_windows/settings_window.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "drawn_text.hpp"
#include "kx/data/persisted_state.hpp"
#include "kx/text.hpp"
#include "kx/ui/app_state.hpp"
#include "screen_harness.hpp"
#include "shell/shell_fixture.hpp"
#include "tool_windows/settings_parts.hpp"
#include "window_driver.hpp"

namespace kx {
namespace {

class SettingsWindow : public ::testing::Test {
protected:
    SettingsWindow() { app.data_path = folder.path() / "veri.json"; }

    void draw() {
        harness.run([&](Ui& ui) { show_settings_window_body(app, ui); });
    }
    std::optional<PersistedState> stored() const {
        return parse_state_file(testing::read_file(app.data_path));
    }
    // Removed before a frame, the data file is there after it exactly when the frame saved.
    void forget_data_file() { std::filesystem::remove(app.data_path); }
    bool saved() const { return std::filesystem::exists(app.data_path); }
    // The point of the settings body where the item of the label is hovered, found by moving
    // the pointer down a column of the page.
    std::optional<ImVec2> locate(const char* label, float x) {
        for (float y = 0; y < 800; y += 3) {
            harness.move_mouse(ImVec2(x, y));
            draw();
            for (ImGuiWindow* window : GImGui->Windows) {
                if (std::string_view(window->Name).find("##ayarlar") == std::string_view::npos) {
                    continue;
                }
                if (GImGui->HoveredIdPreviousFrame == window->GetID(label)) return ImVec2(x, y);
            }
        }
        return std::nullopt;
    }

    testing::TempFolder folder;
    test::ScreenHarness harness;
    AppState app;
};

TEST_F(SettingsWindow, ZoomStepsAndTheirLabel) {
    const struct {
        double before;
        int direction;
        double after;
        const char* label;
    } cases[] = {
        {1.0, 1, 1.05, "1.05×"},   {1.25, 1, 1.25, "1.25×"},   {0.85, -1, 0.85, "0.85×"},
        {0.873, 1, 0.92, "0.92×"}, {0.873, -1, 0.85, "0.85×"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(app.data_path);
        app.persisted.font_scale = c.before;
        settings::step_font_scale(app, c.direction);
        EXPECT_DOUBLE_EQ(app.persisted.font_scale, c.after) << c.before;
        EXPECT_EQ(zoom_label(app.persisted.font_scale), c.label);
        ASSERT_TRUE(stored()) << "saved even when the zoom stays";
        EXPECT_DOUBLE_EQ(stored()->font_scale, c.after);
    }
    EXPECT_EQ(zoom_label(1.0), "1.00×");
}

TEST_F(SettingsWindow, LabelsAndTheCurrencySymbolLimit) {
    EXPECT_EQ(widget_size_label(340.0f, 300.0f), "Geçerli boyut: 340 × 300 px");
    EXPECT_EQ(widget_size_label(499.5f, 160.49f), "Geçerli boyut: 500 × 160 px");
    for (const char* fits : {"", "₺", " TL ", "USD$", "çğüş"}) {
        EXPECT_TRUE(currency_symbol_acceptable(fits)) << fits;
    }
    for (const char* too_long : {"dolar", "₺₺₺₺₺", "ÇĞÜŞİ"}) {
        EXPECT_FALSE(currency_symbol_acceptable(too_long)) << too_long;
    }
}

TEST_F(SettingsWindow, DataFolderIsTheOneTheDataFileLivesIn) {
    EXPECT_EQ(data_folder_label(app.data_path), "Veri klasörü: " + folder.path().string());
    EXPECT_EQ(data_folder_label("/ev/kisi/.local/share/Kestrane/veri.json"),
              "Veri klasörü: /ev/kisi/.local/share/Kestrane");
    EXPECT_EQ(data_folder_label("veri.json"), "Veri klasörü: .");
}

TEST_F(SettingsWindow, ChoicesSaveAtOnceEvenWhenUnchanged) {
    settings::choose_theme(app, "dark");
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->theme, "dark");
    settings::choose_precision(app, 4);
    EXPECT_EQ(stored()->precision, 4U);

    app.persisted.widget.konum = std::pair{10.0f, 20.0f};
    app.widget_position_restored = true;
    settings::reset_widget_position(app);
    EXPECT_FALSE(stored()->widget.konum);
    EXPECT_FALSE(app.widget_position_restored);
    EXPECT_EQ(app.notice.text, "Widget konumu sıfırlandı");
}

TEST_F(SettingsWindow, SwitchingChecksOffEmptiesTheSlot) {
    app.update_slot->store(UpdateInfo{"5.8.0", "", "", "", ""});
    app.update_announced = true;
    app.downloading = true;
    settings::switch_update_checks(app, false);
    EXPECT_FALSE(app.update_slot->holds_value());
    EXPECT_FALSE(app.update_announced);
    EXPECT_FALSE(app.downloading);
    EXPECT_FALSE(stored()->guncelleme_kontrol);
    settings::switch_update_checks(app, true);
    EXPECT_TRUE(stored()->guncelleme_kontrol);
}

// Every tab draws in both themes; a tab value out of range draws the last tab and is kept.
TEST_F(SettingsWindow, EveryTabDraws) {
    for (const char* theme : {"dark", "light"}) {
        app.persisted.theme = theme;
        for (const std::uint64_t tab : {0U, 1U, 2U, 3U, 7U}) {
            app.settings_tab = tab;
            draw();
            EXPECT_EQ(app.settings_tab, tab);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(app.data_path)) << "drawing alone saves nothing";
}

TEST_F(SettingsWindow, DraggingTheWidthSliderSavesOncePerMovingFrame) {
    app.settings_tab = 1;
    const auto slider = locate("Genişlik", 120.0f);
    ASSERT_TRUE(slider);
    ImGuiIO& io = ImGui::GetIO();
    io.MouseDown[0] = true;
    draw();
    EXPECT_TRUE(saved());
    for (float dx : {10.0f, 20.0f, 20.0f, 35.0f}) {
        harness.move_mouse(ImVec2(slider->x + dx, slider->y));
        const float before = app.persisted.widget.genislik;
        forget_data_file();
        draw();
        EXPECT_EQ(saved(), app.persisted.widget.genislik != before) << dx;
        EXPECT_FLOAT_EQ(stored()->widget.genislik, app.persisted.widget.genislik);
    }
    io.MouseDown[0] = false;
    forget_data_file();
    draw();
    EXPECT_FALSE(saved());
}

// The data file's path as this system writes it, 150 characters on Linux: its folders are
// longer than the settings window is wide, and one of them is longer than a line at its
// narrowest.
std::filesystem::path long_data_path() {
    const std::filesystem::path root = std::filesystem::temp_directory_path().root_path();
    return root / "home" / "kullanici" / "Belgeler" / "muhasebe-burosu-arsivi" /
           "musteri-dosyalari-v2026-ocak-subat-mart-nisan" /
           "yedekler-ve-calisma-kopyalari-2026-ek" / "Kestrane" / "veri.json";
}

// The drawn rows from the one that begins with "Veri klasörü:" up to the one that ends with the
// data file's name, joined; empty when either is not drawn.
std::string data_path_rows(const std::vector<std::string>& rows) {
    const auto first = std::ranges::find_if(
        rows, [](const std::string& row) { return row.starts_with("Veriklasörü:"); });
    const auto last = std::find_if(
        first, rows.end(), [](const std::string& row) { return row.ends_with("veri.json"); });
    if (last == rows.end()) return {};
    return std::accumulate(first, last + 1, std::string());
}

// The scroll area of that id in the window of that title.
ImGuiWindow* scroll_area(std::string_view title, std::string_view id) {
    for (ImGuiWindow* window : GImGui->Windows) {
        const std::string_view name = window->Name;
        if (name.starts_with(title) && name.find(id) != std::string_view::npos) return window;
    }
    return nullptr;
}

// The shown text is the whole one but for the ends of folder names, each given way to "…" with
// its separator.
bool whole_but_cut_folders(std::string_view shown, std::string_view whole) {
    constexpr std::string_view cut = "…";
    while (!shown.empty() && !whole.empty()) {
        if (shown.starts_with(cut)) {
            shown.remove_prefix(cut.size());
            const std::size_t separator = whole.find_first_of("/\\");
            if (separator == std::string_view::npos) return false;
            whole.remove_prefix(separator + 1);
        } else if (shown.front() == whole.front()) {
            shown.remove_prefix(1);
            whole.remove_prefix(1);
        } else {
            return false;
        }
    }
    return shown.empty() && whole.empty();
}

// The data tab names the data file's folder and the file. A path longer than the window is wide
// breaks after its folders, in the window at its default size on the smallest main window and
// dragged to its narrowest at both ends of the zoom: nothing of it runs past the window's edge,
// and the last line ends with the file's folder and name. In the default window all of it shows;
// at the narrowest only a folder name longer than a whole line is cut, with "…".
TEST(SettingsDataTab, ALongDataPathBreaksAfterItsFoldersUpToTheFileName) {
    AppState app;
    app.data_path = long_data_path();
    ASSERT_GE(path_text(app.data_path).size(), 150U);
    app.settings_open = true;
    app.settings_tab = 2;
    const std::string whole =
        test::without_blanks(data_folder_label(app.data_path) + path_text(app.data_path));
    const std::string file = path_text(std::filesystem::path("Kestrane") / "veri.json");
    for (const double zoom : {0.85, 1.25}) {
        for (const bool narrowest : {false, true}) {
            SCOPED_TRACE("zoom " + std::to_string(zoom) +
                         (narrowest ? ", narrowest window" : ", default window"));
            test::WindowDriver window([&](Ui& ui) { show_settings_window(app, ui); },
                                      ImVec2(760, 480));
            window.use_program_fonts(zoom);
            window.draw();
            if (narrowest) ImGui::SetWindowSize("Ayarlar", ImVec2(32, 480));
            // The path is the tab's last line but one: the tab is scrolled to its end, once
            // the lines the path breaks into have made it as tall as it gets.
            for (int frame = 0; frame < 3; ++frame) {
                window.draw();
                ImGui::SetScrollY(scroll_area("Ayarlar", "##ayarlar"), 1e6f);
            }
            window.draw();
            const std::vector<std::string> rows = test::drawn_rows("Ayarlar");
            const std::string shown = data_path_rows(rows);
            ASSERT_FALSE(shown.empty()) << ::testing::PrintToString(rows);
            EXPECT_TRUE(shown.ends_with(file)) << shown;
            if (!narrowest) {
                EXPECT_EQ(shown, whole);
                continue;
            }
            EXPECT_TRUE(whole_but_cut_folders(shown, whole)) << shown;
        }
    }
}

// The window dragged to its narrowest keeps the tab strip whole and shows every text of every
// tab that it shows at its default width, at both ends of the zoom: a sentence breaks into
// lines, none is cut at the window's edge.
TEST(SettingsNarrowest, EveryTabShowsAllItsText) {
    AppState app;
    app.data_path = std::filesystem::path("Kestrane") / "veri.json";
    app.settings_open = true;
    app.persisted.guncelleme_kontrol = false;  // the longest status line
    const auto all_text = [] {
        const std::vector<std::string> rows = test::drawn_rows("Ayarlar");
        return std::accumulate(rows.begin(), rows.end(), std::string());
    };
    for (const double zoom : {0.85, 1.25}) {
        test::WindowDriver window([&](Ui& ui) { show_settings_window(app, ui); },
                                  ImVec2(1280, 1200));
        window.use_program_fonts(zoom);
        for (const std::uint64_t tab : {0U, 1U, 2U, 3U}) {
            SCOPED_TRACE("zoom " + std::to_string(zoom) + ", tab " + std::to_string(tab));
            app.settings_tab = tab;
            window.draw();
            ImGui::SetWindowSize("Ayarlar", ImVec2(520, 1200));
            window.draw();
            window.draw();
            const std::string at_default = all_text();
            ImGui::SetWindowSize("Ayarlar", ImVec2(32, 1200));
            window.draw();
            window.draw();
            EXPECT_EQ(all_text(), at_default);
            EXPECT_LT(ImGui::FindWindowByName("Ayarlar")->Size.x, 400.0f);
        }
    }
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

class ToolWindowsInFrame : public testing::ShellTest {};

// Both windows are drawn by the frame while their flags are set, on top of the page.
TEST_F(ToolWindowsInFrame, SettingsAndArchiveWindowsShowWhileOpen) {
    app.settings_open = true;
    app.archive_open = true;
    frame();
    frame();
    for (const char* title : {"Ayarlar", "Dönem KDV Arşivi"}) {
        ImGuiWindow* window = ImGui::FindWindowByName(title);
        ASSERT_NE(window, nullptr) << title;
        EXPECT_TRUE(window->Active) << title;
        EXPECT_FALSE(window->Hidden) << title;
        EXPECT_GT(window->Size.x, 100.0f) << title;
        const ImRect rect(window->Pos,
                          ImVec2(window->Pos.x + window->Size.x, window->Pos.y + window->Size.y));
        EXPECT_TRUE(ImRect(0, 0, 1280, 800).Contains(rect)) << title;
        ImGuiWindow* page = ImGui::FindWindowByName("##sayfa");
        ASSERT_NE(page, nullptr);
        const auto& order = GImGui->Windows;
        EXPECT_GT(std::find(order.begin(), order.end(), window) - order.begin(),
                  std::find(order.begin(), order.end(), page) - order.begin())
            << title << " drawn under the page";
    }
}

}  // namespace
}  // namespace kx
