// Turkish number reading and display against Dec128's own plain parse and print, measured in
// the same run. Compare BM_ParseTr* to BM_DecParse and BM_FormatTr to BM_DecToString.
#include <benchmark/benchmark.h>

#include <kx/core/number_text.hpp>
#include <kx/dec128.hpp>

namespace {

void BM_DecParse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(kx::Dec128::parse("1234567.89"));
}
BENCHMARK(BM_DecParse);

void BM_ParseTrNumber(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(kx::parse_tr_number("1.234.567,89"));
}
BENCHMARK(BM_ParseTrNumber);

void BM_ParseTrExpression(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(kx::parse_tr_number("(1.250,50+749,50)*18%"));
}
BENCHMARK(BM_ParseTrExpression);

void BM_DecToString(benchmark::State& state) {
    const kx::Dec128 value = kx::Dec128::parse("1234567.891").value();
    for (auto _ : state) benchmark::DoNotOptimize(value.to_string());
}
BENCHMARK(BM_DecToString);

void BM_FormatTrNumber(benchmark::State& state) {
    const kx::Dec128 value = kx::Dec128::parse("1234567.891").value();
    for (auto _ : state) benchmark::DoNotOptimize(kx::format_tr_number(value, 2));
}
BENCHMARK(BM_FormatTrNumber);

}  // namespace
