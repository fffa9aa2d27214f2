// A day's work in one session, under Wine: the stock program driven through COMMANDS commands
// (20000 by default) in one run, in a fixed round of language switches, Add, Edit and Apply,
// Delete, Save, Export, Open and Example, each file command answered in its common dialog;
// and first the floor (floor_soak) through as many dialog openings and list refills. Prints
// each process's memory (commit charge and working set), its windows (the USER objects that
// can be counted from outside) and its GDI objects (Wine's GetGuiResources answers 0 for both)
// after the first 1000 commands, every 1000 and at the end, and the growth against the
// floor's. Any command that fails, or a
// warning that the program shows, is counted and ends the run with 1. A measurement, not a test.
//   soak_bench [COMMANDS [dialogs] [floor|product]]
#include <windows.h>

// After windows.h, which they need.
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "user.h"

namespace {

// "dialogs": every command of the product opens the row dialog (Add) and cancels it, the
// floor's own command beside it.
bool rowDialogsOnly = false;
// "floor" or "product": only that half of the run (two halves may run side by side, each in a
// Wine prefix and on a display of its own).
bool floorPart = true, productPart = true;

struct Sample {
    double commitMiB = 0, workingSetMiB = 0;
    int windows = 0, gdiObjects = -1;
};

// The GDI objects of a process: the used entries of the GDI handle table that its PEB points
// to (GdiSharedHandleTable, at 0xF8 in a 64-bit PEB), which Wine keeps per process too;
// -1 when it cannot be read.
int gdiObjects(HANDLE process) {
    struct Entry {
        std::uint64_t object;
        std::uint32_t owner;
        std::uint16_t type;
        std::uint8_t unique, flags;
    };
    static_assert(sizeof(Entry) == 16);
    PROCESS_BASIC_INFORMATION basic{};
    ULONG length = 0;
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic,
                                  &length) != 0)
        return -1;
    void* table = nullptr;
    SIZE_T read = 0;
    if (!ReadProcessMemory(process, reinterpret_cast<char*>(basic.PebBaseAddress) + 0xF8, &table,
                           sizeof table, &read) ||
        table == nullptr)
        return -1;
    static std::vector<Entry> entries(0x10000);
    if (!ReadProcessMemory(process, table, entries.data(), entries.size() * sizeof(Entry), &read))
        return -1;
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const Entry& entry) { return entry.object != 0; }));
}

Sample sample(const Program& program) {
    Sample result;
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(program.process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof counters)) {
        // Wine leaves PrivateUsage of another process at 0; PagefileUsage is its commit charge.
        result.commitMiB = static_cast<double>(counters.PagefileUsage) / (1 << 20);
        result.workingSetMiB = static_cast<double>(counters.WorkingSetSize) / (1 << 20);
    }
    struct Count {
        DWORD processId;
        int windows;
    } count{program.processId, 0};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* seen = reinterpret_cast<Count*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != seen->processId) return TRUE;
            ++seen->windows;
            EnumChildWindows(
                window,
                [](HWND, LPARAM windows) -> BOOL {
                    ++*reinterpret_cast<int*>(windows);
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&seen->windows));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    result.windows = count.windows;
    result.gdiObjects = gdiObjects(program.process);
    return result;
}

// Whatever the program shows after a command, answered until nothing is open: a file dialog
// gets the path, a question about unsaved changes No (discard), the delete question Yes. A box
// with only OK is a warning: the command failed.
bool answerAll(const Program& program, HWND window, const std::filesystem::path& path) {
    bool ok = true;
    for (int guard = 0; window != nullptr && guard < 4; ++guard) {
        // A file dialog has a list of file types (cmb1).
        if (GetDlgItem(window, 0x470) != nullptr) {
            setControlText(fileNameField(window), path.wstring());
            pressButton(window, IDOK);
        } else if (GetDlgItem(window, IDNO) != nullptr && GetDlgItem(window, IDCANCEL) != nullptr) {
            pressButton(window, IDNO);
        } else if (GetDlgItem(window, IDYES) != nullptr) {
            pressButton(window, IDYES);
        } else {
            std::fprintf(stderr, "soak_bench: a warning: %ls\n", messageBoxText(window).c_str());
            pressButton(window, IDOK);
            ok = false;
        }
        if (!closed(program, window)) return false;
        window = showing(program);
    }
    return ok && window == nullptr;
}

// Command n of the round of 16: three times the language switch, Add, Edit and Delete, then
// Save, Export, Open and Example; true when it did what it should.
bool command(const Program& program, long n, const std::filesystem::path& folder) {
    if (rowDialogsOnly) {
        HWND dialog = click(program, cmdAdd);
        return dialog != nullptr && cancel(program, dialog);
    }
    HWND input = control(program, idInputList);
    const std::wstring number = std::to_wstring(n);
    const long step = n % 16;
    switch (step < 12 ? step % 4 : step - 8) {
        case 0: {
            const long switches = n / 16 * 3 + step / 4;
            return chooseLanguage(program,
                                  switches % 2 == 0 ? Language::English : Language::Russian);
        }
        case 1: {
            HWND dialog = click(program, cmdAdd);
            if (dialog == nullptr) return false;
            type(dialog, Cells{L"Товар " + number, L"5", L"3", L"2", L"10", L"100"});
            return apply(program, dialog).empty();
        }
        case 2: {
            if (!setListSelection(input, 0, true)) return false;
            HWND dialog = click(program, cmdEdit);
            if (dialog == nullptr) return false;
            type(dialog, 1, std::to_wstring(n % 50));
            return apply(program, dialog).empty();
        }
        case 3:
            if (!setListSelection(input, listItemCount(input) - 1, true)) return false;
            return answerAll(program, click(program, cmdDelete), {});
        case 4:
            return answerAll(program, click(program, cmdSave),
                             folder / (L"saved-" + number + L".tsv"));
        case 5:
            return answerAll(program, click(program, cmdExport),
                             folder / (L"report-" + number + L".csv"));
        case 6:
            return answerAll(program, click(program, cmdOpen), folder / L"opened.tsv");
        default:
            // After Open nothing is changed, so Example asks nothing: its command is sent, and
            // done when the answer comes.
            return sendCommand(program.window, cmdDemo) && showing(program) == nullptr;
    }
}

