// The window benchmarks, under Wine, each against its floor and in alternating rounds, so that
// a noisy machine moves both sides of a ratio alike:
//   refresh  the stock program's refresh of every view after a language switch, repaint
//            included, with 500 rows and with 3; and a bare owner-data list refilled with 500
//   start    the stock program from its start to its first painted, idle window; and bare
//            windows with the same imports and with none
//   window_bench [ROUNDS [FOLDER...]]
// Each FOLDER holds the programs of a build to measure (with its runtime/), the build root by
// default; several are measured in the same alternating rounds, so that a before and an after
// compare under the same conditions, and every build after the first has its 500-row refresh
// set against the first one's. The floors are this benchmark's own. Prints every median and the
// ratios. A measurement, not a test.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "remote_window.h"
#include "ui/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::filesystem::path stockDocument(int rows) {
    const std::filesystem::path folder = buildRoot() / L"window-bench";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / (L"stock-" + std::to_wstring(rows) + L".tsv");
    std::ofstream out(file, std::ios::binary);
    out << "3\n";
    for (int i = 1; i <= rows; ++i)
        out << "Товар " << i << '\t' << i % 97 << '\t' << 1 + i % 9 << '\t' << i % 30 << '\t'
            << 1 + i % 12 << '\t' << 100 + i * 7 << '\n';
    return file;
}

// A refresh as the language selector starts it, then the repaint it leaves, to the end.
double refresh(HWND window, int round) {
    HWND combo = GetDlgItem(window, idLanguage);
    if (combo != nullptr) ask(combo, CB_SETCURSEL, round % 2 == 0 ? 2 : 0);
    const auto start = Clock::now();
    sendCommand(window, idLanguage, CBN_SELCHANGE, reinterpret_cast<LPARAM>(combo));
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    settle(window);
    return milliseconds(Clock::now() - start);
}

// From the process start to its first window, shown, painted and waiting for input.
double startUp(const std::filesystem::path& exe, const wchar_t* windowClass) {
    const auto start = Clock::now();
    Program program = startProgram(exe, L"", buildRoot());
    if (program.process == nullptr) throw std::runtime_error("a program did not start");
    WaitForInputIdle(program.process, 30000);
    // From its idle state on, polled every millisecond, not at the tests' pace: a coarse poll
    // would add up to its whole period to whichever program turns idle before its window shows.
    // (Polling from the start would slow the program down.)
    const auto end = start + std::chrono::seconds(30);
    while ((program.window = findProcessWindow(program.processId, windowClass)) == nullptr) {
        if (Clock::now() > end) throw std::runtime_error("a program showed no window");
        Sleep(1);
    }
    settle(program.window);
    const double elapsed = milliseconds(Clock::now() - start);
    if (closeProgram(program) != 0) throw std::runtime_error("a program did not end with 0");
    return elapsed;
}

// The stock program of the folder with a document, once its main window is there.
Program startStock(const std::filesystem::path& folder, const std::filesystem::path& document) {
    Program program = startProgram(folder / programFileName(ToolKind::Stock),
                                   L"\"" + document.wstring() + L"\"", folder);
    waitUntil([&] {
        return (program.window = findProcessWindow(program.processId, L"OrvelStockPy")) != nullptr;
    });
    return program;
}

Program started(Program program, const wchar_t* what) {
    if (program.window == nullptr)
        throw std::runtime_error(std::string("no window: ") +
                                 std::string(what, what + wcslen(what)));
    return program;
}

void report(const char* name, double value, const char* goal) {
    std::printf("  %-58s %6.2f   %s\n", name, value, goal);
}

// One build's programs and what was measured of them.
struct Measured {
    std::filesystem::path folder;
    Program large, small;
    std::vector<double> large500, small3, startUps;
};

int run(int rounds, const std::vector<std::filesystem::path>& folders) {
    const std::filesystem::path root = buildRoot();
    std::vector<Measured> builds;
    for (const std::filesystem::path& folder : folders) {
        Measured& build = builds.emplace_back();
        build.folder = folder;
        build.large = started(startStock(folder, stockDocument(500)), L"stock, 500 rows");
        build.small = started(startStock(folder, stockDocument(3)), L"stock, 3 rows");
    }
    Program list = startProgram(root / L"floor_list.exe", L"500", root);
    waitUntil([&] { return (list.window = findProcessWindow(list.processId, L"OrvelFloor")); });
    started(list, L"floor list");

    // Round 0 of each kind is a warm-up, not counted: the first runs read the libraries and
    // fonts from the disk, whichever program comes first.
    std::vector<double> floorList, imports, bare;
    auto counted = [](std::vector<double>& values, int round, double value) {
        if (round > 0) values.push_back(value);
    };
    for (int round = 0; round <= rounds; ++round) {
        for (Measured& build : builds) {
            counted(build.large500, round, refresh(build.large.window, round));
            counted(build.small3, round, refresh(build.small.window, round));
        }
        counted(floorList, round, refresh(list.window, round));
    }
    for (Measured& build : builds)
        for (Program* program : {&build.large, &build.small}) closeProgram(*program);
    closeProgram(list);
    for (int round = 0; round <= rounds; ++round) {
        for (Measured& build : builds)
            counted(build.startUps, round,
                    startUp(build.folder / programFileName(ToolKind::Stock), L"OrvelStockPy"));
        counted(imports, round, startUp(root / L"floor_imports.exe", L"OrvelFloor"));
        counted(bare, round, startUp(root / L"floor_window.exe", L"OrvelFloor"));
    }

    std::printf("window benchmarks under Wine, medians of %d alternating rounds (ms):\n", rounds);
    std::printf(
        "  floors: owner-data list of 500 rows refreshed %.1f; start-up of a bare window "
        "with the product's imports %.1f, of a bare window %.1f\n",
        median(floorList), median(imports), median(bare));
    for (const Measured& build : builds) {
        std::printf("%ls:\n", build.folder.c_str());
        std::printf("  refresh: 500 rows %.1f, 3 rows %.1f; start-up %.1f\n",
                    median(build.large500), median(build.small3), median(build.startUps));
        std::printf("ratios (goal):\n");
        report("refresh of 500 rows / bare owner-data list of 500",
               median(build.large500) / median(floorList), "<= 1.5");
        report("refresh of 500 rows / refresh of 3 rows",
               median(build.large500) / median(build.small3), "<= 1.2");
        report("start-up / bare window with the same imports",
               median(build.startUps) / median(imports), "<= 1.5");
        report("start-up / bare window", median(build.startUps) / median(bare), "<= 2.0");
        // Against the build it replaces, the first folder: what a change costs the refresh.
        if (&build != &builds.front())
            report("refresh of 500 rows / the first folder's",
                   median(build.large500) / median(builds.front().large500), "<= 1.05");
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    SetProcessDPIAware();
    try {
        // Work kept in the prefix's own local data folder would put a question in the way of
        // the start-up measured: the programs get a fresh folder of their own.
        const std::filesystem::path localData = buildRoot() / L"window-bench-data";
        std::filesystem::remove_all(localData);
        setProgramsLocalData(localData);
        const int rounds = argc > 1 ? std::stoi(argv[1]) : 12;
        std::vector<std::filesystem::path> folders(argv + std::min(argc, 2), argv + argc);
        if (folders.empty()) folders.push_back(buildRoot());
        if (rounds >= 1) return run(rounds, folders);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "window_bench: %s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: window_bench [ROUNDS [FOLDER...]]\n");
    return 2;
}
