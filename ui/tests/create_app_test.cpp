#include "kx/ui/create_app.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>

#include "kx/data/safe_save.hpp"
#include "kx/ui/frame_update.hpp"
#include "kx/ui/theme.hpp"
#include "shell/shell_fixture.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;
using testing::FakeFrame;
using testing::read_file;
using testing::TempFolder;
using testing::write_file;

// The default state with the input records start-up adds for every mode (checked on their own
// in app_start_test.cpp).
PersistedState defaults_with_inputs_of(const AppState& app) {
    PersistedState defaults;
    defaults.inputs = app.persisted.inputs;
    return defaults;
}

TEST(BuildAppState, NoDataFileGivesTheDefaultsInTheDarkThemeAtZoomOne) {
    TempFolder dir;
    platform::GuiContext gui;
    const AppState app = build_app_state(gui, dir.path() / "veri.json");
    EXPECT_EQ(app.persisted, defaults_with_inputs_of(app));
    EXPECT_EQ(app.current_mode, "kdv");
    EXPECT_EQ(app.applied_theme, "dark");
    EXPECT_EQ(app.applied_zoom, 1.0);
    EXPECT_FALSE(app.notice.text);
    EXPECT_FALSE(app.recovery_copy_due);
    EXPECT_FLOAT_EQ(gui.zoom(), 1.0f);
    EXPECT_FALSE(fs::exists(dir.path() / "veri.json"));
}

TEST(BuildAppState, UnreadableFileGivesDefaultsSilentlyAndStaysUntouched) {
    TempFolder dir;
    const fs::path file = dir.path() / "veri.json";
    write_file(file, "{ bu json değil");
    platform::GuiContext gui;
    const AppState app = build_app_state(gui, file);
    EXPECT_EQ(app.persisted, defaults_with_inputs_of(app));
    EXPECT_FALSE(app.notice.text);
    EXPECT_TRUE(app.recovery_copy_due);  // the first save keeps it aside
    EXPECT_EQ(read_file(file), "{ bu json değil");
}

TEST(BuildAppState, StoredThemeAndZoomAreAppliedAndRecorded) {
    TempFolder dir;
    const fs::path file = dir.path() / "veri.json";
    PersistedState stored;
    stored.theme = "light";
    stored.font_scale = 1.1;
    write_file(file, *print_state_document(stored));
    platform::GuiContext gui;
    const AppState app = build_app_state(gui, file);
    EXPECT_EQ(app.persisted.theme, "light");
    EXPECT_EQ(app.applied_theme, "light");
    EXPECT_DOUBLE_EQ(app.applied_zoom, 1.1);
    EXPECT_FLOAT_EQ(gui.zoom(), 1.1f);
    EXPECT_EQ(pick_clear_color(app), clear_color_for("light"));
}

TEST(SelfTestReport, LabelAloneOnOpenGlAdapterLineOnTheGpuPath) {
    const platform::AdapterInfo adapter{"llvmpipe (LLVM 15.0.6, 256 bits)", "Cpu", "Vulkan"};
    EXPECT_EQ(build_self_test_report(Renderer::OpenGL, adapter),
              platform::renderer_label(Renderer::OpenGL));
    EXPECT_EQ(build_self_test_report(Renderer::Direct3D12, adapter),
              std::string(platform::renderer_label(Renderer::Direct3D12)) +
                  " | bagdastirici: llvmpipe (LLVM 15.0.6, 256 bits) | tur: Cpu | arka uc: Vulkan");
}

TEST(SelfTestApp, WritesTheReportDuringTheFifthFrameAndClosesThen) {
    TempFolder dir;
    const fs::path report = dir.path() / "rapor.txt";
    platform::GuiContext gui;
    SelfTestApp app(build_app_state(gui, dir.path() / "veri.json"), gui, report, "gl3w (OpenGL)");
    gui.rebuild_fonts();
    for (int n = 1; n <= 5; ++n) {
        ImGui::GetIO().DisplaySize = ImVec2(800, 600);
        ImGui::GetIO().DeltaTime = 1.0f / 60;
        ImGui::NewFrame();
        FakeFrame frame({}, testing::kNoModifiers);
        app.update(frame);
        ImGui::Render();
        EXPECT_EQ(frame.repaints, 1) << n;
        EXPECT_EQ(frame.closes, n == 5 ? 1 : 0) << n;
        EXPECT_EQ(fs::exists(report), n == 5) << n;
    }
    EXPECT_EQ(read_file(report), "TAMAM\ngl3w (OpenGL)\n");
}

}  // namespace
}  // namespace kx
