// The e-invoice import reads a file the user picked, on the UI thread, so a year's export of a
// busy company (100,000 lines) has to be read well within a tenth of a second. Both sizes run
// in one process so that their ratio shows whether the time grows linearly with the lines;
// the reference pass (finding the line ends only) is the floor to compare against.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <kx/data/einvoice_import.hpp>
#include <string>

namespace {

// A semicolon export as the accounting tools write it: BOM, CR LF, a header naming the
// tax-base column, Turkish amounts, quoted customer names.
std::string export_with_header(std::size_t lines) {
    std::string text =
        "\xEF\xBB\xBF"
        "Fatura No;Tarih;Alıcı;Mal/Hizmet Tutarı;KDV Tutarı;Toplam\r\n";
    for (std::size_t i = 0; i < lines; ++i) {
        const std::string n = std::to_string(i);
        text += "GIB2024" + std::string(9 - std::min<std::size_t>(n.size(), 9), '0') + n +
                ";14.03.2024;\"Örnek Müşteri " + n + " Ltd. Şti.\";1.234,56;246,91;1.481,47\r\n";
    }
    return text;
}

// The same lines without a header: every cell of every line is a candidate amount.
std::string export_without_header(std::size_t lines) {
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) {
        text += std::to_string(i) + ";14.03.2024;Fatura;12.345,67;%20;2.469,13\n";
    }
    return text;
}

void run_extract(benchmark::State& state, const std::string& file) {
    for (auto _ : state) {
        auto amounts = kx::extract_matrah_amounts(file);
        if (amounts.size() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("wrong number of amounts");
        }
        benchmark::DoNotOptimize(amounts);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
    state.SetComplexityN(state.range(0));
}

void BM_EinvoiceWithHeader(benchmark::State& state) {
    run_extract(state, export_with_header(static_cast<std::size_t>(state.range(0))));
}

void BM_EinvoiceWithoutHeader(benchmark::State& state) {
    run_extract(state, export_without_header(static_cast<std::size_t>(state.range(0))));
}

// The floor: one pass that only finds the line ends of the same file.
void BM_EinvoiceReferenceLineScan(benchmark::State& state) {
    const std::string file = export_with_header(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto line_ends = std::ranges::count(file, '\n');
        benchmark::DoNotOptimize(line_ends);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}

}  // namespace

BENCHMARK(BM_EinvoiceWithHeader)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_EinvoiceWithoutHeader)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_EinvoiceReferenceLineScan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
