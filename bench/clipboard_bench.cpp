// Copy and Paste against the file commands that do the same work: pasting 500 rows copied from
// a sheet against opening the same rows from a data file, and copying the 500-row report against
// exporting it as CSV (its text alone, and with the file written); and the largest paste read.
//   build/native/clipboard_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "calc/calculation.h"
#include "calc/python_runtime.h"
#include "documents.h"
#include "files/clipboard.h"
#include "files/csv.h"
#include "files/file_access.h"
#include "files/tsv.h"
#include "texts/tools.h"
#include "ui/context_menu.h"
#include "ui/row_operations.h"
#include "ui/session.h"

namespace {

// The stock tool in English with its runtime loaded as at start-up.
void startStock() {
    static const bool loaded = [] {
        currentTool = ToolKind::Stock;
        currentLanguage = Language::English;
        return loadPythonRuntime(pythonRuntime, nullptr);
    }();
    if (!loaded) throw std::runtime_error("the runtime did not load");
}

std::u16string folderFile(const char* name) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("orvel-bench-" + std::to_string(getpid()) + "-" + name);
    return path.u16string();
}

// Open: the file read, parsed, calculated, committed.
void openFile(benchmark::State& state) {
    startStock();
    const std::u16string path = folderFile("products.tsv");
    writeFileSafely(path, formatDocument(products()));
    for (auto _ : state) loadDocument(readFileBytes(path), path, false);
    std::filesystem::remove(std::filesystem::path(path));
}

// Paste: the same rows as a sheet's copy (a header, CR LF) into a new document.
void pasteSheet(benchmark::State& state) {
    startStock();
    const std::u16string sheet =
        copyInputRows(products().tables[0], copiedColumns(buildShown().tables.at(0)), -1).text;
    for (auto _ : state) {
        state.PauseTiming();
        loadDocument("", u"", false);
        state.ResumeTiming();
        pasteRows(sheet, -1);
    }
}

// The largest paste there is: 2 MiB of short rows, all read before the row limit refuses them.
void pasteLargest(benchmark::State& state) {
    startStock();
    std::u16string text;
    while (text.size() < maxFileBytes - 32) text += u"Item\t1\t1\t1\t1\t1\r\n";
    const DataModel empty;
    for (auto _ : state) {
        try {
            parsePastedRows(text, empty, 0);
        } catch (const UserError&) {
            continue;
        }
        throw std::runtime_error("the paste was not refused");
    }
}

Report productsReport() {
    startStock();
    return calculateReport(products());
}

// Copy table of the report list: the clipboard's text and HTML table.
void copyReport(benchmark::State& state) {
    const Report report = productsReport();
    for (auto _ : state)
        benchmark::DoNotOptimize(copyReportRows(report, copiedColumns(buildShown().report), -1));
}

void exportCsvText(benchmark::State& state) {
    const Report report = productsReport();
    for (auto _ : state) benchmark::DoNotOptimize(formatReportCsv(report));
}

// Export: the text and the file written safely, as the command does after its dialog.
void exportCsvFile(benchmark::State& state) {
    const Report report = productsReport();
    const std::u16string path = folderFile("report.csv");
    for (auto _ : state) writeFileSafely(path, formatReportCsv(report));
    std::filesystem::remove(std::filesystem::path(path));
}

}  // namespace

BENCHMARK(openFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(pasteSheet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(pasteLargest)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(copyReport)->Unit(benchmark::kMicrosecond);
BENCHMARK(exportCsvText)->Unit(benchmark::kMicrosecond);
BENCHMARK(exportCsvFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
