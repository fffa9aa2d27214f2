// New, Open, Save, Export and Example as a user meets them: the common file dialogs, the files
// they leave on disk, the title and status afterwards, and the question asked before unsaved
// changes are dropped, also when the window is closed.
#include <fstream>

#include "gui_test.h"

// After windows.h, which it needs.
#include <commctrl.h>

namespace {

constexpr std::uint32_t statusWhite = 0xFFFFFF;
constexpr std::uint32_t statusGold = 0xFFDA87;
const std::wstring unsavedQuestion = L"Сохранить изменения перед продолжением?";
const std::wstring emptyTableQuestion = L"Продолжить без сохранения пустой таблицы?";
const std::wstring writeMessage =
    L"Не удалось записать файл. Проверьте доступ к папке и закройте файл в других программах.";
const std::wstring unsavedStatus = L"Есть несохранённые изменения";

// The sample saved with 5 safety days, as the program writes it.
constexpr const char* savedSample =
    "5\r\n"
    "Бумага А4\t26\t8\t4\t5\t2400\r\n"
    "Ручки\t82\t7\t5\t10\t180\r\n"
    "Папки\t14\t6\t3\t12\t350\r\n";

// The saved sample with other safety days.
std::string savedSampleWith(char safetyDays) {
    std::string bytes = savedSample;
    bytes[0] = safetyDays;
    return bytes;
}

// The file dialog's chosen file type, as its "Files of type" list (cmb1) shows it.
std::wstring fileType(HWND dialog) {
    HWND types = GetDlgItem(dialog, 0x470);
    return types == nullptr ? L"(no type list)" : sentText(types);
}

// Answers the unsaved-changes question with Yes and saves to that path in the save dialog that
// follows.
void saveFirst(const Program& program, HWND question, const std::filesystem::path& path) {
    ASSERT_EQ(answer(program, question, IDYES), unsavedQuestion);
    HWND dialog = opened(program);
    ASSERT_NE(dialog, nullptr) << "Yes opened no save dialog";
    EXPECT_EQ(windowText(dialog), L"Сохранить TSV");
    ASSERT_NO_FATAL_FAILURE(choosePath(program, dialog, path));
}

// The changed sample with 5 safety days, untouched by a refused or cancelled command.
void expectChangedSample(const Program& program) {
    EXPECT_EQ(windowText(program.window), stockChangedCaption);
    EXPECT_EQ(listItemCount(control(program, idInputList)), 3);
    EXPECT_EQ(windowText(control(program, cmdSafety)), L"Резерв, дней   ·   5");
    EXPECT_EQ(listRow(control(program, idReportList), 0),
              (Cells{L"Бумага А4", L"72", L"10", L"50", L"120 000"}));
}

}  // namespace

class FileCommands : public GuiTest {};
class UnsavedChanges : public GuiTest {};
class Shortcuts : public GuiTest {};

