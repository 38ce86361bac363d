// The program's own share of the start-up, in process without a display: reading the data file,
// building the font atlas with every font the first frame draws (the font files are opened for it),
// and that first frame of the calculator screen at 1920 x 1080 (the maximised window on a full-HD
// screen). SDL, the renderer's driver and the atlas upload are not in it; the self test under a
// virtual display shows those. Goal: the whole start-up of the program's own parts under 50 ms.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <filesystem>
#include <random>
#include <string>

#include "../sample_document.hpp"
#include "kx/ui/create_app.hpp"
#include "kx/ui/frame_update.hpp"
#include "screen_harness.hpp"

namespace kx {
namespace {

const ImVec2 kFullHd(1920, 1080);

// A data file at its caps (history, periods, client cards), removed at the end.
class SampleDataFile {
public:
    SampleDataFile()
        : folder_(std::filesystem::temp_directory_path() /
                  ("kx-startup-bench-" + std::to_string(std::random_device{}()))) {
        if (!save_data_file(path(), bench::full_sample_state(), false)) folder_.clear();
    }
    ~SampleDataFile() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    bool ready() const { return !folder_.empty(); }
    std::filesystem::path path() const { return folder_ / "Kestrane" / "veri.json"; }

private:
    std::filesystem::path folder_;
};

// A fresh toolkit context with the state the start-up reads: the data file, the font files and
// the fonts of the first frame asked for.
struct StartedScreen {
    explicit StartedScreen(const SampleDataFile& file)
        : app(build_app_state(harness.gui, file.path())) {}
    // One frame as the window runs it: the atlas first when a font is missing from it.
    void frame() {
        harness.run_bare([&](Ui& ui) { update_frame(app, ui.gui, ui.frame); }, kFullHd);
    }

    test::ScreenHarness harness;
    AppState app;
};

void report_atlas(benchmark::State& state) {
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    state.counters["atlas_w"] = atlas.TexWidth;
    state.counters["atlas_h"] = atlas.TexHeight;
    state.counters["fonts"] = atlas.Fonts.Size;
}

void BM_OwnStartupDataFile(benchmark::State& state) {
    SampleDataFile file;
    if (!file.ready()) state.SkipWithError("the sample data file could not be written");
    for (auto _ : state) benchmark::DoNotOptimize(load_data_file(file.path()));
}
BENCHMARK(BM_OwnStartupDataFile)->Unit(benchmark::kMillisecond);

// The atlas with every font of the first frame, at the zoom of the argument in hundredths: the
// font files opened, their glyphs rasterised and packed, the files closed again.
void BM_OwnStartupFontAtlas(benchmark::State& state) {
    SampleDataFile file;
    for (auto _ : state) {
        state.PauseTiming();
        StartedScreen screen(file);
        screen.harness.gui.set_zoom(static_cast<float>(state.range(0)) / 100.0f);
        state.ResumeTiming();
        screen.harness.gui.rebuild_fonts();
        state.PauseTiming();
        report_atlas(state);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OwnStartupFontAtlas)->Arg(100)->Arg(110)->Unit(benchmark::kMillisecond);

// The first frame of a fresh context, its fonts built: every window of the screen laid out anew.
void BM_OwnStartupFirstFrame(benchmark::State& state) {
    SampleDataFile file;
    for (auto _ : state) {
        state.PauseTiming();
        StartedScreen screen(file);
        screen.harness.gui.rebuild_fonts();
        state.ResumeTiming();
        screen.frame();
    }
}
BENCHMARK(BM_OwnStartupFirstFrame)->Unit(benchmark::kMillisecond);

// All of it as the window runs it: the data and font files read, then frames until one is
// drawn with every font it asked for.
void BM_OwnStartupWhole(benchmark::State& state) {
    SampleDataFile file;
    int frames = 0;
    for (auto _ : state) {
        StartedScreen screen(file);
        frames = 0;
        do {
            screen.frame();
            ++frames;
        } while (screen.harness.gui.fonts_outdated() && frames < 10);
        state.PauseTiming();
        report_atlas(state);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_OwnStartupWhole)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kx