void print(const char* what, const Sample& first, const Sample& last) {
    std::printf(
        "  %-34s commit %7.1f -> %7.1f MiB (%+6.2f), working set %7.1f -> %7.1f MiB "
        "(%+6.2f), windows %d -> %d, GDI objects %d -> %d\n",
        what, first.commitMiB, last.commitMiB, last.commitMiB - first.commitMiB,
        first.workingSetMiB, last.workingSetMiB, last.workingSetMiB - first.workingSetMiB,
        first.windows, last.windows, first.gdiObjects, last.gdiObjects);
}

int run(long commands) {
    const std::filesystem::path root = buildRoot();
    const std::filesystem::path folder = root / L"soak-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / L"opened.tsv", std::ios::binary) << "2\r\n"
                                                               "Бумага А4\t10\t8\t4\t5\t2400\r\n"
                                                               "Скрепки\t0\t3\t2\t100\t5\r\n";

    // The floor first: its figures are there early in a long run.
    std::printf("a day's work in one session under Wine: %ld commands\n", commands);
    Sample floorFirst, floorLast;
    if (floorPart) {
        Program floor = startProgram(root / L"floor_soak.exe", L"", root);
        waitUntil(
            [&] { return (floor.window = findProcessWindow(floor.processId, L"OrvelFloor")); });
        if (floor.window == nullptr) throw std::runtime_error("the floor showed no window");
        for (long n = 0; n < commands; ++n) {
            PostMessageW(floor.window, WM_COMMAND, 106, 0);
            HWND dialog = opened(floor);
            if (dialog == nullptr || (pressButton(dialog, IDCANCEL), !closed(floor, dialog)))
                throw std::runtime_error("the floor's dialog did not open and close");
            sendCommand(floor.window, 112, CBN_SELCHANGE);
            if (n + 1 == 1000) floorFirst = sample(floor);
            if ((n + 1) % 5000 == 0) {
                std::printf("    floor after %6ld: commit %.1f MiB, GDI objects %d\n", n + 1,
                            sample(floor).commitMiB, sample(floor).gdiObjects);
                std::fflush(stdout);
            }
        }
        floorLast = sample(floor);
        closeProgram(floor);
        print("floor, after 1000 and at the end", floorFirst, floorLast);
        std::fflush(stdout);
    }
    if (!productPart) return 0;

    Program product = startTool(ToolKind::Stock);
    if (product.window == nullptr) throw std::runtime_error("the stock program showed no window");
    long failures = 0;
    Sample productFirst;
    for (long n = 0; n < commands; ++n) {
        if (!command(product, n, folder)) {
            ++failures;
            std::fprintf(stderr, "soak_bench: command %ld (%ld in the round) failed\n", n, n % 16);
            // Back to a known state: whatever is open is closed.
            for (HWND open = showing(product); open != nullptr; open = showing(product)) {
                pressButton(open, IDCANCEL);
                if (!closed(product, open)) break;
            }
        }
        if (n + 1 == 1000) productFirst = sample(product);
        if ((n + 1) % 1000 == 0) {
            const Sample now = sample(product);
            std::printf(
                "    after %6ld: commit %7.1f MiB, working set %7.1f MiB, windows %d, GDI "
                "objects %d, failed %ld\n",
                n + 1, now.commitMiB, now.workingSetMiB, now.windows, now.gdiObjects, failures);
            std::fflush(stdout);
        }
        // The files of a round are not needed afterwards.
        if (n % 16 == 15) {
            std::error_code ignored;
            std::filesystem::remove(folder / (L"saved-" + std::to_wstring(n - 3) + L".tsv"),
                                    ignored);
            std::filesystem::remove(folder / (L"report-" + std::to_wstring(n - 2) + L".csv"),
                                    ignored);
        }
    }
    const Sample productLast = sample(product);
    const bool answers = settle(product.window);
    if (closeProgram(product) != 0) ++failures;

    print("stock program, after 1000 and at the end", productFirst, productLast);
    const double productGrowth = productLast.commitMiB - productFirst.commitMiB;
    const double floorGrowth = floorLast.commitMiB - floorFirst.commitMiB;
    std::printf(
        "  growth of the commit charge: %.2f MiB against the floor's %.2f MiB (goal: at most "
        "1.2 times the floor's)\n",
        productGrowth, floorGrowth);
    std::printf("  failed commands %ld; the program %s its messages at the end\n", failures,
                answers ? "answered" : "did not answer");
    std::filesystem::remove_all(folder);
    return failures == 0 && answers ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    SetProcessDPIAware();
    // Thousands of steps, each waiting for the program: the waits look every 2 ms.
    pollInterval = std::chrono::milliseconds(2);
    try {
        const long commands = argc > 1 ? std::stol(argv[1]) : 20000;
        for (int i = 2; i < argc; ++i) {
            const std::wstring word = argv[i];
            rowDialogsOnly = rowDialogsOnly || word == L"dialogs";
            if (word == L"floor") productPart = false;
            if (word == L"product") floorPart = false;
        }
        if (commands >= 1000) return run(commands);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "soak_bench: %s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: soak_bench [COMMANDS of at least 1000 [dialogs]]\n");
    return 2;
}
