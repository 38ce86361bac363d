// The pixel side of the first frame's check, in process: judging the read-back pictures of the
// brand and the mode title as the first frame of the calculator screen at 1920 x 1080 placed them,
// at zoom 1 and 1.25. The pixels stand in for anti-aliased text: every pixel its own shade, the
// worst case for finding the background. The GPU's share, the copy and the wait for the frame,
// is not in it: it depends on the driver and is timed on the real renderers.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "kx/ui/create_app.hpp"
#include "kx/ui/first_screen_check.hpp"
#include "kx/ui/frame_update.hpp"
#include "screen_harness.hpp"

namespace kx {
namespace {

platform::Picture shaded(const platform::WindowRect& rect, float zoom) {
    platform::Picture picture{
        static_cast<int>(rect.width * zoom), static_cast<int>(rect.height * zoom), {}};
    const int pixels = picture.width * picture.height;
    picture.rgba.reserve(static_cast<std::size_t>(pixels) * 4);
    for (int i = 0; i < pixels; ++i) {
        const auto shade = static_cast<std::uint8_t>(i * 37);
        picture.rgba.insert(picture.rgba.end(), {shade, static_cast<std::uint8_t>(shade / 2),
                                                 static_cast<std::uint8_t>(255 - shade), 255});
    }
    return picture;
}

void BM_FirstFrameCheckPictures(benchmark::State& state) {
    test::ScreenHarness harness;
    AppState app = build_app_state(
        harness.gui, std::filesystem::temp_directory_path() / "kx-no-such-folder" / "veri.json");
    harness.gui.rebuild_fonts();
    harness.run_bare([&](Ui& ui) { update_frame(app, ui.gui, ui.frame); }, ImVec2(1920, 1080));
    const std::vector<TextPlace> places = first_screen_text_places(app);
    const float zoom = static_cast<float>(state.range(0)) / 100.0f;
    std::vector<platform::Picture> pictures;
    std::int64_t pixels = 0;
    for (const TextPlace& place : places) {
        pictures.push_back(shaded(place.rect, zoom));
        pixels += pictures.back().width * pictures.back().height;
    }
    if (places.size() != 2) state.SkipWithError("the first frame drew no brand or no title");
    for (auto _ : state) {
        benchmark::DoNotOptimize(blank_frame_reason(places, pictures, pick_clear_color(app)));
    }
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_FirstFrameCheckPictures)->Arg(100)->Arg(125)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kx
