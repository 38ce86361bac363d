// Speed of the live calculation: compute_mode for each mode on a typical request, against one
// Dec128 division measured in the same run. Compare the ratios, not the absolute times.
#include <benchmark/benchmark.h>

#include <kx/core.hpp>
#include <kx/dec128.hpp>

namespace {

using kx::CalcRequest;

// The reference every mode is read against. Both operands are parsed once outside the loop, so
// each iteration times a single dec_div of the same two values. Each mode's time divided by this
// one gives the ratio to compare across machines.
void BM_ReferenceDecDivision(benchmark::State& state) {
    const kx::Dec128 amount = *kx::Dec128::parse("1481.47");
    const kx::Dec128 divisor = *kx::Dec128::parse("1.18");
    for (auto _ : state) {
        benchmark::DoNotOptimize(kx::dec_div(amount, divisor));
    }
}
BENCHMARK(BM_ReferenceDecDivision);

// Each BENCHMARK_CAPTURE below supplies a mode name and a request, and the loop times one
// compute_mode per iteration, including reading the request's text amounts. An empty result skips
// the run with an error, so a time is never reported for inputs the mode rejected.
void BM_ComputeMode(benchmark::State& state, const char* mode, const CalcRequest& request) {
    for (auto _ : state) {
        auto result = kx::compute_mode(mode, request);
        if (!result) state.SkipWithError("no result");
        benchmark::DoNotOptimize(result);
    }
}

// The second argument only labels the run. The third is the mode name that compute_mode receives,
// and its case can differ from the label, as in kdvCompare. Amounts are written with dot thousands
// and comma decimals, as the screens pass them.
BENCHMARK_CAPTURE(BM_ComputeMode, kdv, "kdv", CalcRequest{.birinci = "1.234,56", .oran = "20"});
BENCHMARK_CAPTURE(BM_ComputeMode, kdv_dahil, "kdv",
                  CalcRequest{.birinci = "1.234,56", .ikinci = "dahil", .oran = "20"});
BENCHMARK_CAPTURE(BM_ComputeMode, kdvcompare, "kdvCompare",
                  CalcRequest{.birinci = "1.234,56", .oran = "20"});
BENCHMARK_CAPTURE(BM_ComputeMode, stopaj, "stopaj", CalcRequest{.birinci = "10.000", .oran = "20"});
// Same mode as the previous capture with kod set as well, so the two variants show up as separate
// timings.
BENCHMARK_CAPTURE(BM_ComputeMode, stopaj_netten, "stopaj",
                  CalcRequest{.birinci = "1.000", .oran = "15", .kod = "netten"});
BENCHMARK_CAPTURE(BM_ComputeMode, netbrut, "netbrut",
                  CalcRequest{.birinci = "1.000", .oran = "15"});
BENCHMARK_CAPTURE(BM_ComputeMode, tevkifat, "tevkifat",
                  CalcRequest{.birinci = "10.000", .oran = "20", .kod = "601", .tevkifat_pay = 7});
BENCHMARK_CAPTURE(BM_ComputeMode, fiyat, "fiyat",
                  CalcRequest{.birinci = "1.000", .oran = "20", .ekler = {"10", "5"}});
BENCHMARK_CAPTURE(BM_ComputeMode, percent, "percent",
                  CalcRequest{.birinci = "15", .ikinci = "200"});
BENCHMARK_CAPTURE(BM_ComputeMode, doviz, "doviz",
                  CalcRequest{.birinci = "100", .ikinci = "32,5", .kod = "USD"});
BENCHMARK_CAPTURE(BM_ComputeMode, basitfaiz, "basitFaiz",
                  CalcRequest{.birinci = "10.000", .oran = "24", .gun = 90});
BENCHMARK_CAPTURE(BM_ComputeMode, margin, "margin", CalcRequest{.birinci = "800", .ikinci = "25"});
BENCHMARK_CAPTURE(BM_ComputeMode, markup, "markup", CalcRequest{.birinci = "800", .ikinci = "30"});
BENCHMARK_CAPTURE(BM_ComputeMode, discount, "discount",
                  CalcRequest{.birinci = "2.000", .ekler = {"20", "10", "5"}});

}  // namespace
