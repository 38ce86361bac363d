#include "kx/ui/tool_windows/settings_window.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <optional>

#include "kx/data/persisted_state.hpp"
#include "kx/ui/app_state.hpp"
#include "screen_harness.hpp"
#include "shell/shell_fixture.hpp"
#include "tool_windows/settings_parts.hpp"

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
        {1.0, 1, 1.05, "1.05×"},   {1.25, 1, 1.25, "1.25×"}, {0.85, -1, 0.85, "0.85×"},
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
        const ImRect rect(window->Pos, ImVec2(window->Pos.x + window->Size.x,
                                              window->Pos.y + window->Size.y));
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
