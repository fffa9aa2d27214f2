// The whole calculateReport for the largest documents, and the same calculation done the
// simple way: a fresh python3 process on the script for each calculation; and the host's own
// share of it.
//   build/native/calc_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "calc/calculation_steps.h"
#include "documents.h"
#include "texts/tools.h"

namespace {

std::string scriptOf(ToolKind tool) {
    std::ifstream file(std::string(ORVEL_SCRIPTS_DIR) + "/" + toolKey(tool) + ".py",
                       std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// One loaded runtime per tool, all in this process. They share the one interpreter, which only
// one of them could finalise: they are left to the end of the process.
const PythonRuntime& runtimeFor(ToolKind tool) {
    static auto& runtimes = *new std::map<ToolKind, std::unique_ptr<PythonRuntime>>;
    auto& runtime = runtimes[tool];
    if (!runtime) {
        runtime = std::make_unique<PythonRuntime>();
        char self[4096];
        ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
        std::string folder(self, length > 0 ? static_cast<std::size_t>(length) : 0);
        folder = folder.substr(0, folder.rfind('/') + 1) + "runtime/";
        if (!loadPythonRuntimeFrom(*runtime, std::u16string(folder.begin(), folder.end()),
                                   scriptOf(tool)))
            throw std::runtime_error("the runtime did not load");
    }
    return *runtime;
}

void embedded(benchmark::State& state, ToolKind tool, DataModel (*make)()) {
    currentTool = tool;
    currentLanguage = Language::English;
    const DataModel document = make();
    const PythonRuntime& runtime = runtimeFor(tool);
    for (auto _ : state) benchmark::DoNotOptimize(calculateReportWith(runtime, document));
}

// The host's own share of a calculation: the input built, and the answer parsed; against the
// script's own time, the one call with the input ready.
void hostInput(benchmark::State& state, ToolKind tool, DataModel (*make)()) {
    currentTool = tool;
    const DataModel document = make();
    for (auto _ : state) benchmark::DoNotOptimize(calculationInput(document));
}

void hostParse(benchmark::State& state, ToolKind tool, DataModel (*make)()) {
    currentTool = tool;
    currentLanguage = Language::English;
    const std::string answer = callCalculate(runtimeFor(tool), calculationInput(make()));
    const std::size_t totals = currentToolTexts().totalLabels.size();
    for (auto _ : state) benchmark::DoNotOptimize(parseAnswer(answer, totals));
}

void scriptCall(benchmark::State& state, ToolKind tool, DataModel (*make)()) {
    currentTool = tool;
    const std::string input = calculationInput(make());
    const PythonRuntime& runtime = runtimeFor(tool);
    for (auto _ : state) benchmark::DoNotOptimize(callCalculate(runtime, input));
}

// The input as the script receives it, and a fresh interpreter for every calculation.
void perProcess(benchmark::State& state, ToolKind tool, DataModel (*make)()) {
    currentTool = tool;
    const std::string input = calculationInput(make());
    const std::string inputPath = "/tmp/orvel-bench-input.txt";
    std::ofstream(inputPath, std::ios::binary) << input;
    const std::string command = std::string(ORVEL_PYTHON) +
                                " -c \"import sys; ns = {'__name__': '__main__'}; exec(open('" +
                                ORVEL_SCRIPTS_DIR + "/" + toolKey(tool) +
                                ".py', encoding='utf-8').read(), ns); "
                                "sys.stdout.write(ns['calculate'](open('" +
                                inputPath + "', encoding='utf-8').read()))\"";
    for (auto _ : state) {
        std::FILE* pipe = popen(command.c_str(), "r");
        std::string answer;
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            answer.append(buffer, n);
        if (pclose(pipe) != 0 || answer.empty() || answer[0] == '!')
            state.SkipWithError("the script failed");
        benchmark::DoNotOptimize(answer);
    }
}

}  // namespace

// Grouped by tool: the tools' scripts share the one interpreter's main module, so each tool's
// benchmarks run before the next tool's script is loaded.
#define ORVEL_BENCHMARKS(name, tool, make)                                                         \
    BENCHMARK_CAPTURE(embedded, name, tool, make)->Unit(benchmark::kMillisecond);                  \
    BENCHMARK_CAPTURE(perProcess, name, tool, make)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(hostInput, name, tool, make)->Unit(benchmark::kMicrosecond);                 \
    BENCHMARK_CAPTURE(hostParse, name, tool, make)->Unit(benchmark::kMicrosecond);                 \
    BENCHMARK_CAPTURE(scriptCall, name, tool, make)->Unit(benchmark::kMicrosecond)
ORVEL_BENCHMARKS(stock_500_products, ToolKind::Stock, products);
ORVEL_BENCHMARKS(payments_500_and_500, ToolKind::Payments, invoicesAndPayments);
ORVEL_BENCHMARKS(plan_100_chain, ToolKind::Plan, chain);
ORVEL_BENCHMARKS(plan_100_fan, ToolKind::Plan, fan);

BENCHMARK_MAIN();
