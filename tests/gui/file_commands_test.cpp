// New, Open, Save, Export and Example as a user meets them: the common file dialogs, the files
// they leave on disk, the title and status afterwards, and the question asked before unsaved
// changes are dropped, also when the window is closed.
#include <fstream>
#include <iterator>

#include "gui_test.h"

// After windows.h, which it needs.
#include <commctrl.h>

namespace {

constexpr const wchar_t* stockNewTitle = L"Склад и закупки   —   Орвел-1 · Python";
constexpr std::uint32_t statusWhite = 0xFFFFFF;
constexpr std::uint32_t statusGold = 0xFFDA87;
constexpr const wchar_t* unsavedQuestion = L"Сохранить изменения перед продолжением?";
constexpr const wchar_t* writeMessage =
    L"Не удалось записать файл. Проверьте доступ к папке и закройте файл в других программах.";

// The sample saved with 5 safety days, as the program writes it.
constexpr const char* savedSample =
    "5\r\n"
    "Бумага А4\t26\t8\t4\t5\t2400\r\n"
    "Ручки\t82\t7\t5\t10\t180\r\n"
    "Папки\t14\t6\t3\t12\t350\r\n";

// A changed program would ask before it closes, and that question has tests of its own.
void endChanged(Program& program) { TerminateProcess(program.process, 0); }

// A path in the test folder with no file there yet, so that no dialog asks to replace one.
// Taken before the program starts: an open file dialog may hold the folder, made afresh once.
std::filesystem::path freshPath(const wchar_t* name) {
    const std::filesystem::path path = testFolder() / name;
    std::filesystem::remove(path);
    return path;
}

// A change a user makes: the safety days through their dialog.
void changeSafetyDays(const Program& program, const wchar_t* days) {
    HWND dialog = openFromButton(program, idSafety);
    ASSERT_NE(dialog, nullptr) << "the safety days opened no dialog";
    setControlText(GetDlgItem(dialog, 300), days);
    ASSERT_TRUE(clickButton(GetDlgItem(dialog, IDOK)));
    ASSERT_TRUE(waitClosed(dialog));
    settle(program.window);
    ASSERT_EQ(windowText(program.window).rfind(L"* ", 0), 0u) << "no unsaved mark";
}

// The text of the file dialog's name field: the edit control inside it.
std::wstring proposedName(HWND dialog) {
    HWND edit = nullptr;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM found) -> BOOL {
            if (className(child) != L"Edit") return TRUE;
            *reinterpret_cast<HWND*>(found) = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&edit));
    return edit == nullptr ? L"(no name field)" : sentText(edit);
}

// The file dialog's chosen file type, as its "Files of type" list (cmb1) shows it.
std::wstring fileType(HWND dialog) {
    HWND types = GetDlgItem(dialog, 0x470);
    return types == nullptr ? L"(no type list)" : sentText(types);
}

// Types a full path into the file dialog and presses its OK button.
void choosePath(HWND dialog, const std::filesystem::path& path) {
    HWND field = fileNameField(dialog);
    ASSERT_NE(field, nullptr) << "the file dialog has no name field";
    setControlText(field, path.wstring());
    pressButton(dialog, IDOK);
    ASSERT_TRUE(waitClosed(dialog)) << "the file dialog stayed open";
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The message box that the main window shows now, read and answered with a button.
std::wstring answer(const Program& program, HWND box, int button) {
    if (box == nullptr) return L"(no message box)";
    const std::wstring message = messageBoxText(box);
    if (GetDlgItem(box, button) == nullptr) return L"(no button " + std::to_wstring(button) + L")";
    pressButton(box, button);
    waitClosed(box);
    settle(program.window);
    return message;
}

void expectSample(const Program& program) {
    EXPECT_EQ(windowText(program.window), stockSampleTitle);
    HWND input = control(program, idInputList);
    ASSERT_EQ(listItemCount(input), 3);
    EXPECT_EQ(listRow(input, 0), (Cells{L"Бумага А4", L"26", L"8", L"4", L"5", L"2400"}));
    EXPECT_EQ(listRow(control(program, idReportList), 0),
              (Cells{L"Бумага А4", L"56", L"6", L"30", L"72 000"}));
    EXPECT_EQ(windowText(control(program, idSafety)), L"Резерв, дней   ·   3");
    EXPECT_NEAR(statusInkRight(program.window),
                expectedStatusRight(program.window, L"Учебные данные"), 3);
}

// The changed sample with 5 safety days, untouched by a refused or cancelled command.
void expectChangedSample(const Program& program) {
    EXPECT_EQ(windowText(program.window), stockChangedTitle);
    EXPECT_EQ(listItemCount(control(program, idInputList)), 3);
    EXPECT_EQ(windowText(control(program, idSafety)), L"Резерв, дней   ·   5");
    EXPECT_EQ(listRow(control(program, idReportList), 0),
              (Cells{L"Бумага А4", L"72", L"10", L"50", L"120 000"}));
}

}  // namespace

