// The calculator screen's frame at 1920 x 1080 (three columns), drawn in process without a
// display, beside one compute_mode of the same inputs in the same run: the frame's own cost is
// the difference. Then the same with batch mode holding 10,000 lines, and the font atlas the
// start-up builds. Budgets: under 1 ms per frame for a typical mode, under 5 ms with the
// 10,000-line batch.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "kx/core/compute_mode.hpp"
#include "kx/ui/create_app.hpp"
#include "kx/ui/frame_update.hpp"
#include "kx/ui/shell/calc_request.hpp"
#include "screen_harness.hpp"

namespace kx {
namespace {

const ImVec2 kFullHd(1920, 1080);

AppState screen_app(platform::GuiContext& gui, std::string_view mode) {
    // No file there: nothing is read, and the frames below never save.
    AppState app = build_app_state(gui, std::filesystem::temp_directory_path() /
                                            "kx-bench-yok" / "veri.json");
    app.current_mode = std::string(mode);
    InputState& kdv = app.persisted.inputs["kdv"];
    kdv.birinci = "1.234,56";
    kdv.oran = "20";
    InputState& batch = app.persisted.inputs["batch"];
    batch.oran = "20";
    for (int i = 0; i < 10'000; ++i) {
        batch.ek1 += std::to_string(1000 + i) + "," + std::to_string(i % 100) + ";" +
                     (i % 2 == 0 ? "20" : "10") + "\n";
    }
    return app;
}

void run_screen_frames(benchmark::State& state, std::string_view mode) {
    test::ScreenHarness harness;
    AppState app = screen_app(harness.gui, mode);
    const auto frame = [&](Ui& ui) { update_frame(app, ui.gui, ui.frame); };
    // Fonts and window sizes settle in the first frames.
    for (int i = 0; i < 5; ++i) harness.run_bare(frame, kFullHd);
    for (auto _ : state) harness.run_bare(frame, kFullHd);
    if (!app.result) state.SkipWithError("the inputs gave no result");
}

void run_compute(benchmark::State& state, std::string_view mode) {
    test::ScreenHarness harness;
    AppState app = screen_app(harness.gui, mode);
    InputState input = app.persisted.inputs[std::string(mode)];
    fill_input_defaults(input, mode);
    for (auto _ : state) {
        const CalcRequest request = build_calc_request(mode, input);
        benchmark::DoNotOptimize(compute_mode(mode, request));
    }
}

void BM_ScreenFrameKdv(benchmark::State& state) {
    run_screen_frames(state, "kdv");
}
BENCHMARK(BM_ScreenFrameKdv)->Unit(benchmark::kMicrosecond);

void BM_ComputeModeKdv(benchmark::State& state) {
    run_compute(state, "kdv");
}
BENCHMARK(BM_ComputeModeKdv)->Unit(benchmark::kMicrosecond);

void BM_ScreenFrameBatch10k(benchmark::State& state) {
    run_screen_frames(state, "batch");
}
BENCHMARK(BM_ScreenFrameBatch10k)->Unit(benchmark::kMicrosecond);

void BM_ComputeModeBatch10k(benchmark::State& state) {
    run_compute(state, "batch");
}
BENCHMARK(BM_ComputeModeBatch10k)->Unit(benchmark::kMicrosecond);

// What the start-up spends on fonts: reading the files, then the atlas built with every font
// the screens ask for in their first frame.
void BM_StartupFontAtlas(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        test::ScreenHarness harness;
        AppState app = screen_app(harness.gui, "kdv");
        harness.run_bare([&](Ui& ui) { update_frame(app, ui.gui, ui.frame); }, kFullHd);
        state.ResumeTiming();
        harness.gui.rebuild_fonts();
    }
}
BENCHMARK(BM_StartupFontAtlas)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kx