TEST_F(FileCommands, SavesTheDocumentThroughTheSaveDialog) {
    const std::filesystem::path saved = freshPath(L"saved.tsv");
    Program& program = start(ToolKind::Stock);
    EXPECT_TRUE(statusInkHas(program.window, statusWhite));
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"5"));
    // Unsaved changes turn the status line gold.
    EXPECT_TRUE(statusInkHas(program.window, statusGold));
    EXPECT_FALSE(statusInkHas(program.window, statusWhite));

    HWND dialog = click(program, cmdSave);
    ASSERT_NE(dialog, nullptr) << "Save opened no dialog";
    EXPECT_EQ(windowText(dialog), L"Сохранить TSV");
    EXPECT_EQ(proposedName(dialog), L"stock.tsv");
    EXPECT_EQ(fileType(dialog), L"Таблица TSV (*.tsv)");
    ASSERT_NO_FATAL_FAILURE(choosePath(program, dialog, saved));
    EXPECT_EQ(showing(program), nullptr);
    EXPECT_EQ(fileBytes(saved), savedSample);
    EXPECT_EQ(windowText(program.window), caption(stockTitle, L"saved.tsv"));
    expectStatus(program, L"Файл сохранён   ·   saved.tsv");
    EXPECT_TRUE(statusInkHas(program.window, statusWhite));
    EXPECT_FALSE(statusInkHas(program.window, statusGold));

    // The next save proposes that file: the dialog opens in its folder with its name, and
    // accepting the proposal replaces it after the dialog's own question.
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"6"));
    dialog = click(program, cmdSave);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(proposedName(dialog), L"saved.tsv");
    pressButton(dialog, IDOK);
    HWND replace = waitForOwnedWindow(program.processId, dialog);
    ASSERT_NE(replace, nullptr) << "the dialog did not ask before replacing the file";
    pressButton(replace, IDYES);
    ASSERT_TRUE(closed(program, dialog));
    EXPECT_EQ(fileBytes(saved), savedSampleWith('6'));
    EXPECT_EQ(windowText(program.window), caption(stockTitle, L"saved.tsv"));

    // Cancelling the dialog changes nothing.
    dialog = click(program, cmdSave);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(cancel(program, dialog));
    EXPECT_EQ(showing(program), nullptr);
    EXPECT_EQ(windowText(program.window), caption(stockTitle, L"saved.tsv"));
    EXPECT_EQ(fileBytes(saved), savedSampleWith('6'));

    // Saved: closing asks nothing.
    EXPECT_EQ(closeProgram(program), 0);
}