class FileCommands : public GuiTest {};
class UnsavedChanges : public GuiTest {};

TEST_F(FileCommands, SavesTheDocumentThroughTheSaveDialog) {
    const std::filesystem::path saved = freshPath(L"saved.tsv");
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);
    EXPECT_TRUE(statusInkHas(program.window, statusWhite));
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"5"));
    // Unsaved changes turn the status line gold.
    EXPECT_TRUE(statusInkHas(program.window, statusGold));
    EXPECT_FALSE(statusInkHas(program.window, statusWhite));

    HWND dialog = openFromButton(program, idSave);
    ASSERT_NE(dialog, nullptr) << "Save opened no dialog";
    EXPECT_EQ(windowText(dialog), L"Сохранить TSV");
    EXPECT_EQ(proposedName(dialog), L"stock.tsv");
    EXPECT_EQ(fileType(dialog), L"Таблица TSV (*.tsv)");
    ASSERT_NO_FATAL_FAILURE(choosePath(dialog, saved));
    settle(program.window);
    EXPECT_EQ(findOwnedWindow(program.processId, program.window), nullptr);
    EXPECT_EQ(fileBytes(saved), savedSample);
    EXPECT_EQ(windowText(program.window),
              L"Склад и закупки   ·   saved.tsv   —   Орвел-1 · Python");
    EXPECT_NEAR(statusInkRight(program.window),
                expectedStatusRight(program.window, L"Файл сохранён   ·   saved.tsv"), 3);
    EXPECT_TRUE(statusInkHas(program.window, statusWhite));
    EXPECT_FALSE(statusInkHas(program.window, statusGold));

    // The next save proposes that file: the dialog opens in its folder with its name, and
    // accepting the proposal replaces it after the dialog's own question.
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"6"));
    dialog = openFromButton(program, idSave);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(proposedName(dialog), L"saved.tsv");
    pressButton(dialog, IDOK);
    HWND replace = waitForOwnedWindow(program.processId, dialog);
    ASSERT_NE(replace, nullptr) << "the dialog did not ask before replacing the file";
    pressButton(replace, IDYES);
    ASSERT_TRUE(waitClosed(dialog));
    settle(program.window);
    std::string resaved = savedSample;
    resaved[0] = '6';
    EXPECT_EQ(fileBytes(saved), resaved);
    EXPECT_EQ(windowText(program.window),
              L"Склад и закупки   ·   saved.tsv   —   Орвел-1 · Python");

    // Cancelling the dialog changes nothing.
    dialog = openFromButton(program, idSave);
    ASSERT_NE(dialog, nullptr);
    pressButton(dialog, IDCANCEL);
    ASSERT_TRUE(waitClosed(dialog));
    settle(program.window);
    EXPECT_EQ(findOwnedWindow(program.processId, program.window), nullptr);
    EXPECT_EQ(windowText(program.window),
              L"Склад и закупки   ·   saved.tsv   —   Орвел-1 · Python");
    EXPECT_EQ(fileBytes(saved), resaved);

    // Saved: closing asks nothing.
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(FileCommands, SavingTheSampleMakesItAnOrdinaryDocument) {
    const std::filesystem::path saved = freshPath(L"sample.tsv");
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);
    HWND dialog = openFromButton(program, idSave);
    ASSERT_NE(dialog, nullptr) << "Save opened no dialog";
    ASSERT_NO_FATAL_FAILURE(choosePath(dialog, saved));
    settle(program.window);
    std::string sample = savedSample;
    sample[0] = '3';
    EXPECT_EQ(fileBytes(saved), sample);
    EXPECT_EQ(windowText(program.window),
              L"Склад и закупки   ·   sample.tsv   —   Орвел-1 · Python");

    // No longer the sample: another language translates the texts, not the rows.
    HWND combo = control(program, idLanguage);
    ask(combo, CB_SETCURSEL, 2);
    ASSERT_TRUE(
        sendCommand(program.window, idLanguage, CBN_SELCHANGE, reinterpret_cast<LPARAM>(combo)));
    EXPECT_EQ(windowText(program.window),
              L"Inventory and purchasing   ·   sample.tsv   —   Орвел-1 · Python");
    EXPECT_EQ(listRow(control(program, idInputList), 0)[0], L"Бумага А4");

    // Export proposes the report's own name whatever the document's file.
    dialog = openFromButton(program, idExport);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(dialog), L"Export CSV");
    EXPECT_EQ(proposedName(dialog), L"stock-report.csv");
    pressButton(dialog, IDCANCEL);
    ASSERT_TRUE(waitClosed(dialog));
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(FileCommands, ExportsTheReportAndKeepsTheUnsavedMark) {
    const std::filesystem::path report = freshPath(L"report.csv");
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"5"));

    HWND dialog = openFromButton(program, idExport);
    ASSERT_NE(dialog, nullptr) << "Export opened no dialog";
    EXPECT_EQ(windowText(dialog), L"Экспорт в CSV");
    EXPECT_EQ(proposedName(dialog), L"stock-report.csv");
    EXPECT_EQ(fileType(dialog), L"Отчёт CSV (*.csv)");
    ASSERT_NO_FATAL_FAILURE(choosePath(dialog, report));
    settle(program.window);
    EXPECT_EQ(findOwnedWindow(program.processId, program.window), nullptr);
    EXPECT_EQ(fileBytes(report),
              "\xEF\xBB\xBF"
              "\"Товар\";\"Нужно, шт.\";\"Упаковок\";\"Заказать, шт.\";\"Сумма, ₸\"\r\n"
              "\"Бумага А4\";\"72\";\"10\";\"50\";\"120000\"\r\n"
              "\"Ручки\";\"70\";\"0\";\"0\";\"0\"\r\n"
              "\"Папки\";\"48\";\"3\";\"36\";\"12600\"\r\n"
              "\r\n"
              "\"Сумма закупки\";\"Позиций к заказу\";\"Всего единиц\"\r\n"
              "\"132600\";\"2\";\"86\"\r\n");
    expectChangedSample(program);
    EXPECT_NEAR(statusInkRight(program.window),
                expectedStatusRight(program.window, L"Файл сохранён   ·   report.csv"), 3);
    EXPECT_TRUE(statusInkHas(program.window, statusGold));
    endChanged(program);
}

