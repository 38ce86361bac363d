// Reading the release archive's program: one 40 MB entry per method, opened and decoded whole
// with its CRC-32 checked, as the install does. The archives come from bench/zip/make_archives.sh
// (in build/bench/zip-archives, or the folder KX_ZIP_BENCH_DIR names). The reference of the same
// run copies the 40 MB into a fresh string: the least any reader does with the content.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "kx/updater/update_install.hpp"
#include "zip/zip_archive.hpp"

namespace {

std::string archive_bytes(const std::string& name) {
    const char* folder = std::getenv("KX_ZIP_BENCH_DIR");
    std::ifstream in(std::string(folder ? folder : KX_ZIP_BENCH_DEFAULT_DIR) + "/" + name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_ZipReadEntry(benchmark::State& state, const std::string& name) {
    const std::string bytes = archive_bytes(name);
    const auto archive = kx::zip::Archive::open(bytes);
    if (!archive) {
        state.SkipWithError(("no " + name + ": run bench/zip/make_archives.sh").c_str());
        return;
    }
    const auto entry = archive->open_entry(0);
    if (!entry) {
        state.SkipWithError(entry.error().c_str());
        return;
    }
    for (auto _ : state) {
        auto content = archive->read(*entry, kx::MAX_UPDATE_BYTES);
        if (!content) {
            state.SkipWithError(content.error().c_str());
            return;
        }
        benchmark::DoNotOptimize(content->data());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(archive->record(0).uncompressed_size));
}

void BM_ZipReferenceCopy(benchmark::State& state) {
    const std::string content(40'000'000, 'x');
    for (auto _ : state) {
        std::string copy(content);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(content.size()));
}
BENCHMARK(BM_ZipReferenceCopy)->Unit(benchmark::kMillisecond);

#define KX_ZIP_METHOD_BENCH(method, file) \
    BENCHMARK_CAPTURE(BM_ZipReadEntry, method, std::string(file))->Unit(benchmark::kMillisecond)
KX_ZIP_METHOD_BENCH(Stored, "Copy.zip");
KX_ZIP_METHOD_BENCH(Deflate, "Deflate.zip");
KX_ZIP_METHOD_BENCH(Deflate64, "Deflate64.zip");
KX_ZIP_METHOD_BENCH(Bzip2, "BZip2.zip");
KX_ZIP_METHOD_BENCH(Lzma, "LZMA.zip");
KX_ZIP_METHOD_BENCH(Xz, "XZ.zip");
KX_ZIP_METHOD_BENCH(XzStrongest, "XZ-9e.zip");
KX_ZIP_METHOD_BENCH(Ppmd, "PPMd.zip");
KX_ZIP_METHOD_BENCH(Zstandard, "Zstandard.zip");
KX_ZIP_METHOD_BENCH(ZstandardStreamed, "Zstandard-streamed.zip");

}  // namespace
