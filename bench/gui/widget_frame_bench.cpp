// A frame of the main window with the calculator screen and the widget open beside it (its full
// form, both windows drawn in process without a display), against the same frame with the
// widget closed as the reference. Budget: under 2 ms of CPU for both windows together.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <filesystem>
#include <string>

#include "kx/ui/create_app.hpp"
#include "kx/ui/frame_update.hpp"
#include "widget/widget_host.hpp"

namespace kx {
namespace {

void run_frames(benchmark::State& state, bool widget_open) {
    platform::GuiContext gui;
    // No file there: nothing is read, and the frames below never save.
    AppState app =
        build_app_state(gui, std::filesystem::temp_directory_path() / "kx-bench-yok" / "veri.json");
    for (const char* mode : {"kdv"}) {
        InputState& input = app.persisted.inputs[mode];
        input.birinci = "1.234,56";
        input.oran = "20";
    }
    for (int i = 0; i < 3; ++i) {
        HistEntry entry;
        entry.id = "w" + std::to_string(1'773'000'000'000'000'000LL + i);
        entry.timestamp = 1'773'000'000 + i;
        entry.mode = "kdv";
        entry.ana = "246.91";
        app.persisted.history.push_back(entry);
    }
    app.persisted.widget.aktif = widget_open;
    test::WidgetHostFrame host(gui);
    const auto frame = [&] {
        if (gui.fonts_outdated()) gui.rebuild_fonts();
        gui.make_current();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1920, 1080);
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        update_frame(app, gui, host);
        ImGui::Render();
    };
    // Fonts and window sizes settle in the first frames.
    for (int i = 0; i < 5; ++i) frame();
    for (auto _ : state) frame();
    if (widget_open && host.shown == 0) state.SkipWithError("the widget was not drawn");
}

void BM_FrameCalculatorScreen(benchmark::State& state) {
    run_frames(state, false);
}
BENCHMARK(BM_FrameCalculatorScreen)->Unit(benchmark::kMicrosecond);

void BM_FrameCalculatorScreenAndWidget(benchmark::State& state) {
    run_frames(state, true);
}
BENCHMARK(BM_FrameCalculatorScreenAndWidget)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kx
