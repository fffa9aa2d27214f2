// Start-up as a user meets it: the start language, a missing runtime, and a data file named on
// the command line.
#include "gui_test.h"

// After windows.h, which it needs.
#include <commctrl.h>

namespace {

// Without runtime/ beside it the program says so in a message box of its own and ends with 4.
void expectMissingRuntimeMessage(Program& program, const std::wstring& message) {
    // A failed ASSERT returns from this helper alone and not from the test that called it, so both
    // tests call it as their last step.
    ASSERT_NE(program.process, nullptr);
    HWND box = nullptr;
    // The wait also ends when the process does. A program that exits silently then fails at the
    // next assertion at once, without using up the whole waiting time.
    ASSERT_TRUE(waitUntil([&] {
        box = findMessageBox(program.processId);
        return box != nullptr || !isRunning(program);
    }));
    ASSERT_NE(box, nullptr) << "the program ended without a message";
    EXPECT_EQ(windowText(box), familyName);
    EXPECT_EQ(messageBoxText(box), message);
    // Looked for while the box is still open: after OK the process ends, and a main window that
    // had wrongly appeared could no longer be found.
    const auto* mainWindowClass =
        reinterpret_cast<const wchar_t*>(windowClassName(ToolKind::Stock));
    EXPECT_EQ(findProcessWindow(program.processId, mainWindowClass), nullptr);
    pressOk(box);
    EXPECT_EQ(waitForExit(program), 4);
}

// Only the executable is copied, so its new folder has no runtime beside it. Both language tests
// use the same folder, and copy_file would throw on the second copy without overwrite_existing.
Program startWithoutRuntime() {
    const std::filesystem::path folder = testFolder() / L"no-runtime";
    std::filesystem::create_directories(folder);
    const std::filesystem::path exe = folder / programFileName(ToolKind::Stock);
    std::filesystem::copy_file(buildRoot() / programFileName(ToolKind::Stock), exe,
                               std::filesystem::copy_options::overwrite_existing);
    return startProgram(exe, L"", folder);
}

}  // namespace

class Startup : public GuiTest {};
class CommandLine : public GuiTest {};

