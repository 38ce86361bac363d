// A whole frame of the main window, drawn in process without a display, over a full data file
// (100 history entries, 500 client cards, 240 periods): with every tool window open, beside the
// same frame with none open as the reference. The budget is 2 ms of CPU for the whole frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "kx/ui/create_app.hpp"
#include "kx/ui/frame_update.hpp"
#include "screen_harness.hpp"

namespace kx {
namespace {

AppState full_app(platform::GuiContext& gui) {
    // No file there: nothing is read, and the frames below never save.
    AppState app = build_app_state(gui, std::filesystem::temp_directory_path() /
                                            "kx-bench-yok" / "veri.json");
    for (int i = 0; i < 100; ++i) {
        HistEntry entry;
        entry.id = "h" + std::to_string(1'773'000'000'000'000'000LL + i);
        entry.timestamp = 1'773'000'000 + i * 600;
        entry.mode = i % 3 == 0 ? "kdv" : "yuzde";
        entry.inputs.birinci = std::to_string(1000 + i) + ",50";
        entry.ana = std::to_string(200 + i) + ".1";
        entry.detay = "Hariciden Dahil — %20 KDV • KDV 200,00 • Toplam 1.200,00";
        app.persisted.history.push_back(entry);
    }
    for (int i = 0; i < 500; ++i) {
        app.persisted.cariler.push_back(
            {"c" + std::to_string(1'773'000'000'000'000'000LL + i), "Müşteri Şirketi " +
                                                                        std::to_string(i)});
    }
    app.persisted.active_cari = app.persisted.cariler[250].id;
    for (int i = 0; i < 240; ++i) {
        DonemKayit period;
        period.year = 2006 + i / 12;
        period.month = i % 12 + 1;
        period.id = std::to_string(period.year) + "-" + (period.month < 10 ? "0" : "") +
                    std::to_string(period.month);
        period.satis = "125000";
        period.alis = "80000";
        period.devreden_giris = "0";
        period.hesaplanan = "25000";
        period.indirilecek = "16000";
        period.net = "9000";
        period.kdv_rate = "20";
        period.cari = app.persisted.cariler[i % 500].id;
        app.persisted.donemler.push_back(period);
    }
    app.persisted.inputs["kdv"].birinci = "1.234,56";
    app.persisted.inputs["kdv"].oran = "20";
    app.preview_title = "Yazdırma Önizlemesi";
    app.preview_text = std::string(40, '-') + "\nKDV Hesaplama: 246,91 ₺\nToplam: 1.481,47 ₺";
    app.undo_history = app.persisted.history;
    set_notice(app, "Sonuç geçmişe eklendi");
    return app;
}

void run_frames(benchmark::State& state, bool windows_open) {
    test::ScreenHarness harness;
    AppState app = full_app(harness.gui);
    app.history_open = app.settings_open = app.takvim_open = app.cariler_open =
        app.archive_open = app.palette_open = app.preview_open = windows_open;
    const auto frame = [&](Ui& ui) { update_frame(app, ui.gui, ui.frame); };
    // Fonts and window sizes settle in the first frames.
    for (int i = 0; i < 5; ++i) harness.run_bare(frame);
    for (auto _ : state) harness.run_bare(frame);
}

void BM_FrameNoWindowOpen(benchmark::State& state) {
    run_frames(state, false);
}
BENCHMARK(BM_FrameNoWindowOpen)->Unit(benchmark::kMicrosecond);

void BM_FrameEveryWindowOpen(benchmark::State& state) {
    run_frames(state, true);
}
BENCHMARK(BM_FrameEveryWindowOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kx