TEST_F(FileCommands, ANameWithAnotherExtensionIsRefusedAndNothingIsWritten) {
    const std::filesystem::path wrong = freshPath(L"data.txt");
    const std::filesystem::path upperCase = freshPath(L"data.TSV");
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"5"));
    for (int id : {idSave, idExport}) {
        SCOPED_TRACE(id == idSave ? "Save TSV" : "Export CSV");
        HWND dialog = openFromButton(program, id);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NO_FATAL_FAILURE(choosePath(dialog, wrong));
        HWND box = waitForOwnedWindow(program.processId, program.window);
        ASSERT_NE(box, nullptr) << "no warning";
        EXPECT_EQ(windowText(box), L"Склад и закупки");
        EXPECT_EQ(answer(program, box, IDOK), writeMessage);
        EXPECT_FALSE(std::filesystem::exists(wrong));
        expectChangedSample(program);
        EXPECT_NEAR(statusInkRight(program.window),
                    expectedStatusRight(program.window, L"Есть несохранённые изменения"), 3);
    }

    // The extension is compared without regard to case.
    HWND dialog = openFromButton(program, idSave);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(choosePath(dialog, upperCase));
    settle(program.window);
    EXPECT_EQ(findOwnedWindow(program.processId, program.window), nullptr);
    EXPECT_EQ(fileBytes(upperCase), savedSample);
    EXPECT_EQ(windowText(program.window), L"Склад и закупки   ·   data.TSV   —   Орвел-1 · Python");
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(FileCommands, OpensATsvFileAndKeepsTheDocumentWhenAFileIsRefused) {
    const std::filesystem::path file = freshPath(L"opened.tsv");
    const std::filesystem::path bad = freshPath(L"bad.tsv");
    std::ofstream(bad, std::ios::binary) << "3\r\n";
    std::ofstream(file, std::ios::binary) << "2\r\n"
                                             "Бумага А4\t10\t8\t4\t5\t2400\r\n"
                                             "Скрепки\t0\t3\t2\t100\t5\r\n";
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);

    // Nothing is changed yet: no question before the dialog.
    HWND dialog = openFromButton(program, idOpen);
    ASSERT_NE(dialog, nullptr) << "Open opened nothing";
    EXPECT_EQ(windowText(dialog), L"Открыть TSV");
    EXPECT_EQ(proposedName(dialog), L"");
    EXPECT_EQ(fileType(dialog), L"Таблица TSV (*.tsv)");
    ASSERT_NO_FATAL_FAILURE(choosePath(dialog, file));
    settle(program.window);
    EXPECT_EQ(findOwnedWindow(program.processId, program.window), nullptr);
    EXPECT_EQ(windowText(program.window),
              L"Склад и закупки   ·   opened.tsv   —   Орвел-1 · Python");
    HWND input = control(program, idInputList);
    ASSERT_EQ(listItemCount(input), 2);
    EXPECT_EQ(listRow(input, 1), (Cells{L"Скрепки", L"0", L"3", L"2", L"100", L"5"}));
    EXPECT_EQ(listSelectedItem(input), 0);
    EXPECT_EQ(listRow(control(program, idReportList), 0),
              (Cells{L"Бумага А4", L"48", L"8", L"40", L"96 000"}));
    EXPECT_EQ(windowText(control(program, idSafety)), L"Резерв, дней   ·   2");
    EXPECT_NEAR(statusInkRight(program.window),
                expectedStatusRight(program.window, L"Данные загружены   ·   opened.tsv"), 3);

    // A file that cannot be loaded leaves the changed document as it was.
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"4"));
    const std::wstring changedTitle = L"* Склад и закупки   ·   opened.tsv   —   Орвел-1 · Python";
    EXPECT_EQ(windowText(program.window), changedTitle);
    HWND box = openFromButton(program, idOpen);
    ASSERT_NE(box, nullptr) << "Open asked nothing";
    EXPECT_EQ(answer(program, box, IDNO), unsavedQuestion);
    dialog = waitForOwnedWindow(program.processId, program.window);
    ASSERT_NE(dialog, nullptr) << "No opened no file dialog";
    EXPECT_EQ(windowText(dialog), L"Открыть TSV");
    ASSERT_NO_FATAL_FAILURE(choosePath(dialog, bad));
    box = waitForOwnedWindow(program.processId, program.window);
    ASSERT_NE(box, nullptr) << "no warning";
    EXPECT_EQ(windowText(box), L"Склад и закупки");
    EXPECT_EQ(answer(program, box, IDOK), L"Проверьте формат и значения в файле TSV.");
    EXPECT_EQ(windowText(program.window), changedTitle);
    EXPECT_EQ(listItemCount(input), 2);
    EXPECT_EQ(windowText(control(program, idSafety)), L"Резерв, дней   ·   4");
    EXPECT_NEAR(statusInkRight(program.window),
                expectedStatusRight(program.window, L"Есть несохранённые изменения"), 3);

    // Example asks too, and No brings the sample back.
    box = openFromButton(program, idDemo);
    ASSERT_NE(box, nullptr) << "Example asked nothing";
    EXPECT_EQ(answer(program, box, IDNO), unsavedQuestion);
    expectSample(program);
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(UnsavedChanges, NewAsksAndCancelKeepsEverything) {
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"5"));

    HWND box = openFromButton(program, idNew);
    ASSERT_NE(box, nullptr) << "New asked nothing";
    EXPECT_EQ(windowText(box), L"Склад и закупки");
    EXPECT_NE(GetDlgItem(box, IDYES), nullptr);
    EXPECT_NE(GetDlgItem(box, IDNO), nullptr);
    EXPECT_EQ(answer(program, box, IDCANCEL), unsavedQuestion);
    EXPECT_EQ(findOwnedWindow(program.processId, program.window), nullptr);
    expectChangedSample(program);

    // Yes saves first; cancelling that save dialog keeps everything too.
    box = openFromButton(program, idNew);
    EXPECT_EQ(answer(program, box, IDYES), unsavedQuestion);
    HWND dialog = waitForOwnedWindow(program.processId, program.window);
    ASSERT_NE(dialog, nullptr) << "Yes opened no save dialog";
    EXPECT_EQ(windowText(dialog), L"Сохранить TSV");
    pressButton(dialog, IDCANCEL);
    ASSERT_TRUE(waitClosed(dialog));
    settle(program.window);
    EXPECT_EQ(findOwnedWindow(program.processId, program.window), nullptr);
    expectChangedSample(program);

    box = openFromButton(program, idNew);
    EXPECT_EQ(answer(program, box, IDNO), unsavedQuestion);
    EXPECT_EQ(findOwnedWindow(program.processId, program.window), nullptr);
    EXPECT_EQ(windowText(program.window), stockNewTitle);
    EXPECT_EQ(listItemCount(control(program, idInputList)), 0);
    EXPECT_EQ(listItemCount(control(program, idReportList)), 0);
    EXPECT_EQ(windowText(control(program, idSafety)), L"Резерв, дней   ·   3");
    EXPECT_FALSE(IsWindowEnabled(control(program, idSave)));
    EXPECT_FALSE(IsWindowEnabled(control(program, idExport)));
    EXPECT_TRUE(IsWindowEnabled(control(program, idAdd)));
    // While the table is empty the footer asks for a first row and the cards show a dash.
    EXPECT_NEAR(
        statusInkRight(program.window),
        expectedStatusRight(program.window, L"Добавьте первую строку, чтобы получить расчёт."), 3);
    EXPECT_NEAR(cardInkRight(program.window, 0, 3), expectedCardRight(program.window, 0, 3, L"—"),
                3);

    // Nothing changed since: neither New nor Example asks (the clicks are handled in turn).
    ASSERT_TRUE(clickButton(control(program, idNew)));
    ASSERT_TRUE(clickButton(control(program, idDemo)));
    EXPECT_TRUE(waitUntil([&] { return windowText(program.window) == stockSampleTitle; }));
    EXPECT_EQ(findOwnedWindow(program.processId, program.window), nullptr);
    expectSample(program);
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(UnsavedChanges, AnEmptiedTableAsksToContinueWithoutSaving) {
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);
    HWND input = control(program, idInputList);
    for (int left = 3; left > 0; --left) {
        HWND box = openFromButton(program, idDelete);
        ASSERT_NE(box, nullptr) << "Delete asked nothing";
        answer(program, box, IDYES);
        ASSERT_EQ(listItemCount(input), left - 1);
    }
    EXPECT_EQ(windowText(program.window), stockChangedTitle);

    HWND box = openFromButton(program, idDemo);
    ASSERT_NE(box, nullptr) << "Example asked nothing";
    ASSERT_NE(GetDlgItem(box, IDOK), nullptr);
    EXPECT_EQ(GetDlgItem(box, IDYES), nullptr);
    // Cancel is the default answer.
    EXPECT_TRUE(GetWindowLongW(GetDlgItem(box, IDCANCEL), GWL_STYLE) & BS_DEFPUSHBUTTON);
    EXPECT_EQ(answer(program, box, IDCANCEL), L"Продолжить без сохранения пустой таблицы?");
    EXPECT_EQ(windowText(program.window), stockChangedTitle);
    EXPECT_EQ(listItemCount(input), 0);

    box = openFromButton(program, idDemo);
    EXPECT_EQ(answer(program, box, IDOK), L"Продолжить без сохранения пустой таблицы?");
    expectSample(program);
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(UnsavedChanges, ClosingAsksAndStaysOpenUnlessAllowed) {
    const std::filesystem::path wrong = freshPath(L"closing.txt");
    const std::filesystem::path saved = freshPath(L"closing.tsv");
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"5"));

    PostMessageW(program.window, WM_CLOSE, 0, 0);
    HWND box = waitForOwnedWindow(program.processId, program.window);
    ASSERT_NE(box, nullptr) << "closing asked nothing";
    EXPECT_EQ(answer(program, box, IDCANCEL), unsavedQuestion);
    EXPECT_TRUE(isRunning(program));
    EXPECT_TRUE(IsWindowVisible(program.window));
    expectChangedSample(program);

    // Yes, and the save fails: the warning, and the window stays.
    PostMessageW(program.window, WM_CLOSE, 0, 0);
    box = waitForOwnedWindow(program.processId, program.window);
    EXPECT_EQ(answer(program, box, IDYES), unsavedQuestion);
    HWND dialog = waitForOwnedWindow(program.processId, program.window);
    ASSERT_NE(dialog, nullptr) << "Yes opened no save dialog";
    ASSERT_NO_FATAL_FAILURE(choosePath(dialog, wrong));
    box = waitForOwnedWindow(program.processId, program.window);
    EXPECT_EQ(answer(program, box, IDOK), writeMessage);
    EXPECT_FALSE(std::filesystem::exists(wrong));
    EXPECT_TRUE(isRunning(program));
    expectChangedSample(program);

    // Yes, and the save succeeds: the program ends.
    PostMessageW(program.window, WM_CLOSE, 0, 0);
    box = waitForOwnedWindow(program.processId, program.window);
    EXPECT_EQ(answer(program, box, IDYES), unsavedQuestion);
    dialog = waitForOwnedWindow(program.processId, program.window);
    ASSERT_NE(dialog, nullptr) << "Yes opened no save dialog";
    ASSERT_NO_FATAL_FAILURE(choosePath(dialog, saved));
    EXPECT_EQ(waitForExit(program), 0);
    EXPECT_EQ(fileBytes(saved), savedSample);
}