// Another program (a spreadsheet, another window of the tool) saves the file after it was opened
// here: Save asks before it replaces that work. No goes back to the save dialog, Cancel saves
// nothing, Yes replaces it; a file unchanged since this program wrote it asks nothing.
TEST_F(FileCommands, SavingOverTheFileAnotherProgramChangedAsksFirst) {
    const std::wstring name = L"остатки.tsv";
    const std::filesystem::path file = testFolder() / name;
    Program& program =
        start(ToolKind::Stock, writeDataFile(name, "2\nБумага А4\t10\t8\t4\t5\t2400\n"));
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"5"));
    const std::string ours = "5\r\nБумага А4\t10\t8\t4\t5\t2400\r\n";
    const std::string theirs = "7\r\nБумага А4\t10\t8\t4\t5\t2400\r\nРучки\t1\t1\t1\t1\t1\r\n";
    const std::wstring question =
        name +
        L"\n\nДругая программа изменила этот файл после того, как он был открыт или сохранён "
        L"здесь. Если заменить его, эти изменения пропадут.\n\nЗаменить его? Если нет, "
        L"выберите другое имя.";
    // Ctrl+S, the proposed name accepted, and the dialog's own question answered Yes: what the
    // program shows next, if anything.
    const auto saveOverTheFile = [&]() -> HWND {
        pressKey(program, 'S', {VK_CONTROL});
        HWND dialog = opened(program);
        if (dialog == nullptr || proposedName(dialog) != name) return nullptr;
        pressButton(dialog, IDOK);
        HWND replace = waitForOwnedWindow(program.processId, dialog);
        if (replace == nullptr) return nullptr;
        pressButton(replace, IDYES);
        if (!closed(program, dialog)) return nullptr;
        return showing(program);
    };
    const auto expectTheirs = [&] {
        EXPECT_EQ(fileBytes(file), theirs);
        EXPECT_EQ(windowText(program.window), caption(stockTitle, name, Changes::Unsaved));
    };
    std::ofstream(file, std::ios::binary) << theirs;

    // No: the save dialog again; cancelled there, nothing is saved.
    HWND box = saveOverTheFile();
    ASSERT_NE(box, nullptr) << "no question before replacing the changed file";
    EXPECT_EQ(windowText(box), stockTitle);
    ASSERT_NO_FATAL_FAILURE(expectPostsDropped(program, box));
    EXPECT_EQ(answer(program, box, IDNO), question);
    HWND dialog = showing(program);
    ASSERT_NE(dialog, nullptr) << "No did not go back to the save dialog";
    EXPECT_EQ(windowText(dialog), L"Сохранить TSV");
    EXPECT_EQ(proposedName(dialog), name);
    ASSERT_TRUE(cancel(program, dialog));
    EXPECT_EQ(showing(program), nullptr);
    expectTheirs();

    // Cancel: nothing saved, no dialog.
    box = saveOverTheFile();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(answer(program, box, IDCANCEL), question);
    EXPECT_EQ(showing(program), nullptr);
    expectTheirs();

    // Yes replaces the file. Written here and unchanged since, it is replaced with no question.
    box = saveOverTheFile();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(answer(program, box, IDYES), question);
    EXPECT_EQ(showing(program), nullptr);
    EXPECT_EQ(fileBytes(file), ours);
    EXPECT_EQ(windowText(program.window), caption(stockTitle, name));
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"6"));
    EXPECT_EQ(saveOverTheFile(), nullptr);
    EXPECT_EQ(fileBytes(file), "6\r\nБумага А4\t10\t8\t4\t5\t2400\r\n");

    // Changed again elsewhere: No, and another name keeps both.
    std::ofstream(file, std::ios::binary) << theirs;
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"5"));
    const std::filesystem::path other = freshPath(L"остатки-2.tsv");
    box = saveOverTheFile();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(answer(program, box, IDNO), question);
    dialog = showing(program);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(choosePath(program, dialog, other));
    EXPECT_EQ(showing(program), nullptr);
    EXPECT_EQ(fileBytes(other), ours);
    EXPECT_EQ(fileBytes(file), theirs);
    EXPECT_EQ(windowText(program.window), caption(stockTitle, L"остатки-2.tsv"));
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(FileCommands, SavingTheSampleMakesItAnOrdinaryDocument) {
    const std::filesystem::path saved = freshPath(L"sample.tsv");
    Program& program = start(ToolKind::Stock);
    HWND dialog = click(program, cmdSave);
    ASSERT_NE(dialog, nullptr) << "Save opened no dialog";
    ASSERT_NO_FATAL_FAILURE(choosePath(program, dialog, saved));
    EXPECT_EQ(fileBytes(saved), savedSampleWith('3'));
    EXPECT_EQ(windowText(program.window), caption(stockTitle, L"sample.tsv"));

    // No longer the sample: another language translates the texts, not the rows.
    ASSERT_TRUE(chooseLanguage(program, Language::English));
    EXPECT_EQ(windowText(program.window), caption(L"Inventory and purchasing", L"sample.tsv"));
    EXPECT_EQ(listRow(control(program, idInputList), 0)[0], L"Бумага А4");

    // Export proposes the report's own name whatever the document's file.
    dialog = click(program, cmdExport);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(dialog), L"Export CSV");
    EXPECT_EQ(proposedName(dialog), L"stock-report.csv");
    ASSERT_TRUE(cancel(program, dialog));
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(FileCommands, ExportsTheReportAndKeepsTheUnsavedMark) {
    const std::filesystem::path report = freshPath(L"report.csv");
    Program& program = start(ToolKind::Stock);
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"5"));

    HWND dialog = click(program, cmdExport);
    ASSERT_NE(dialog, nullptr) << "Export opened no dialog";
    EXPECT_EQ(windowText(dialog), L"Экспорт в CSV");
    EXPECT_EQ(proposedName(dialog), L"stock-report.csv");
    EXPECT_EQ(fileType(dialog), L"Отчёт CSV (*.csv)");
    ASSERT_NO_FATAL_FAILURE(choosePath(program, dialog, report));
    EXPECT_EQ(showing(program), nullptr);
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
    expectStatus(program, L"Файл сохранён   ·   report.csv");
    EXPECT_TRUE(statusInkHas(program.window, statusGold));
    endChanged(program);
}

