// The batch mode is recomputed on every frame over all its lines, so one call over an e-invoice
// import of thousands of lines has to fit in a fraction of a frame. The two sizes of one run
// show whether the time grows linearly with the line count.
#include <benchmark/benchmark.h>

#include <kx/core/number_text.hpp>
#include <string>

#include "calc_batch.hpp"

namespace {

kx::CalcRequest batch_of(std::size_t lines) {
    kx::CalcRequest request;
    request.kod = "kdv";
    for (std::size_t i = 0; i < lines; ++i) {
        if (i > 0) request.birinci += '\n';
        request.birinci += "1.234,56;20";
    }
    return request;
}

// One batch call per iteration over a request of state.range(0) lines.
void run_batch(benchmark::State& state, const kx::CalcRequest& request) {
    for (auto _ : state) {
        auto result = kx::compute_batch(request);
        if (!result) state.SkipWithError("no result");
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

void BM_BatchLines(benchmark::State& state) {
    run_batch(state, batch_of(static_cast<std::size_t>(state.range(0))));
}

}  // namespace

BENCHMARK(BM_BatchLines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

namespace {

// The screens hand the lines over one per element of ekler.
void BM_BatchLineList(benchmark::State& state) {
    kx::CalcRequest request;
    request.kod = "kdv";
    request.ekler.assign(static_cast<std::size_t>(state.range(0)), "1.234,56;20");
    run_batch(state, request);
}

}  // namespace

BENCHMARK(BM_BatchLineList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

namespace {

// Reference for the same run: reading the two numbers of every line, which any batch
// computation has to do, so the batch time can be read as a multiple of it whatever the load.
void BM_BatchReferenceParseOnly(benchmark::State& state) {
    const std::size_t lines = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        for (std::size_t i = 0; i < lines; ++i) {
            benchmark::DoNotOptimize(kx::try_parse_tr_number("1.234,56"));
            benchmark::DoNotOptimize(kx::try_parse_tr_number("20"));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_BatchReferenceParseOnly)->Arg(10000)->Unit(benchmark::kMillisecond);
