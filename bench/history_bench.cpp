// Undo and Redo against the change they take back, on the largest stock document (500
// products) with the real script: a change copies, validates and calculates before its commit,
// Undo and Redo only commit what the history kept. The refresh that follows each is the same
// and is left out. Also what the history holds with 100 steps of that document.
//   build/native/history_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "calc/python_runtime.h"
#include "documents.h"
#include "texts/tools.h"
#include "ui/history.h"
#include "ui/row_dialog.h"
#include "ui/session.h"

namespace {

void loadRuntime() {
    static bool loaded = false;
    if (loaded) return;
    std::ifstream file(std::string(ORVEL_SCRIPTS_DIR) + "/stock.py", std::ios::binary);
    std::stringstream script;
    script << file.rdbuf();
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder(self, length > 0 ? static_cast<std::size_t>(length) : 0);
    folder = folder.substr(0, folder.rfind('/') + 1) + "runtime/";
    if (!loadPythonRuntimeFrom(pythonRuntime, std::u16string(folder.begin(), folder.end()),
                               script.str()))
        throw std::runtime_error("the runtime did not load");
    loaded = true;
}

// The 500 products loaded as a file, with nothing in the history.
void loadProducts() {
    currentTool = ToolKind::Stock;
    currentLanguage = Language::English;
    loadRuntime();
    loadDocument(recordsText(products(), "\n", true), u"products.tsv", false);
}

// A change as the row dialog makes it: one product's stock on hand edited.
void editProduct(int round) {
    const int row = 250;
    RowEditRequest request = *makeRowEditRequest(row, false);
    std::vector<std::u16string> fields;
    for (const std::string& value : request.values) fields.emplace_back(value.begin(), value.end());
    fields[1] = round % 2 == 0 ? u"12" : u"34";
    applyRowEdit(request, fields);
}

void change(benchmark::State& state) {
    loadProducts();
    int round = 0;
    for (auto _ : state) editProduct(round++);
}

void undoOrRedo(benchmark::State& state) {
    loadProducts();
    editProduct(0);
    bool redo = false;
    for (auto _ : state) {
        undoChange(redo);
        redo = !redo;
    }
}

// What the history holds with its 100 steps of the document: its own count, and the heap the
// process gained for them.
void memoryOf100Steps(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        loadProducts();
        const std::size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        for (int step = 0; step < 100; ++step) editProduct(step);
        state.PauseTiming();
        state.counters["history MiB (counted)"] = static_cast<double>(history.bytes) / (1 << 20);
        state.counters["heap MiB (measured)"] =
            static_cast<double>(mallinfo2().uordblks - before) / (1 << 20);
        state.counters["steps"] = static_cast<double>(history.undo.size());
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(change)->Unit(benchmark::kMicrosecond);
BENCHMARK(undoOrRedo)->Unit(benchmark::kMicrosecond);
BENCHMARK(memoryOf100Steps)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