TEST_F(FileCommands, ANameWithAnotherExtensionIsRefusedAndNothingIsWritten) {
    const std::filesystem::path wrong = freshPath(L"data.txt");
    const std::filesystem::path upperCase = freshPath(L"data.TSV");
    Program& program = start(ToolKind::Stock);
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"5"));
    for (int id : {cmdSave, cmdExport}) {
        SCOPED_TRACE(id == cmdSave ? "Save TSV" : "Export CSV");
        HWND dialog = click(program, id);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NO_FATAL_FAILURE(choosePath(program, dialog, wrong));
        HWND box = opened(program);
        ASSERT_NE(box, nullptr) << "no warning";
        EXPECT_EQ(windowText(box), stockTitle);
        EXPECT_EQ(answer(program, box, IDOK), writeMessage);
        EXPECT_FALSE(std::filesystem::exists(wrong));
        expectChangedSample(program);
        expectStatus(program, unsavedStatus);
    }

    // The extension is compared without regard to case.
    HWND dialog = click(program, cmdSave);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(choosePath(program, dialog, upperCase));
    EXPECT_EQ(showing(program), nullptr);
    EXPECT_EQ(fileBytes(upperCase), savedSample);
    EXPECT_EQ(windowText(program.window), caption(stockTitle, L"data.TSV"));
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

    // Nothing is changed yet: no question before the dialog.
    HWND dialog = click(program, cmdOpen);
    ASSERT_NE(dialog, nullptr) << "Open opened nothing";
    EXPECT_EQ(windowText(dialog), L"Открыть TSV");
    EXPECT_EQ(proposedName(dialog), L"");
    EXPECT_EQ(fileType(dialog), L"Таблица TSV (*.tsv)");
    ASSERT_NO_FATAL_FAILURE(choosePath(program, dialog, file));
    EXPECT_EQ(showing(program), nullptr);
    EXPECT_EQ(windowText(program.window), caption(stockTitle, L"opened.tsv"));
    HWND input = control(program, idInputList);
    ASSERT_EQ(listItemCount(input), 2);
    EXPECT_EQ(listRow(input, 1), (Cells{L"Скрепки", L"0", L"3", L"2", L"100", L"5"}));
    EXPECT_EQ(listSelectedItem(input), 0);
    EXPECT_EQ(listRow(control(program, idReportList), 0),
              (Cells{L"Бумага А4", L"48", L"8", L"40", L"96 000"}));
    EXPECT_EQ(windowText(control(program, cmdSafety)), L"Резерв, дней   ·   2");
    expectStatus(program, L"Данные загружены   ·   opened.tsv");

    // A file that cannot be loaded leaves the changed document as it was.
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"4"));
    const std::wstring changedCaption = caption(stockTitle, L"opened.tsv", Changes::Unsaved);
    EXPECT_EQ(windowText(program.window), changedCaption);
    EXPECT_EQ(answer(program, click(program, cmdOpen), IDNO), unsavedQuestion);
    dialog = opened(program);
    ASSERT_NE(dialog, nullptr) << "No opened no file dialog";
    EXPECT_EQ(windowText(dialog), L"Открыть TSV");
    ASSERT_NO_FATAL_FAILURE(choosePath(program, dialog, bad));
    HWND box = opened(program);
    ASSERT_NE(box, nullptr) << "no warning";
    EXPECT_EQ(windowText(box), stockTitle);
    EXPECT_EQ(answer(program, box, IDOK), L"Проверьте формат и значения в файле TSV.");
    EXPECT_EQ(windowText(program.window), changedCaption);
    EXPECT_EQ(listItemCount(input), 2);
    EXPECT_EQ(windowText(control(program, cmdSafety)), L"Резерв, дней   ·   4");
    expectStatus(program, unsavedStatus);

    // A spreadsheet's code-page text is refused as not UTF-8, and the file stays as it was.
    const std::string codePage = "3\r\n\xC1\xF3\xEC\xE0\xE3\xE0\t26\t8\t4\t5\t2400\r\n";
    std::ofstream(bad, std::ios::binary) << codePage;
    EXPECT_EQ(answer(program, click(program, cmdOpen), IDNO), unsavedQuestion);
    dialog = opened(program);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(choosePath(program, dialog, bad));
    EXPECT_EQ(answer(program, opened(program), IDOK),
              L"Файл сохранён не в кодировке UTF-8. В электронной таблице сохраните его как «Текст "
              L"Юникод» или как текст UTF-8 с разделителем табуляцией и откройте этот файл.");
    EXPECT_EQ(windowText(program.window), changedCaption);
    EXPECT_EQ(windowText(control(program, cmdSafety)), L"Резерв, дней   ·   4");
    expectStatus(program, unsavedStatus);
    EXPECT_EQ(fileBytes(bad), codePage);

    // Example asks too, and No brings the sample back.
    EXPECT_EQ(answer(program, click(program, cmdDemo), IDNO), unsavedQuestion);
    expectStockSample(program);
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(UnsavedChanges, NewAsksAndCancelKeepsEverything) {
    Program& program = start(ToolKind::Stock);
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"5"));

    HWND box = click(program, cmdNew);
    ASSERT_NE(box, nullptr) << "New asked nothing";
    EXPECT_EQ(windowText(box), stockTitle);
    EXPECT_NE(GetDlgItem(box, IDYES), nullptr);
    EXPECT_NE(GetDlgItem(box, IDNO), nullptr);
    EXPECT_EQ(answer(program, box, IDCANCEL), unsavedQuestion);
    EXPECT_EQ(showing(program), nullptr);
    expectChangedSample(program);

    // Yes saves first; cancelling that save dialog keeps everything too.
    EXPECT_EQ(answer(program, click(program, cmdNew), IDYES), unsavedQuestion);
    HWND dialog = opened(program);
    ASSERT_NE(dialog, nullptr) << "Yes opened no save dialog";
    EXPECT_EQ(windowText(dialog), L"Сохранить TSV");
    ASSERT_TRUE(cancel(program, dialog));
    EXPECT_EQ(showing(program), nullptr);
    expectChangedSample(program);

    EXPECT_EQ(answer(program, click(program, cmdNew), IDNO), unsavedQuestion);
    EXPECT_EQ(showing(program), nullptr);
    EXPECT_EQ(windowText(program.window), caption(stockTitle));
    EXPECT_EQ(listItemCount(control(program, idInputList)), 0);
    EXPECT_EQ(listItemCount(control(program, idReportList)), 0);
    EXPECT_EQ(windowText(control(program, cmdSafety)), L"Резерв, дней   ·   3");
    EXPECT_FALSE(IsWindowEnabled(control(program, cmdSave)));
    EXPECT_FALSE(IsWindowEnabled(control(program, cmdExport)));
    EXPECT_TRUE(IsWindowEnabled(control(program, cmdAdd)));
    // While the table is empty the footer asks for a first row and the cards show a dash.
    expectStatus(program, L"Добавьте первую строку, чтобы получить расчёт.");
    expectCard(program, 0, 3, L"—");

    // Nothing changed since: neither New nor Example asks (the clicks are handled in turn).
    ASSERT_TRUE(clickButton(control(program, cmdNew)));
    ASSERT_TRUE(clickButton(control(program, cmdDemo)));
    EXPECT_TRUE(waitUntil([&] { return windowText(program.window) == stockSampleCaption; }));
    EXPECT_EQ(showing(program), nullptr);
    expectStockSample(program);
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(UnsavedChanges, AnEmptiedTableAsksToContinueWithoutSaving) {
    Program& program = start(ToolKind::Stock);
    HWND input = control(program, idInputList);
    // Each deletion selects the row that took the deleted one's place.
    int left = 3;
    for (const std::wstring name : {L"Бумага А4", L"Ручки", L"Папки"}) {
        EXPECT_EQ(answer(program, click(program, cmdDelete), IDYES),
                  L"Удалить выбранную строку?\n" + name);
        ASSERT_EQ(listItemCount(input), --left);
    }
    EXPECT_EQ(windowText(program.window), stockChangedCaption);

    HWND box = click(program, cmdDemo);
    ASSERT_NE(box, nullptr) << "Example asked nothing";
    EXPECT_EQ(GetDlgItem(box, IDYES), nullptr);
    // Cancel is the default answer.
    EXPECT_TRUE(GetWindowLongW(GetDlgItem(box, IDCANCEL), GWL_STYLE) & BS_DEFPUSHBUTTON);
    EXPECT_EQ(answer(program, box, IDCANCEL), emptyTableQuestion);
    EXPECT_EQ(windowText(program.window), stockChangedCaption);
    EXPECT_EQ(listItemCount(input), 0);

    EXPECT_EQ(answer(program, click(program, cmdDemo), IDOK), emptyTableQuestion);
    expectStockSample(program);
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(UnsavedChanges, ClosingAsksAndStaysOpenUnlessAllowed) {
    const std::filesystem::path wrong = freshPath(L"closing.txt");
    const std::filesystem::path saved = freshPath(L"closing.tsv");
    Program& program = start(ToolKind::Stock);
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"5"));

    EXPECT_EQ(answer(program, closeWindow(program), IDCANCEL), unsavedQuestion);
    EXPECT_TRUE(isRunning(program));
    EXPECT_TRUE(IsWindowVisible(program.window));
    expectChangedSample(program);

    // Yes, and the save fails: the warning, and the window stays.
    ASSERT_NO_FATAL_FAILURE(saveFirst(program, closeWindow(program), wrong));
    EXPECT_EQ(answer(program, opened(program), IDOK), writeMessage);
    EXPECT_FALSE(std::filesystem::exists(wrong));
    EXPECT_TRUE(isRunning(program));
    expectChangedSample(program);

    // Yes, and the save succeeds: the program ends.
    ASSERT_NO_FATAL_FAILURE(saveFirst(program, closeWindow(program), saved));
    EXPECT_EQ(waitForExit(program), 0);
    EXPECT_EQ(fileBytes(saved), savedSample);
}