TEST_F(Startup, PlacesTheWindowInTheMiddleOfTheWorkArea) {
    Program& program = start(ToolKind::Stock);
    RECT work{}, window{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(program.window, &window);
    // The wanted size is cut down to the work area on a small screen. At 96 DPI a work area of
    // 1920 by 1040 gives 1120 by 816 at (400, 112); one of 1366 by 728 gives a height of 728 and a
    // top of 0.
    const int width = std::min(device(1120), static_cast<int>(work.right - work.left));
    const int height = std::min(device(816), static_cast<int>(work.bottom - work.top));
    EXPECT_EQ(window.right - window.left, width);
    EXPECT_EQ(window.bottom - window.top, height);
    // Both edges are added because the work area need not start at 0. With a taskbar on the left
    // it may run from 60 to 1920, and a width of 1120 then gives (60 + 1920 - 1120) / 2 = 430.
    EXPECT_EQ(window.left, (work.left + work.right - width) / 2);
    EXPECT_EQ(window.top, (work.top + work.bottom - height) / 2);
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(Startup, WithoutRuntimeShowsTheRussianMessageAndEndsWithCode4) {
    Program& program = adopt(startWithoutRuntime());
    expectMissingRuntimeMessage(
        program,
        L"Не удалось загрузить Python. Распакуйте весь ZIP, сохранив папку runtime рядом с EXE.");
}

TEST_F(CommandLine, LoadsTheNamedFile) {
    Program& program = start(ToolKind::Stock, writeItemsFile());
    EXPECT_EQ(findMessageBox(program.processId), nullptr);
    EXPECT_EQ(windowText(program.window), caption(stockTitle, L"items.tsv"));
    HWND input = control(program, idInputList);
    HWND report = control(program, idReportList);
    ASSERT_EQ(listItemCount(input), 2);
    EXPECT_EQ(listRow(input, 1), (Cells{L"Скрепки", L"0", L"3", L"2", L"100", L"5"}));
    EXPECT_EQ(listSelectedItem(input), 0);
    ASSERT_EQ(listItemCount(report), 2);
    // The file's safety days are 2, so 8 a day for 4 + 2 days makes 48. With 10 in stock 38 are
    // short, which rounds up to 8 packs of 5, or 40 pieces, and 40 × 2400 = 96 000.
    EXPECT_EQ(listRow(report, 0), (Cells{L"Бумага А4", L"48", L"8", L"40", L"96 000"}));
    EXPECT_EQ(listRow(report, 1), (Cells{L"Скрепки", L"12", L"1", L"100", L"500"}));
    EXPECT_EQ(windowText(control(program, cmdSafety)), L"Резерв, дней   ·   2");
    expectStatus(program, L"Данные загружены   ·   items.tsv");
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(CommandLine, ABadFileShowsTheInvalidWarningAndKeepsTheSample) {
    // A well-formed row. The cases that include it are refused for their one fault, the first line
    // or the size, and not for a bad row.
    const std::string row = "Бумага\t1\t1\t1\t1\t1\n";
    const struct {
        const char* what;
        std::wstring argument;
    } cases[] = {
        // clang-format off
        {.what = "a file that does not exist", .argument = L"\"" + (testFolder() / L"absent.tsv").wstring() + L"\""},
        {.what = "a file with only the safety line", .argument = writeDataFile(L"header-only.tsv", "3\n")},
        {.what = "safety days that are not a number", .argument = writeDataFile(L"bad-safety.tsv", "три\n" + row)},
        {.what = "bytes that are not UTF-8", .argument = writeDataFile(L"not-utf8.tsv", "3\n\xC3\x28\t1\t1\t1\t1\t1\n")},
        {.what = "a file over 2 MiB", .argument = writeDataFile(L"large.tsv", "3\n" + row + std::string(2 * 1024 * 1024, '\n'))},
        // clang-format on
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        // Every case runs in a program of its own, closed at the end of the loop body, so one
        // refused file can't affect the next.
        Program& program = start(ToolKind::Stock, bad.argument);
        // The warning belongs to the main window, which waits for it.
        HWND box = opened(program);
        ASSERT_NE(box, nullptr) << "no warning";
        EXPECT_EQ(windowText(box), stockTitle);
        // A disabled owner shows that the warning is modal. This has to be read before answer,
        // which closes the box and waits until the program has carried on, so that the window is
        // enabled again below.
        EXPECT_FALSE(IsWindowEnabled(program.window));
        EXPECT_EQ(answer(program, box, IDOK), L"Проверьте формат и значения в файле TSV.");
        EXPECT_TRUE(IsWindowEnabled(program.window));
        expectStockSample(program);
        EXPECT_EQ(closeProgram(program), 0);
    }
}

TEST_F(CommandLine, TwoArgumentsOpenNothing) {
    // The file is valid and has one row. Had either argument been opened, the list would hold 1
    // row where the sample has 3, and the caption would name the file.
    const std::wstring file = writeDataFile(L"two.tsv", "2\nБумага А4\t10\t8\t4\t5\t2400\n");
    Program& program = start(ToolKind::Stock, file + L" " + file);
    EXPECT_EQ(findMessageBox(program.processId), nullptr);
    EXPECT_EQ(windowText(program.window), stockSampleCaption);
    EXPECT_EQ(listItemCount(control(program, idInputList)), 3);
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(Kazakh, StartsInKazakh) {
    Program& program = start(ToolKind::Stock);
    EXPECT_EQ(windowText(program.window), caption(L"Қойма және сатып алу", L"Үлгі деректер"));
    HWND combo = control(program, idLanguage);
    // The selector lists Russian at 0, Kazakh at 1 and English at 2.
    EXPECT_EQ(ask(combo, CB_GETCURSEL), 1);
    EXPECT_EQ(sentText(combo), L"Қазақша");
    EXPECT_EQ(windowText(control(program, cmdAdd)), L"+  Қосу");
    EXPECT_EQ(listRow(control(program, idInputList), 0),
              (Cells{L"А4 қағазы", L"26", L"8", L"4", L"5", L"2400"}));
    EXPECT_EQ(listRow(control(program, idReportList), 0),
              (Cells{L"А4 қағазы", L"56", L"6", L"30", L"72 000"}));
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(Kazakh, WithoutRuntimeShowsTheKazakhMessage) {
    // No main window comes up here, so the program is launched by the helper and then adopted,
    // where the other tests call start and use its window straight away.
    Program& program = adopt(startWithoutRuntime());
    expectMissingRuntimeMessage(program,
                                L"Python жүктелмеді. ZIP мұрағатын толық шығарып, runtime "
                                L"қалтасын EXE файлының жанында қалдырыңыз.");
}
