// Start-up as a user meets it: the start language, a missing runtime, and a data file named on
// the command line.
#include "gui_test.h"

// After windows.h, which it needs.
#include <commctrl.h>

namespace {

// Without runtime/ beside it the program says so in a message box of its own and ends with 4.
void expectMissingRuntimeMessage(Program& program, const std::wstring& message) {
    ASSERT_NE(program.process, nullptr);
    HWND box = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        box = findMessageBox(program.processId);
        return box != nullptr || !isRunning(program);
    }));
    ASSERT_NE(box, nullptr) << "the program ended without a message";
    EXPECT_EQ(windowText(box), L"Орвел-1 · Python");
    EXPECT_EQ(messageBoxText(box), message);
    EXPECT_EQ(findProcessWindow(program.processId, L"OrvelStockPy"), nullptr);
    pressOk(box);
    EXPECT_EQ(waitForExit(program), 4);
}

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
class Kazakh : public GuiTest {};

TEST_F(Startup, PlacesTheWindowInTheMiddleOfTheWorkArea) {
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);
    RECT work{}, window{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(program.window, &window);
    const int width = std::min(device(1120), static_cast<int>(work.right - work.left));
    const int height = std::min(device(816), static_cast<int>(work.bottom - work.top));
    EXPECT_EQ(window.right - window.left, width);
    EXPECT_EQ(window.bottom - window.top, height);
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
    const std::wstring file = writeDataFile(L"items.tsv",
                                            "2\n"
                                            "Бумага А4\t10\t8\t4\t5\t2400\n"
                                            "Скрепки\t0\t3\t2\t100\t5\n");
    Program& program = start(ToolKind::Stock, file);
    ASSERT_NE(program.window, nullptr);
    EXPECT_EQ(findMessageBox(program.processId), nullptr);
    EXPECT_EQ(windowText(program.window),
              L"Склад и закупки   ·   items.tsv   —   Орвел-1 · Python");
    HWND input = GetDlgItem(program.window, 113);
    HWND report = GetDlgItem(program.window, 114);
    ASSERT_EQ(listItemCount(input), 2);
    EXPECT_EQ(listRow(input, 1), (Cells{L"Скрепки", L"0", L"3", L"2", L"100", L"5"}));
    EXPECT_EQ(listSelectedItem(input), 0);
    ASSERT_EQ(listItemCount(report), 2);
    EXPECT_EQ(listRow(report, 0), (Cells{L"Бумага А4", L"48", L"8", L"40", L"96 000"}));
    EXPECT_EQ(listRow(report, 1), (Cells{L"Скрепки", L"12", L"1", L"100", L"500"}));
    EXPECT_EQ(windowText(GetDlgItem(program.window, 111)), L"Резерв, дней   ·   2");
    EXPECT_NEAR(statusInkRight(program.window),
                expectedStatusRight(program.window, L"Данные загружены   ·   items.tsv"), 3);
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(CommandLine, ABadFileShowsTheInvalidWarningAndKeepsTheSample) {
    const struct {
        const char* what;
        std::wstring argument;
    } cases[] = {
        {"a file that does not exist", L"\"" + (testFolder() / L"absent.tsv").wstring() + L"\""},
        {"a file with only the safety line", writeDataFile(L"header-only.tsv", "3\n")},
        {"safety days that are not a number",
         writeDataFile(L"bad-safety.tsv", "три\nБумага\t1\t1\t1\t1\t1\n")},
        {"bytes that are not UTF-8",
         writeDataFile(L"not-utf8.tsv", "3\n\xC3\x28\t1\t1\t1\t1\t1\n")},
        {"a file over 2 MiB", writeDataFile(L"large.tsv", "3\nБумага\t1\t1\t1\t1\t1\n" +
                                                              std::string(2 * 1024 * 1024, '\n'))},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        Program& program = start(ToolKind::Stock, bad.argument);
        ASSERT_NE(program.window, nullptr);
        HWND box = nullptr;
        ASSERT_TRUE(
            waitUntil([&] { return (box = findMessageBox(program.processId)) != nullptr; }));
        EXPECT_EQ(windowText(box), L"Склад и закупки");
        EXPECT_EQ(messageBoxText(box), L"Проверьте формат и значения в файле TSV.");
        // The warning belongs to the main window, which waits for it.
        EXPECT_EQ(GetWindow(box, GW_OWNER), program.window);
        EXPECT_FALSE(IsWindowEnabled(program.window));
        pressOk(box);
        EXPECT_TRUE(waitUntil([&] { return findMessageBox(program.processId) == nullptr; }));
        EXPECT_TRUE(IsWindowEnabled(program.window));
        EXPECT_EQ(windowText(program.window), stockSampleTitle);
        HWND input = GetDlgItem(program.window, 113);
        EXPECT_EQ(listItemCount(input), 3);
        EXPECT_EQ(listRow(input, 0), (Cells{L"Бумага А4", L"26", L"8", L"4", L"5", L"2400"}));
        EXPECT_EQ(listRow(GetDlgItem(program.window, 114), 0),
                  (Cells{L"Бумага А4", L"56", L"6", L"30", L"72 000"}));
        EXPECT_EQ(closeProgram(program), 0);
    }
}

TEST_F(CommandLine, TwoArgumentsOpenNothing) {
    const std::wstring file = writeDataFile(L"two.tsv", "2\nБумага А4\t10\t8\t4\t5\t2400\n");
    Program& program = start(ToolKind::Stock, file + L" " + file);
    ASSERT_NE(program.window, nullptr);
    EXPECT_EQ(findMessageBox(program.processId), nullptr);
    EXPECT_EQ(windowText(program.window), stockSampleTitle);
    EXPECT_EQ(listItemCount(GetDlgItem(program.window, 113)), 3);
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(Kazakh, StartsInKazakh) {
    ASSERT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_KAZAK)
        << "run this group under LANG=kk_KZ.UTF-8";
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);
    EXPECT_EQ(windowText(program.window),
              L"Қойма және сатып алу   ·   Үлгі деректер   —   Орвел-1 · Python");
    HWND combo = GetDlgItem(program.window, 112);
    EXPECT_EQ(ask(combo, CB_GETCURSEL), 1);
    EXPECT_EQ(sentText(combo), L"Қазақша");
    EXPECT_EQ(windowText(GetDlgItem(program.window, 106)), L"+  Қосу");
    EXPECT_EQ(listRow(GetDlgItem(program.window, 113), 0),
              (Cells{L"А4 қағазы", L"26", L"8", L"4", L"5", L"2400"}));
    EXPECT_EQ(listRow(GetDlgItem(program.window, 114), 0),
              (Cells{L"А4 қағазы", L"56", L"6", L"30", L"72 000"}));
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(Kazakh, WithoutRuntimeShowsTheKazakhMessage) {
    ASSERT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_KAZAK)
        << "run this group under LANG=kk_KZ.UTF-8";
    Program& program = adopt(startWithoutRuntime());
    expectMissingRuntimeMessage(program,
                                L"Python жүктелмеді. ZIP мұрағатын толық шығарып, runtime "
                                L"қалтасын EXE файлының жанында қалдырыңыз.");
}