TEST_F(Shortcuts, CtrlKeysRunTheFileCommandsWhileTheirButtonsAreEnabled) {
    Program& program = start(ToolKind::Stock);
    pressKey(program, 'S', {VK_CONTROL});
    HWND dialog = opened(program);
    ASSERT_NE(dialog, nullptr) << "Ctrl+S opened no dialog";
    EXPECT_EQ(windowText(dialog), L"Сохранить TSV");
    ASSERT_TRUE(cancel(program, dialog));

    pressKey(program, 'N', {VK_CONTROL});
    ASSERT_TRUE(waitUntil([&] { return windowText(program.window) == caption(stockTitle); }));
    // With an empty table Save and Export are disabled, and so are their keys: the first dialog
    // that appears is the one of Ctrl+O, pressed after them.
    pressKey(program, 'S', {VK_CONTROL});
    pressKey(program, 'E', {VK_CONTROL});
    pressKey(program, 'O', {VK_CONTROL});
    dialog = opened(program);
    ASSERT_NE(dialog, nullptr) << "Ctrl+O opened no dialog";
    EXPECT_EQ(windowText(dialog), L"Открыть TSV");
    ASSERT_TRUE(cancel(program, dialog));
    EXPECT_EQ(showing(program), nullptr);
    EXPECT_EQ(closeProgram(program), 0);
}

