// One save of the full document, as every saving action runs it on the UI thread: build and
// print the document, read and load the existing file, write the temporary file with its flush,
// rename, flush the folder. Beside it the bare write of the same bytes, without and with the
// flush, shows how much of a save is the disk's and how much the protocol's.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <kx/data.hpp>
#include <kx/platform/files.hpp>
#include <random>

#include "sample_document.hpp"

namespace {

// A folder of its own under the system's temporary folder, removed at the end.
class BenchFolder {
public:
    BenchFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("kx-save-bench-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path_);
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string printed_full_document() {
    return *kx::print_state_document(kx::bench::full_sample_state());
}

void BM_SaveFullDocument(benchmark::State& state) {
    const kx::PersistedState persisted = kx::bench::full_sample_state();
    BenchFolder folder;
    const auto data = folder.path() / "Kestrane" / "veri.json";
    if (!kx::save_data_file(data, persisted, false)) state.SkipWithError("first save failed");
    for (auto _ : state) {
        auto saved = kx::save_data_file(data, persisted, false);
        if (!saved) state.SkipWithError(saved.error().c_str());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(data)));
}
BENCHMARK(BM_SaveFullDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

// The protocol's work without the disk: document, printing, and the load of the existing file.
void BM_SaveFullDocumentWithoutDisk(benchmark::State& state) {
    const kx::PersistedState persisted = kx::bench::full_sample_state();
    const std::string existing = printed_full_document();
    for (auto _ : state) {
        auto text = kx::print_state_document(persisted);
        auto loads = kx::parse_state_file(existing);
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(loads);
    }
}
BENCHMARK(BM_SaveFullDocumentWithoutDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareWrite(benchmark::State& state) {
    const std::string bytes = printed_full_document();
    BenchFolder folder;
    const auto file = folder.path() / "veri.json";
    for (auto _ : state) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_BareWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareWriteFlushed(benchmark::State& state) {
    const std::string bytes = printed_full_document();
    BenchFolder folder;
    const auto file = folder.path() / "veri.json";
    for (auto _ : state) {
        auto written = kx::platform::write_file(file, bytes);
        if (!written) state.SkipWithError(written.error().text().c_str());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_BareWriteFlushed)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
