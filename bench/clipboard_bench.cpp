// Copy and Paste against the file commands that do the same work: pasting 500 rows copied from
// a sheet against opening the same rows from a data file, and copying the 500-row report against
// exporting it as CSV (its text alone, and with the file written); and the largest paste read.
// Beside them, what the file commands spend on a file another program may change: Open keeping
// the file's facts against openFile, Save over the document's own file with its look at them
// against the write alone, and the largest file's digest and UTF-8 check.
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
#include "files/file_commands.h"
#include "files/text_conversion.h"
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

// Open as the window does it: openFile, and the facts of the file kept for a later save.
void openFileKeepingFacts(benchmark::State& state) {
    startStock();
    const std::u16string path = folderFile("products-facts.tsv");
    writeFileSafely(path, formatDocument(products()));
    for (auto _ : state) openDocumentFile(path);
    std::filesystem::remove(std::filesystem::path(path));
}

// Save TSV over the document's own file: whether another program changed it, then the write
// and the facts of what was written; against the write alone.
void saveOverOwnFile(benchmark::State& state, bool look) {
    startStock();
    const std::u16string path = folderFile("products-save.tsv");
    writeFileSafely(path, formatDocument(products()));
    openDocumentFile(path);
    for (auto _ : state) {
        if (look && changedElsewhere(path)) throw std::runtime_error("changed elsewhere");
        if (look)
            saveDocumentTo(path, false);
        else
            writeFileSafely(path, formatDocument(documentState.currentDocument));
    }
    std::filesystem::remove(std::filesystem::path(path));
}

// The largest file's share of Open: its digest, and the check that it is UTF-8.
void largestFileDigest(benchmark::State& state) {
    const std::string bytes(maxFileBytes, 'a');
    for (auto _ : state) benchmark::DoNotOptimize(contentDigest(bytes));
}
void largestFileUtf8Check(benchmark::State& state) {
    std::string bytes;
    while (bytes.size() < maxFileBytes - 64) bytes += "Бумага А4\t26\t8\t4\t5\t2400\r\n";
    for (auto _ : state) benchmark::DoNotOptimize(toWide(bytes));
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
BENCHMARK(openFileKeepingFacts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(saveOverOwnFile, lookingFirst, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(saveOverOwnFile, writeAlone, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(largestFileDigest)->Unit(benchmark::kMillisecond);
BENCHMARK(largestFileUtf8Check)->Unit(benchmark::kMillisecond);
BENCHMARK(pasteSheet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(pasteLargest)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(copyReport)->Unit(benchmark::kMicrosecond);
BENCHMARK(exportCsvText)->Unit(benchmark::kMicrosecond);
BENCHMARK(exportCsvFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
