// Drives a real program for the project's tools rather than for a test:
//   orvel_gui_driver shot stock|payments|plan ru|kk|en OUT.bmp
//       the main window with its sample in that language, frame included, as a bitmap
//   orvel_gui_driver preview stock|payments|plan ru|kk|en OUT.bmp
//       the print preview of that sample at its first page, frame included, as a bitmap
//   orvel_gui_driver preview-bench [REPEATS]
//       the stock program with a 500-row document: the time from the menu's Print preview… to
//       its first page painted, and from Page Down to the next page painted, as medians
//   orvel_gui_driver bench [ROWS] [REPEATS]
//       the stock program with a generated document of ROWS rows (500): the time that the
//       language switch takes to refresh every view, and with the repaint, as medians
// Kazakh is the start language only under a Kazakh locale; any other language is chosen in
// the language selector, as a user would.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "texts/dictionary.h"
#include "user.h"

namespace {

// Always returns 1, so a caller can print and leave with one `return fail(...)`, or store the
// result as its exit status and carry on cleaning up.
int fail(const char* message) {
    std::fprintf(stderr, "orvel_gui_driver: %s\n", message);
    return 1;
}

// Once the program runs, failures go into `status` instead of returning at once, so the preview
// and the program are still closed at the end. The first failure decides the exit code.
int shoot(const std::string& tool, const std::string& language, const std::filesystem::path& out,
          bool preview) {
    const std::vector<std::string> tools{"stock", "payments", "plan"};
    const std::vector<std::string> languages{"ru", "kk", "en"};
    // A name's position doubles as its enum value, so both lists must keep the order of ToolKind
    // and Language. "plan" gives 2; an unknown name gives 3, the length of the list, which is what
    // the check below rejects.
    const auto toolIndex = std::find(tools.begin(), tools.end(), tool) - tools.begin();
    const auto languageIndex =
        std::find(languages.begin(), languages.end(), language) - languages.begin();
    if (toolIndex == 3 || languageIndex == 3) return fail("unknown tool or language");

    Program program = startTool(static_cast<ToolKind>(toolIndex));
    if (program.window == nullptr) {
        waitForExit(program);
        return fail("the main window did not appear");
    }
    int status = 0;
    // The selector is touched only when it shows another language. CB_GETCURSEL gives a zero-based
    // position, so its entries have to follow the same order as `languages`.
    if (ask(control(program, idLanguage), CB_GETCURSEL) != languageIndex &&
        !chooseLanguage(program, static_cast<Language>(languageIndex)))
        status = fail("the language switch did not answer");
    else if (!preview && !writeBitmap(captureWindow(program.window), out))
        status = fail("cannot write the picture");
    if (preview && status == 0) {
        // The preview is opened through its menu text, which depends on the language, so this has
        // to come after the switch. Windows' wchar_t is a UTF-16 unit like char16_t, so copying
        // unit by unit keeps the text intact.
        const std::u16string item = uiTextIn("preview", static_cast<int>(languageIndex));
        HWND window = openPreview(program, control(program, idInputList),
                                  std::wstring(item.begin(), item.end()));
        if (window == nullptr)
            status = fail("the print preview did not open");
        else if (!writeBitmap(captureWindow(window), out))
            status = fail("cannot write the picture");
        // The preview is closed even if its picture could not be written. The wait stands first in
        // the condition so that it runs whatever `status` is, and the main window is closed only
        // after it.
        if (window != nullptr) {
            postKey(window, VK_ESCAPE);
            if (!waitUntil([&] { return !IsWindow(window); }) && status == 0)
                status = fail("the print preview did not close");
        }
    }
    if (closeProgram(program) != 0 && status == 0) status = fail("the program did not end with 0");
    return status;
}

double milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Takes a copy, so the caller's samples keep their order. The list must not be empty, which the
// checks for at least one repeat in wmain ensure. With an even count it takes the upper middle
// value: 1, 2, 3, 4 gives 3.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Loads a generated document, then switches the language `repeats` times and times each switch
// twice from one start: until the command returns, and until the windows are painted. The second
// figure therefore includes the first.
int bench(int rows, int repeats) {
    const std::filesystem::path folder = buildRoot() / L"gui-bench";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / L"stock-rows.tsv";
    {
        // The inner block closes the stream, so the whole file is on disk before the program is
        // started with it.
        std::ofstream out(file, std::ios::binary);
        out << "3\n";
        // The values depend on the row number alone, so runs with the same row count use identical
        // data. Row 1 gets 1, 2, 1, 2, 107 and row 97 gets 0, 8, 7, 2, 779; the added 1 keeps the
        // second and fourth numbers above zero.
        for (int i = 1; i <= rows; ++i)
            out << "Товар " << i << '\t' << i % 97 << '\t' << 1 + i % 9 << '\t' << i % 30 << '\t'
                << 1 + i % 12 << '\t' << 100 + i * 7 << '\n';
    }
    // The quotes keep a path with spaces together as one argument.
    Program program = startTool(ToolKind::Stock, L"\"" + file.wstring() + L"\"");
    if (program.window == nullptr) {
        waitForExit(program);
        return fail("the main window did not appear");
    }
    HWND input = control(program, idInputList);
    HWND report = control(program, idReportList);
    // Both lists must hold one line per generated row, otherwise the times would describe a
    // smaller document.
    if (listItemCount(input) != rows || listItemCount(report) != rows) {
        closeProgram(program);
        return fail("the document did not load");
    }
    HWND combo = control(program, idLanguage);
    std::vector<double> refresh, withPaint;
    for (int i = 0; i < repeats; ++i) {
        // A loaded file is not recalculated on a language switch: only every view is rebuilt.
        ask(combo, CB_SETCURSEL, i % 2 == 0 ? 2 : 0);
        const auto start = std::chrono::steady_clock::now();
        // CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE
        // that a user's choice would cause is sent here. Selecting stays outside the timed part.
        // Even rounds pick entry 2 and odd rounds entry 0, so consecutive rounds always change the
        // language.
        sendCommand(program.window, idLanguage, CBN_SELCHANGE, reinterpret_cast<LPARAM>(combo));
        const auto refreshed = std::chrono::steady_clock::now();
        // Without RDW_INVALIDATE this paints only what the switch itself left invalid, so no extra
        // repainting is counted.
        RedrawWindow(program.window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        settle(program.window);
        const auto painted = std::chrono::steady_clock::now();
        refresh.push_back(milliseconds(refreshed - start));
        withPaint.push_back(milliseconds(painted - start));
    }
    std::printf(
        "stock, %d rows, language switch x %d: refresh median %.1f ms (min %.1f, max %.1f); "
        "refresh and repaint median %.1f ms (min %.1f, max %.1f)\n",
        rows, repeats, median(refresh), *std::min_element(refresh.begin(), refresh.end()),
        *std::max_element(refresh.begin(), refresh.end()), median(withPaint),
        *std::min_element(withPaint.begin(), withPaint.end()),
        *std::max_element(withPaint.begin(), withPaint.end()));
    return closeProgram(program) == 0 ? 0 : fail("the program did not end with 0");
}

// Each repeat opens a new preview and turns five pages in it, so 10 repeats give 10 opening times
// and 50 page times.
int previewBench(int repeats) {
    const std::filesystem::path folder = buildRoot() / L"gui-bench";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / L"stock-preview.tsv";
    {
        std::ofstream out(file, std::ios::binary);
        out << "3\n";
        for (int i = 1; i <= 500; ++i)
            out << "Товар " << i << '\t' << i % 97 << '\t' << 1 + i % 9 << '\t' << i % 30 << '\t'
                << 1 + i % 12 << '\t' << 100 + i * 7 << '\n';
    }
    Program program = startTool(ToolKind::Stock, L"\"" + file.wstring() + L"\"");
    if (program.window == nullptr) {
        waitForExit(program);
        return fail("the main window did not appear");
    }
    // The item is looked up by its text in language 0, with no switch beforehand, so the program
    // has to be showing that language.
    const std::u16string item = uiTextIn("preview", 0);
    const std::wstring caption(item.begin(), item.end());
    std::vector<double> opening, turning;
    for (int i = 0; i < repeats; ++i) {
        HWND menu = keyboardMenu(program, control(program, idInputList));
        int place = 0;
        // Counts the Down presses needed to reach the item. Empty entries are not counted, as the
        // arrow keys pass over separators: for "A", "", "B" and then the caption, `place` ends at
        // 3.
        for (const std::wstring& entry : menuItems(program))
            if (!entry.empty()) {
                ++place;
                if (entry == caption) break;
            }
        if (menu == nullptr || place == 0) return fail("no menu");
        for (int step = 0; step < place; ++step) sendKeys({{VK_DOWN, false}, {VK_DOWN, true}});
        // The clock starts after the walk through the menu, so only the time from Enter onwards is
        // measured.
        const auto start = std::chrono::steady_clock::now();
        sendKeys({{VK_RETURN, false}, {VK_RETURN, true}});
        HWND preview = nullptr;
        // The waits below are part of the measured times, so polling every millisecond keeps the
        // interval from blurring them. The former value is put back once the pages are turned.
        const auto previous = pollInterval;
        pollInterval = std::chrono::milliseconds(1);
        waitUntil([&] {
            return (preview = findOwnedWindow(program.processId, program.window, previewClass)) !=
                   nullptr;
        });
        if (preview == nullptr) return fail("the print preview did not open");
        RedrawWindow(preview, nullptr, nullptr, RDW_UPDATENOW);
        settle(preview);
        opening.push_back(milliseconds(std::chrono::steady_clock::now() - start));
        for (int page = 0; page < 5; ++page) {
            // The title tells when the page has turned, so it must be read before the key is
            // posted; read afterwards, it could already be the new one and the wait would see no
            // change.
            const std::wstring before = windowText(preview);
            const auto turn = std::chrono::steady_clock::now();
            postKey(preview, VK_NEXT);
            waitUntil([&] { return windowText(preview) != before; });
            RedrawWindow(preview, nullptr, nullptr, RDW_UPDATENOW);
            settle(preview);
            turning.push_back(milliseconds(std::chrono::steady_clock::now() - turn));
        }
        pollInterval = previous;
        postKey(preview, VK_ESCAPE);
        if (!waitUntil([&] { return !IsWindow(preview); })) return fail("the preview stayed open");
        settle(program.window);
    }
    std::printf(
        "stock, 500 rows, print preview x %d: opening median %.1f ms (min %.1f, max %.1f); "
        "next page median %.1f ms (min %.1f, max %.1f)\n",
        repeats, median(opening), *std::min_element(opening.begin(), opening.end()),
        *std::max_element(opening.begin(), opening.end()), median(turning),
        *std::min_element(turning.begin(), turning.end()),
        *std::max_element(turning.begin(), turning.end()));
    return closeProgram(program) == 0 ? 0 : fail("the program did not end with 0");
}

}  // namespace

// Exits with 0 on success, 1 when a run fails and 2 after printing the usage. Arguments that match
// no command, or numbers out of range such as `bench 501`, fall through to the usage text.
int wmain(int argc, wchar_t** argv) {
    // Has to come before any window is used, so that sizes and captured pictures are in real
    // pixels rather than ones scaled by Windows.
    SetProcessDPIAware();
    const std::vector<std::wstring> args(argv + 1, argv + argc);
    // Cuts each character to one byte, which is enough for the ASCII tool and language names. The
    // output path is passed on wide and keeps its other letters.
    auto narrow = [](const std::wstring& text) { return std::string(text.begin(), text.end()); };
    try {
        // Unsaved work kept in the prefix's own local data folder would open a question at the
        // start: the driven programs get a fresh folder of their own.
        const std::filesystem::path localData = buildRoot() / L"gui-driver-data";
        // Done before any program starts, so each run of the driver begins with no data from the
        // last. A folder that does not exist is no error for remove_all.
        std::filesystem::remove_all(localData);
        setProgramsLocalData(localData);
        if (args.size() == 4 && (args[0] == L"shot" || args[0] == L"preview"))
            return shoot(narrow(args[1]), narrow(args[2]), args[3], args[0] == L"preview");
        if (!args.empty() && args.size() <= 2 && args[0] == L"preview-bench") {
            const int repeats = args.size() > 1 ? std::stoi(args[1]) : 10;
            if (repeats >= 1) return previewBench(repeats);
        }
        if (!args.empty() && args.size() <= 3 && args[0] == L"bench") {
            // `bench 200` means 200 rows and the default 20 repeats. std::stoi throws on text that
            // is not a number, which ends in the handler below with exit code 1 instead of the
            // usage text.
            const int rows = args.size() > 1 ? std::stoi(args[1]) : 500;
            const int repeats = args.size() > 2 ? std::stoi(args[2]) : 20;
            if (rows >= 1 && rows <= 500 && repeats >= 1) return bench(rows, repeats);
        }
    } catch (const std::exception& error) {
        return fail(error.what());
    }
    std::fprintf(stderr,
                 "usage: orvel_gui_driver shot|preview stock|payments|plan ru|kk|en OUT.bmp\n"
                 "       orvel_gui_driver preview-bench [REPEATS]\n"
                 "       orvel_gui_driver bench [ROWS] [REPEATS]\n");
    return 2;
}