// Ctrl+Alt is AltGr, which types a character on many layouts (Ctrl+Alt+E is the euro sign):
// with Alt held the file keys do nothing.
TEST_F(Shortcuts, CtrlAltKeysAreNoShortcut) {
    Program& program = start(ToolKind::Stock);
    // Keys are taken in order: had any of them run its command, its dialog or its emptied
    // table would come before the dialog of Ctrl+O, pressed after them.
    for (UINT key : {'E', 'S', 'N'}) pressKey(program, key, {VK_CONTROL, VK_MENU});
    pressKey(program, 'O', {VK_CONTROL});
    HWND dialog = opened(program);
    ASSERT_NE(dialog, nullptr) << "Ctrl+O opened no dialog";
    EXPECT_EQ(windowText(dialog), L"Открыть TSV");
    ASSERT_TRUE(cancel(program, dialog));
    EXPECT_EQ(windowText(program.window), stockSampleCaption);
    pressKey(program, 'O', {VK_CONTROL, VK_MENU});
    pressKey(program, 'E', {VK_CONTROL});
    dialog = opened(program);
    ASSERT_NE(dialog, nullptr) << "Ctrl+E opened no dialog";
    EXPECT_EQ(windowText(dialog), L"Экспорт в CSV");
    ASSERT_TRUE(cancel(program, dialog));
    EXPECT_EQ(closeProgram(program), 0);
}

