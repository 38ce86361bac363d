// Loading and printing the full saved document, against the JSON library's own parse and print of
// the same bytes in the same run.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "sample_document.hpp"

namespace {

const std::string& full_document_bytes() {
    // The bytes are built once, on the first call, and every benchmark below reads the same ones,
    // so both sides parse identical input. The dereference assumes printing the sample state
    // succeeds.
    static const std::string bytes = *kx::print_state_document(kx::bench::full_sample_state());
    return bytes;
}

// The floor for load and print: the JSON library parses the same bytes and dumps them with indent
// 2. SetBytesProcessed turns the time into throughput over the document's size.
void BM_DocumentReferenceParseDump(benchmark::State& run) {
    const std::string& bytes = full_document_bytes();
    for (auto _ : run) {
        const auto value = nlohmann::json::parse(bytes);
        std::string printed = value.dump(2);
        benchmark::DoNotOptimize(printed);
    }
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations() * bytes.size()));
}
BENCHMARK(BM_DocumentReferenceParseDump)->Unit(benchmark::kMicrosecond);

// The program's own path for the same work: parse_state_file builds the state, and
// print_state_document writes it back out. The bytes are counted the same way as in the reference,
// so the two throughputs compare directly.
void BM_DocumentLoadAndPrint(benchmark::State& run) {
    const std::string& bytes = full_document_bytes();
    for (auto _ : run) {
        const auto state = kx::parse_state_file(bytes);
        auto printed = kx::print_state_document(*state);
        benchmark::DoNotOptimize(printed);
    }
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations() * bytes.size()));
}
BENCHMARK(BM_DocumentLoadAndPrint)->Unit(benchmark::kMicrosecond);

// The two halves on their own, each with its reference.
void BM_DocumentReferenceParse(benchmark::State& run) {
    const std::string& bytes = full_document_bytes();
    for (auto _ : run) {
        auto value = nlohmann::json::parse(bytes);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_DocumentReferenceParse)->Unit(benchmark::kMicrosecond);

// Times parsing alone, against BM_DocumentReferenceParse above.
void BM_DocumentLoad(benchmark::State& run) {
    const std::string& bytes = full_document_bytes();
    for (auto _ : run) {
        auto state = kx::parse_state_file(bytes);
        benchmark::DoNotOptimize(state);
    }
}
BENCHMARK(BM_DocumentLoad)->Unit(benchmark::kMicrosecond);

void BM_DocumentReferenceDump(benchmark::State& run) {
    // Parsed once before the loop, so only the dump is timed.
    const auto value = nlohmann::json::parse(full_document_bytes());
    for (auto _ : run) {
        std::string printed = value.dump(2);
        benchmark::DoNotOptimize(printed);
    }
}
BENCHMARK(BM_DocumentReferenceDump)->Unit(benchmark::kMicrosecond);

void BM_DocumentPrint(benchmark::State& run) {
    // The state is built from the sample directly rather than parsed from the bytes, and only
    // once, so the loop times printing alone.
    const kx::PersistedState state = kx::bench::full_sample_state();
    for (auto _ : run) {
        auto printed = kx::print_state_document(state);
        benchmark::DoNotOptimize(printed);
    }
}
BENCHMARK(BM_DocumentPrint)->Unit(benchmark::kMicrosecond);

}  // namespace