class Shortcuts : public GuiTest {};

TEST_F(Shortcuts, CtrlKeysRunTheFileCommandsWhileTheirButtonsAreEnabled) {
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);
    pressCtrlKey(program.window, 'S');
    HWND dialog = waitForOwnedWindow(program.processId, program.window);
    ASSERT_NE(dialog, nullptr) << "Ctrl+S opened no dialog";
    EXPECT_EQ(windowText(dialog), L"Сохранить TSV");
    pressButton(dialog, IDCANCEL);
    ASSERT_TRUE(waitClosed(dialog));

    pressCtrlKey(program.window, 'N');
    ASSERT_TRUE(waitUntil([&] { return windowText(program.window) == stockNewTitle; }));
    // With an empty table Save and Export are disabled, and so are their keys: the first dialog
    // that appears is the one of Ctrl+O, pressed after them.
    pressCtrlKey(program.window, 'S');
    pressCtrlKey(program.window, 'E');
    pressCtrlKey(program.window, 'O');
    dialog = waitForOwnedWindow(program.processId, program.window);
    ASSERT_NE(dialog, nullptr) << "Ctrl+O opened no dialog";
    EXPECT_EQ(windowText(dialog), L"Открыть TSV");
    pressButton(dialog, IDCANCEL);
    ASSERT_TRUE(waitClosed(dialog));
    settle(program.window);
    EXPECT_EQ(findOwnedWindow(program.processId, program.window), nullptr);
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(UnsavedChanges, YesSavesFirstAndOnlyASuccessfulSaveCarriesOn) {
    const std::filesystem::path wrong = freshPath(L"before-open.txt");
    const std::filesystem::path saved = freshPath(L"before-example.tsv");
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"5"));

    // The save fails: the warning, and no open dialog after it.
    HWND box = openFromButton(program, idOpen);
    EXPECT_EQ(answer(program, box, IDYES), unsavedQuestion);
    HWND dialog = waitForOwnedWindow(program.processId, program.window);
    ASSERT_NE(dialog, nullptr) << "Yes opened no save dialog";
    EXPECT_EQ(windowText(dialog), L"Сохранить TSV");
    ASSERT_NO_FATAL_FAILURE(choosePath(dialog, wrong));
    box = waitForOwnedWindow(program.processId, program.window);
    EXPECT_EQ(answer(program, box, IDOK), writeMessage);
    EXPECT_EQ(findOwnedWindow(program.processId, program.window), nullptr);
    expectChangedSample(program);

    // The save succeeds: then the sample is loaded.
    box = openFromButton(program, idDemo);
    EXPECT_EQ(answer(program, box, IDYES), unsavedQuestion);
    dialog = waitForOwnedWindow(program.processId, program.window);
    ASSERT_NE(dialog, nullptr) << "Yes opened no save dialog";
    ASSERT_NO_FATAL_FAILURE(choosePath(dialog, saved));
    settle(program.window);
    EXPECT_EQ(fileBytes(saved), savedSample);
    EXPECT_EQ(findOwnedWindow(program.processId, program.window), nullptr);
    expectSample(program);
    EXPECT_EQ(closeProgram(program), 0);
}