// The list has the keyboard focus from the start, and gets it back when the window is active
// again, so that Insert, Enter and Delete work without a click.
TEST_F(Shortcuts, ListKeysWorkFromTheStartAndAfterAnotherWindowWasInFront) {
    Program& program = start(ToolKind::Stock);
    pressKey(program, VK_INSERT);
    HWND dialog = opened(program);
    ASSERT_NE(dialog, nullptr) << "Insert opened nothing at the start";
    EXPECT_EQ(windowText(dialog), L"Добавить   ·   Товар");
    ASSERT_TRUE(cancel(program, dialog));

    HWND other = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"Another window", WS_POPUP | WS_VISIBLE,
                                 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    SetForegroundWindow(other);
    EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == other; }));
    DestroyWindow(other);
    pressKey(program, VK_INSERT);
    dialog = opened(program);
    ASSERT_NE(dialog, nullptr) << "Insert opened nothing after another window was in front";
    ASSERT_TRUE(cancel(program, dialog));
    EXPECT_EQ(closeProgram(program), 0);
}

// A modal box runs its own message loop; a command that arrives meanwhile is dropped, not run
// inside the box.
TEST_F(UnsavedChanges, ACommandArrivingWhileTheQuestionIsOpenIsDropped) {
    Program& program = start(ToolKind::Stock);
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"5"));
    HWND box = click(program, cmdNew);
    ASSERT_NE(box, nullptr) << "New asked nothing";
    // Handled by the box's loop before the answer that follows it.
    PostMessageW(program.window, WM_COMMAND, cmdDemo, 0);
    EXPECT_EQ(answer(program, box, IDCANCEL), unsavedQuestion);
    EXPECT_EQ(showing(program), nullptr) << "the posted command asked again inside the box";
    expectChangedSample(program);
    EXPECT_EQ(answer(program, click(program, cmdNew), IDNO), unsavedQuestion);
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(UnsavedChanges, YesSavesFirstAndOnlyASuccessfulSaveCarriesOn) {
    const std::filesystem::path wrong = freshPath(L"before-open.txt");
    const std::filesystem::path saved = freshPath(L"before-example.tsv");
    Program& program = start(ToolKind::Stock);
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"5"));

    // The save fails: the warning, and no open dialog after it.
    ASSERT_NO_FATAL_FAILURE(saveFirst(program, click(program, cmdOpen), wrong));
    EXPECT_EQ(answer(program, opened(program), IDOK), writeMessage);
    EXPECT_EQ(showing(program), nullptr);
    expectChangedSample(program);

    // The save succeeds: then the sample is loaded.
    ASSERT_NO_FATAL_FAILURE(saveFirst(program, click(program, cmdDemo), saved));
    EXPECT_EQ(fileBytes(saved), savedSample);
    EXPECT_EQ(showing(program), nullptr);
    expectStockSample(program);
    EXPECT_EQ(closeProgram(program), 0);
}
