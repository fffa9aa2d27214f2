// Rows added, edited and deleted as a user does it: the row dialog with its fields, defaults,
// layout and refusals, the safety days of the stock tool, the double click and the keys of the
// input list, the delete question, and the IDs that follow into linked rows.
#include "gui_test.h"

// After windows.h, which it needs.
#include <commctrl.h>

namespace {

// A changed program would ask before it closes, and that question has tests of its own.
void endChanged(Program& program) { TerminateProcess(program.process, 0); }

Cells fieldTexts(HWND dialog, int fields) {
    Cells texts;
    for (int i = 0; i < fields; ++i) texts.push_back(itemText(dialog, firstEdit + i));
    return texts;
}

void fill(HWND dialog, const Cells& values) {
    for (int i = 0; i < static_cast<int>(values.size()); ++i)
        setControlText(GetDlgItem(dialog, firstEdit + i), values[i]);
}

// Apply that the program refuses: the warning over the dialog, read and closed; the dialog
// stays open.
std::wstring refusal(const Program& program, HWND dialog) {
    if (!clickButton(GetDlgItem(dialog, IDOK))) return L"(Apply is disabled)";
    HWND box = waitForOwnedWindow(program.processId, dialog);
    if (box == nullptr) return L"(no warning over the dialog)";
    const std::wstring caption = windowText(box);
    const std::wstring message = messageBoxText(box);
    pressOk(box);
    waitClosed(box);
    settle(program.window);
    return caption + L" | " + message;
}

// Apply that the program accepts: the dialog closes and nothing else appears.
void applyAccepted(const Program& program, HWND dialog) {
    ASSERT_TRUE(clickButton(GetDlgItem(dialog, IDOK)));
    ASSERT_TRUE(waitClosed(dialog))
        << "the dialog stayed open: "
        << testing::PrintToString(messageBoxText(findOwnedWindow(program.processId, dialog)));
    settle(program.window);
    EXPECT_EQ(findOwnedWindow(program.processId, program.window), nullptr);
}

void cancel(const Program& program, HWND dialog) {
    ASSERT_TRUE(clickButton(GetDlgItem(dialog, IDCANCEL)));
    ASSERT_TRUE(waitClosed(dialog));
    settle(program.window);
}

// The sample of the stock tool, as the lists show it before any change.
void expectStockSample(const Program& program) {
    EXPECT_EQ(windowText(program.window), stockSampleTitle);
    HWND input = control(program, idInputList);
    ASSERT_EQ(listItemCount(input), 3);
    EXPECT_EQ(listRow(input, 1), (Cells{L"Ручки", L"82", L"7", L"5", L"10", L"180"}));
    HWND report = control(program, idReportList);
    ASSERT_EQ(listItemCount(report), 3);
    EXPECT_EQ(listRow(report, 0), (Cells{L"Бумага А4", L"56", L"6", L"30", L"72 000"}));
    EXPECT_EQ(windowText(control(program, idSafety)), L"Резерв, дней   ·   3");
    EXPECT_NEAR(cardInkRight(program.window, 0, 3),
                expectedCardRight(program.window, 0, 3, L"80 400 ₸"), 3);
    EXPECT_NEAR(statusInkRight(program.window),
                expectedStatusRight(program.window, L"Учебные данные"), 3);
}

// The dialog's client area, its place over the main window, and its controls in layout units
// on this screen's scale, in creation (Tab) order, with their text limits.
void expectDialogLayout(const Program& program, HWND dialog, const std::vector<int>& limits) {
    const int n = static_cast<int>(limits.size());
    const RECT client = clientRect(dialog);
    EXPECT_EQ(client.right, device(552));
    EXPECT_EQ(client.bottom, device(43 * n + 141));
    RECT owner{}, outer{};
    GetWindowRect(program.window, &owner);
    GetWindowRect(dialog, &outer);
    EXPECT_EQ(outer.left, (owner.left + owner.right - (outer.right - outer.left)) / 2);
    EXPECT_EQ(outer.top, (owner.top + owner.bottom - (outer.bottom - outer.top)) / 2);

    struct Placement {
        int id, x, y, width, height;
    };
    std::vector<Placement> expected;
    for (int i = 0; i < n; ++i) {
        expected.push_back({firstLabel + i, 18, 43 * i + 16, 201, 31});
        expected.push_back({firstEdit + i, 225, 43 * i + 16, 308, 29});
    }
    expected.push_back({idHint, 19, 43 * n + 20, 514, 54});
    expected.push_back({IDOK, 241, 43 * n + 88, 142, 35});
    expected.push_back({IDCANCEL, 392, 43 * n + 88, 141, 35});
    std::vector<int> ids;
    for (const Placement& placement : expected) ids.push_back(placement.id);
    EXPECT_EQ(childIds(dialog), ids);
    for (const Placement& placement : expected) {
        const RECT rect = childRect(dialog, GetDlgItem(dialog, placement.id));
        EXPECT_EQ(rect.left, device(placement.x)) << "control " << placement.id;
        EXPECT_EQ(rect.top, device(placement.y)) << "control " << placement.id;
        EXPECT_EQ(rect.right - rect.left, device(placement.width)) << "control " << placement.id;
        EXPECT_EQ(rect.bottom - rect.top, device(placement.height)) << "control " << placement.id;
    }
    for (int i = 0; i < n; ++i) {
        HWND edit = GetDlgItem(dialog, firstEdit + i);
        EXPECT_EQ(ask(edit, EM_GETLIMITTEXT), limits[i]) << "field " << i;
        EXPECT_EQ(ask(edit, EM_GETMARGINS), MAKELONG(device(6), device(6))) << "field " << i;
    }
    EXPECT_TRUE(GetWindowLongW(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_DEFPUSHBUTTON);
    // The typing starts in the first field.
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &thread));
    EXPECT_EQ(thread.hwndFocus, GetDlgItem(dialog, firstEdit));
}

}  // namespace

class RowDialog : public GuiTest {};
class RowDelete : public GuiTest {};
class HighDpi : public GuiTest {};

TEST_F(RowDialog, AddsAProductAndRecalculates) {
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);
    HWND dialog = openFromButton(program, idAdd);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(dialog), L"Добавить   ·   Товар");
    // Modal: the main window waits for the dialog.
    EXPECT_FALSE(IsWindowEnabled(program.window));

    const Cells headers = wideList(texts(ToolKind::Stock, Language::Russian).columns[0]);
    ASSERT_EQ(headers.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(className(GetDlgItem(dialog, firstLabel + i)), L"Static") << "label " << i;
        EXPECT_EQ(windowText(GetDlgItem(dialog, firstLabel + i)), headers[i]) << "label " << i;
        EXPECT_EQ(className(GetDlgItem(dialog, firstEdit + i)), L"Edit") << "field " << i;
    }
    EXPECT_EQ(fieldTexts(dialog, 6), (Cells{L"", L"0", L"1", L"1", L"1", L"0"}));
    EXPECT_EQ(GetDlgItem(dialog, firstEdit + 6), nullptr);
    EXPECT_EQ(windowText(GetDlgItem(dialog, idHint)),
              L"Нажмите Enter для сохранения или Esc для отмены.");
    EXPECT_EQ(windowText(GetDlgItem(dialog, IDOK)), L"Применить");
    EXPECT_EQ(windowText(GetDlgItem(dialog, IDCANCEL)), L"Отмена");

    // Spaces around the typed values are not kept.
    fill(dialog, {L"  Скрепки ", L"0", L"3", L"2", L"100", L" 5"});
    ASSERT_NO_FATAL_FAILURE(applyAccepted(program, dialog));
    EXPECT_TRUE(IsWindowEnabled(program.window));

    HWND input = control(program, idInputList);
    ASSERT_EQ(listItemCount(input), 4);
    EXPECT_EQ(listRow(input, 3), (Cells{L"Скрепки", L"0", L"3", L"2", L"100", L"5"}));
    EXPECT_EQ(listSelectedItem(input), 3);
    HWND report = control(program, idReportList);
    ASSERT_EQ(listItemCount(report), 4);
    EXPECT_EQ(listRow(report, 3), (Cells{L"Скрепки", L"15", L"1", L"100", L"500"}));
    EXPECT_EQ(listRow(report, 0), (Cells{L"Бумага А4", L"56", L"6", L"30", L"72 000"}));

    EXPECT_EQ(windowText(program.window), stockChangedTitle);
    EXPECT_TRUE(IsWindowEnabled(control(program, idSave)));
    EXPECT_TRUE(IsWindowEnabled(control(program, idExport)));
    // Purchase cost, products to order, total units.
    EXPECT_NEAR(cardInkRight(program.window, 0, 3),
                expectedCardRight(program.window, 0, 3, L"80 900 ₸"), 3);
    EXPECT_NEAR(cardInkRight(program.window, 1, 3), expectedCardRight(program.window, 1, 3, L"3"),
                3);
    EXPECT_NEAR(cardInkRight(program.window, 2, 3), expectedCardRight(program.window, 2, 3, L"154"),
                3);
    EXPECT_NEAR(statusInkRight(program.window),
                expectedStatusRight(program.window, L"Есть несохранённые изменения"), 3);
    endChanged(program);
}

TEST_F(RowDialog, RefusesBadValuesAndKeepsWhatWasTyped) {
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);
    HWND dialog = openFromButton(program, idAdd);
    ASSERT_NE(dialog, nullptr);

    fill(dialog, {L"Скрепки", L"x", L"3", L"2", L"100", L"5"});
    ASSERT_TRUE(clickButton(GetDlgItem(dialog, IDOK)));
    HWND box = waitForOwnedWindow(program.processId, dialog);
    ASSERT_NE(box, nullptr) << "no warning over the dialog";
    EXPECT_EQ(windowText(box), L"Склад и закупки");
    EXPECT_EQ(messageBoxText(box), L"Остаток, шт.\nВведите целое число в диапазоне 0–999999.");
    pressOk(box);
    ASSERT_TRUE(waitClosed(box));
    settle(program.window);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(fieldTexts(dialog, 6), (Cells{L"Скрепки", L"x", L"3", L"2", L"100", L"5"}));

    // Each refusal comes from a fresh copy of the document, whatever was refused before. A
    // name the table holds already is refused by the calculation; a tab (pasted, say) would
    // split the row in a saved file; an unpaired surrogate has no UTF-8 form.
    const struct {
        Cells values;
        const wchar_t* message;
    } cases[] = {
        {{L"Ручки", L"0", L"3", L"2", L"100", L"5"},
         L"Это название или код уже есть в таблице.\nРучки"},
        {{L"Скрепки", L"0", L"3", L"2", L"0", L"5"},
         L"В упаковке, шт.\nВведите целое число в диапазоне 1–99999."},
        {{L"Скрепки", L"0", L"3", L"366", L"1", L"5"},
         L"Поставка, дней\nВведите целое число в диапазоне 0–365."},
        {{L"Скрепки", L"0", L"3", L"2", L"1", L"1 000"},
         L"Цена за шт., ₸\nВведите целое число в диапазоне 0–9999999."},
        {{L"", L"0", L"1", L"1", L"1", L"0"}, L"Укажите название длиной до 48 символов."},
        {{std::wstring(49, L'Ж'), L"0", L"1", L"1", L"1", L"0"},
         L"Укажите название длиной до 48 символов."},
        {{L"Скреп\tки", L"0", L"1", L"1", L"1", L"0"}, L"Проверьте формат и значения в файле TSV."},
        {{L"Скреп\xD800", L"0", L"1", L"1", L"1", L"0"},
         L"Проверьте формат и значения в файле TSV."},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(testing::PrintToString(bad.values));
        fill(dialog, bad.values);
        EXPECT_EQ(refusal(program, dialog), std::wstring(L"Склад и закупки | ") + bad.message);
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_EQ(fieldTexts(dialog, 6), bad.values);
    }

    ASSERT_NO_FATAL_FAILURE(cancel(program, dialog));
    expectStockSample(program);
    EXPECT_TRUE(IsWindowEnabled(program.window));
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(RowDialog, EditsTheRowThatIsDoubleClickedOrEntered) {
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);
    HWND input = control(program, idInputList);
    HWND report = control(program, idReportList);

    // Below the rows: no row, no dialog. The key that follows is handled after the click, so
    // once the selection has moved the click has been handled too.
    ASSERT_TRUE(setListSelection(input, 0, true));
    const RECT last = listItemRect(input, 2);
    postDoubleClick(input, {last.left + 20, last.bottom + 30});
    postKey(input, VK_DOWN);
    EXPECT_TRUE(waitUntil([&] { return listSelectedItem(input) == 1; }));
    EXPECT_EQ(findOwnedWindow(program.processId, program.window), nullptr);

    const RECT row = listItemRect(input, 1);
    postDoubleClick(input, {row.left + 20, (row.top + row.bottom) / 2});
    HWND dialog = waitForOwnedWindow(program.processId, program.window);
    ASSERT_NE(dialog, nullptr) << "a double click on a row opened no dialog";
    EXPECT_EQ(windowText(dialog), L"Изменить   ·   Товар");
    EXPECT_EQ(fieldTexts(dialog, 6), (Cells{L"Ручки", L"82", L"7", L"5", L"10", L"180"}));
    setControlText(GetDlgItem(dialog, firstEdit + 1), L"0");
    ASSERT_NO_FATAL_FAILURE(applyAccepted(program, dialog));
    ASSERT_EQ(listItemCount(input), 3);
    EXPECT_EQ(listRow(input, 1), (Cells{L"Ручки", L"0", L"7", L"5", L"10", L"180"}));
    EXPECT_EQ(listSelectedItem(input), 1);
    EXPECT_EQ(listRow(report, 1), (Cells{L"Ручки", L"56", L"6", L"60", L"10 800"}));
    EXPECT_EQ(windowText(program.window), stockChangedTitle);
    EXPECT_NEAR(cardInkRight(program.window, 0, 3),
                expectedCardRight(program.window, 0, 3, L"91 200 ₸"), 3);

    // Enter in the list edits the selected row; Cancel changes nothing.
    ASSERT_TRUE(setListSelection(input, 2, true));
    postKey(input, VK_RETURN);
    dialog = waitForOwnedWindow(program.processId, program.window);
    ASSERT_NE(dialog, nullptr) << "Enter on a row opened no dialog";
    EXPECT_EQ(fieldTexts(dialog, 6), (Cells{L"Папки", L"14", L"6", L"3", L"12", L"350"}));
    setControlText(GetDlgItem(dialog, firstEdit), L"Папки синие");
    ASSERT_NO_FATAL_FAILURE(cancel(program, dialog));
    EXPECT_EQ(listRow(input, 2), (Cells{L"Папки", L"14", L"6", L"3", L"12", L"350"}));
    EXPECT_EQ(listRow(report, 1), (Cells{L"Ручки", L"56", L"6", L"60", L"10 800"}));
    endChanged(program);
}

TEST_F(RowDialog, ChangesTheSafetyDaysWithinTheirRange) {
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);
    HWND dialog = openFromButton(program, idSafety);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(dialog), L"Запас на случай задержки, дней");
    EXPECT_EQ(windowText(GetDlgItem(dialog, firstLabel)), L"Резерв, дней");
    EXPECT_EQ(fieldTexts(dialog, 1), (Cells{L"3"}));
    EXPECT_EQ(GetDlgItem(dialog, firstEdit + 1), nullptr);
    EXPECT_EQ(windowText(GetDlgItem(dialog, idHint)), L"Укажите запас от 0 до 365 дней.");

    setControlText(GetDlgItem(dialog, firstEdit), L"400");
    EXPECT_EQ(refusal(program, dialog),
              L"Склад и закупки | Резерв, дней\nВведите целое число в диапазоне 0–365.");
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(fieldTexts(dialog, 1), (Cells{L"400"}));
    EXPECT_EQ(windowText(control(program, idSafety)), L"Резерв, дней   ·   3");

    setControlText(GetDlgItem(dialog, firstEdit), L"5");
    ASSERT_NO_FATAL_FAILURE(applyAccepted(program, dialog));
    EXPECT_EQ(windowText(control(program, idSafety)), L"Резерв, дней   ·   5");
    EXPECT_EQ(windowText(program.window), stockChangedTitle);
    // Eight a day for 4 + 5 days: 72 wanted, 46 missing, 10 packs of 5.
    EXPECT_EQ(listRow(control(program, idReportList), 0),
              (Cells{L"Бумага А4", L"72", L"10", L"50", L"120 000"}));
    // The selection stays where it was.
    EXPECT_EQ(listSelectedItem(control(program, idInputList)), 0);
    endChanged(program);
}

TEST_F(RowDialog, RenamingAnInvoiceMovesItsPayments) {
    Program& program = start(ToolKind::Payments);
    ASSERT_NE(program.window, nullptr);
    HWND input = control(program, idInputList);
    ASSERT_TRUE(setListSelection(input, 1, true));
    HWND dialog = openFromButton(program, idEdit);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(dialog), L"Изменить   ·   Счёт");
    EXPECT_EQ(fieldTexts(dialog, 2), (Cells{L"102", L"48000"}));
    EXPECT_EQ(windowText(GetDlgItem(dialog, idHint)),
              L"Код счёта в связанных платежах обновится автоматически.");
    // Renaming onto another invoice would merge their payments: the calculation refuses it.
    setControlText(GetDlgItem(dialog, firstEdit), L"101");
    EXPECT_EQ(refusal(program, dialog),
              L"Сверка оплат | Это название или код уже есть в таблице.\n101");
    EXPECT_EQ(listRow(input, 1), (Cells{L"102", L"48000"}));
    EXPECT_EQ(windowText(program.window), paymentsSampleTitle);

    setControlText(GetDlgItem(dialog, firstEdit), L"112");
    ASSERT_NO_FATAL_FAILURE(applyAccepted(program, dialog));

    EXPECT_EQ(listRow(input, 1), (Cells{L"112", L"48000"}));
    EXPECT_EQ(listRow(control(program, idReportList), 1),
              (Cells{L"112", L"48 000", L"30 000", L"18 000", L"0", L"0"}));
    EXPECT_EQ(windowText(program.window), L"* Сверка оплат   —   Орвел-1 · Python");
    ASSERT_TRUE(clickButton(control(program, idTable2)));
    ASSERT_TRUE(waitUntil([&] { return listColumnCount(input) == 3; }));
    ASSERT_EQ(listItemCount(input), 6);
    EXPECT_EQ(listRow(input, 2), (Cells{L"P3", L"112", L"30000"}));
    EXPECT_EQ(listRow(input, 3), (Cells{L"P3", L"112", L"30000"}));
    EXPECT_EQ(listRow(input, 4), (Cells{L"P4", L"103", L"30000"}));

    // A new payment names the first invoice, whatever row is selected.
    ASSERT_TRUE(setListSelection(input, 4, true));
    dialog = openFromButton(program, idAdd);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(dialog), L"Добавить   ·   Платёж");
    EXPECT_EQ(fieldTexts(dialog, 3), (Cells{L"", L"101", L"1"}));
    ASSERT_NO_FATAL_FAILURE(cancel(program, dialog));
    endChanged(program);
}

TEST_F(RowDelete, RefusesAnInvoiceThatPaymentsName) {
    Program& program = start(ToolKind::Payments);
    ASSERT_NE(program.window, nullptr);
    HWND input = control(program, idInputList);
    ASSERT_EQ(listSelectedItem(input), 0);
    HWND box = openFromButton(program, idDelete);
    ASSERT_NE(box, nullptr);
    // The refusal comes at once, without the question.
    EXPECT_EQ(windowText(box), L"Сверка оплат");
    EXPECT_EQ(messageBoxText(box), L"У этого счёта есть платежи. Сначала измените или удалите их.");
    EXPECT_EQ(GetDlgItem(box, IDYES), nullptr);
    pressOk(box);
    ASSERT_TRUE(waitClosed(box));
    settle(program.window);
    EXPECT_EQ(findOwnedWindow(program.processId, program.window), nullptr);
    ASSERT_EQ(listItemCount(input), 3);
    EXPECT_EQ(listRow(input, 0), (Cells{L"101", L"85000"}));
    EXPECT_EQ(windowText(program.window), paymentsSampleTitle);
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(RowDelete, AsksFirstAndSelectsTheRowThatTookThePlace) {
    Program& program = start(ToolKind::Payments);
    ASSERT_NE(program.window, nullptr);
    HWND input = control(program, idInputList);
    HWND report = control(program, idReportList);
    ASSERT_TRUE(clickButton(control(program, idTable2)));
    ASSERT_TRUE(waitUntil([&] { return listColumnCount(input) == 3; }));
    ASSERT_EQ(listItemCount(input), 6);
    ASSERT_TRUE(setListSelection(input, 5, true));

    HWND box = openFromButton(program, idDelete);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(windowText(box), L"Сверка оплат");
    EXPECT_EQ(messageBoxText(box), L"Удалить выбранную строку?\nP5");
    ASSERT_NE(GetDlgItem(box, IDYES), nullptr);
    ASSERT_NE(GetDlgItem(box, IDNO), nullptr);
    // No is the default answer.
    EXPECT_TRUE(GetWindowLongW(GetDlgItem(box, IDNO), GWL_STYLE) & BS_DEFPUSHBUTTON);
    pressButton(box, IDNO);
    ASSERT_TRUE(waitClosed(box));
    settle(program.window);
    ASSERT_EQ(listItemCount(input), 6);
    EXPECT_EQ(listRow(input, 5), (Cells{L"P5", L"109", L"7000"}));
    EXPECT_EQ(listItemCount(report), 4);
    EXPECT_EQ(windowText(program.window), paymentsSampleTitle);

    box = openFromButton(program, idDelete);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(messageBoxText(box), L"Удалить выбранную строку?\nP5");
    pressButton(box, IDYES);
    ASSERT_TRUE(waitClosed(box));
    settle(program.window);
    ASSERT_EQ(listItemCount(input), 5);
    EXPECT_EQ(listRow(input, 4), (Cells{L"P4", L"103", L"30000"}));
    EXPECT_EQ(listSelectedItem(input), 4);
    // The payment without an invoice is gone from the report.
    ASSERT_EQ(listItemCount(report), 3);
    EXPECT_EQ(listRow(report, 2)[0], L"103");
    EXPECT_EQ(windowText(program.window), L"* Сверка оплат   —   Орвел-1 · Python");
    EXPECT_EQ(windowText(control(program, idTable2)), L"Платежи   ·   5");

    // From the middle: the next row moves up and is selected.
    ASSERT_TRUE(setListSelection(input, 1, true));
    box = openFromButton(program, idDelete);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(messageBoxText(box), L"Удалить выбранную строку?\nP2");
    pressButton(box, IDYES);
    ASSERT_TRUE(waitClosed(box));
    settle(program.window);
    ASSERT_EQ(listItemCount(input), 4);
    EXPECT_EQ(listRow(input, 1), (Cells{L"P3", L"102", L"30000"}));
    EXPECT_EQ(listSelectedItem(input), 1);
    EXPECT_EQ(listRow(report, 0), (Cells{L"101", L"85 000", L"50 000", L"35 000", L"0", L"0"}));
    endChanged(program);
}

TEST_F(RowDialog, IsLaidOutInLayoutUnitsWithItsTextLimits) {
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Plan}) {
        SCOPED_TRACE(tool == ToolKind::Stock ? "stock" : "plan");
        Program& program = start(tool);
        ASSERT_NE(program.window, nullptr);
        HWND dialog = openFromButton(program, idAdd);
        ASSERT_NE(dialog, nullptr);
        if (tool == ToolKind::Stock) {
            expectDialogLayout(program, dialog, {96, 96, 96, 96, 96, 96});
        } else {
            EXPECT_EQ(windowText(dialog), L"Добавить   ·   Задача");
            EXPECT_EQ(fieldTexts(dialog, 4), (Cells{L"", L"", L"1", L"-"}));
            // The predecessor list may name many tasks.
            expectDialogLayout(program, dialog, {96, 96, 96, 1800});
        }
        ASSERT_NO_FATAL_FAILURE(cancel(program, dialog));
        EXPECT_EQ(closeProgram(program), 0);
    }
}

TEST_F(HighDpi, ScalesTheRowDialog) {
    ASSERT_EQ(expectedUiDpi(), 144) << "run this group in a prefix set to 144 DPI";
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);
    HWND dialog = openFromButton(program, idAdd);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(clientRect(dialog).right, 828);
    EXPECT_EQ(clientRect(dialog).bottom, 599);
    expectDialogLayout(program, dialog, {96, 96, 96, 96, 96, 96});
    ASSERT_NO_FATAL_FAILURE(cancel(program, dialog));
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(RowDialog, EnterAppliesAndEscDiscards) {
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);
    HWND input = control(program, idInputList);

    // Insert in the list adds; Esc in a field closes without a change.
    postKey(input, VK_INSERT);
    HWND dialog = waitForOwnedWindow(program.processId, program.window);
    ASSERT_NE(dialog, nullptr) << "Insert opened no dialog";
    EXPECT_EQ(windowText(dialog), L"Добавить   ·   Товар");
    fill(dialog, {L"Скрепки", L"0", L"3", L"2", L"100", L"5"});
    postKey(GetDlgItem(dialog, firstEdit + 2), VK_ESCAPE);
    ASSERT_TRUE(waitClosed(dialog));
    settle(program.window);
    expectStockSample(program);

    // The close box discards too; Apply without a change still counts as a change.
    dialog = openFromButton(program, idEdit);
    ASSERT_NE(dialog, nullptr);
    setControlText(GetDlgItem(dialog, firstEdit + 1), L"99");
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitClosed(dialog));
    settle(program.window);
    expectStockSample(program);
    dialog = openFromButton(program, idEdit);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(applyAccepted(program, dialog));
    EXPECT_EQ(windowText(program.window), stockChangedTitle);
    EXPECT_EQ(listRow(input, 0), (Cells{L"Бумага А4", L"26", L"8", L"4", L"5", L"2400"}));
    EXPECT_EQ(listSelectedItem(input), 0);
    EXPECT_NEAR(statusInkRight(program.window),
                expectedStatusRight(program.window, L"Есть несохранённые изменения"), 3);

    // Enter in a field applies.
    postKey(input, VK_INSERT);
    dialog = waitForOwnedWindow(program.processId, program.window);
    ASSERT_NE(dialog, nullptr);
    fill(dialog, {L"Скрепки", L"0", L"3", L"2", L"100", L"5"});
    postKey(GetDlgItem(dialog, firstEdit + 4), VK_RETURN);
    ASSERT_TRUE(waitClosed(dialog));
    settle(program.window);
    ASSERT_EQ(listItemCount(input), 4);
    EXPECT_EQ(listRow(input, 3), (Cells{L"Скрепки", L"0", L"3", L"2", L"100", L"5"}));
    EXPECT_EQ(listSelectedItem(input), 3);

    // Delete in the list asks first.
    postKey(input, VK_DELETE);
    HWND box = waitForOwnedWindow(program.processId, program.window);
    ASSERT_NE(box, nullptr) << "Delete asked nothing";
    EXPECT_EQ(messageBoxText(box), L"Удалить выбранную строку?\nСкрепки");
    pressButton(box, IDNO);
    ASSERT_TRUE(waitClosed(box));
    settle(program.window);
    EXPECT_EQ(listItemCount(input), 4);

    // Closing now asks; No lets the program end.
    PostMessageW(program.window, WM_CLOSE, 0, 0);
    box = waitForOwnedWindow(program.processId, program.window);
    ASSERT_NE(box, nullptr) << "closing asked nothing";
    EXPECT_EQ(messageBoxText(box), L"Сохранить изменения перед продолжением?");
    pressButton(box, IDNO);
    EXPECT_EQ(waitForExit(program), 0);
}

TEST_F(RowDialog, RenamingATaskRenamesItAmongThePredecessors) {
    Program& program = start(ToolKind::Plan);
    ASSERT_NE(program.window, nullptr);
    HWND input = control(program, idInputList);
    ASSERT_EQ(listItemCount(input), 5);
    std::vector<Cells> before;
    for (int r = 0; r < 5; ++r) before.push_back(listRow(input, r));
    ASSERT_EQ(listSelectedItem(input), 0);
    HWND dialog = openFromButton(program, idEdit);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(dialog), L"Изменить   ·   Задача");
    EXPECT_EQ(fieldTexts(dialog, 4), before[0]);
    setControlText(GetDlgItem(dialog, firstEdit), L"A1");
    ASSERT_NO_FATAL_FAILURE(applyAccepted(program, dialog));

    EXPECT_EQ(listRow(input, 0)[0], L"A1");
    for (int r = 1; r < 5; ++r) {
        Cells expected = before[r];
        if (expected[3] == L"A") expected[3] = L"A1";
        EXPECT_EQ(listRow(input, r), expected) << "task " << r;
    }
    EXPECT_EQ(listRow(input, 4)[3], L"C,D");
    EXPECT_EQ(listRow(control(program, idReportList), 0)[0], L"A1");

    // A task that another waits for stays: the calculation refuses the smaller plan.
    ASSERT_TRUE(setListSelection(input, 1, true));
    HWND box = openFromButton(program, idDelete);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(messageBoxText(box), L"Удалить выбранную строку?\nB");
    pressButton(box, IDYES);
    ASSERT_TRUE(waitClosed(box));
    box = waitForOwnedWindow(program.processId, program.window);
    ASSERT_NE(box, nullptr) << "no warning";
    const std::wstring warning = messageBoxText(box);
    EXPECT_EQ(warning.rfind(L"Указан код задачи, которой нет в таблице.", 0), 0u)
        << testing::PrintToString(warning);
    pressOk(box);
    ASSERT_TRUE(waitClosed(box));
    settle(program.window);
    ASSERT_EQ(listItemCount(input), 5);
    EXPECT_EQ(listRow(input, 1), (Cells{L"B", L"Дизайн", L"4", L"A1"}));
    EXPECT_EQ(listSelectedItem(input), 1);
    endChanged(program);
}

class PaymentRows : public GuiTest {};

TEST_F(PaymentRows, AnIdenticalPaymentCountsOnceAndAConflictingOneIsRefused) {
    Program& program = start(ToolKind::Payments);
    ASSERT_NE(program.window, nullptr);
    HWND input = control(program, idInputList);
    ASSERT_TRUE(clickButton(control(program, idTable2)));
    ASSERT_TRUE(waitUntil([&] { return listColumnCount(input) == 3; }));
    // The sample holds one payment twice.
    EXPECT_NEAR(cardInkRight(program.window, 3, 4), expectedCardRight(program.window, 3, 4, L"1"),
                3);

    HWND dialog = openFromButton(program, idAdd);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(dialog), L"Добавить   ·   Платёж");
    EXPECT_EQ(windowText(GetDlgItem(dialog, firstLabel + 1)), L"№ счёта");
    EXPECT_EQ(windowText(GetDlgItem(dialog, idHint)),
              L"Повторяющиеся платежи с одинаковым кодом и суммой по одному счёту учитываются "
              L"один раз.");
    fill(dialog, {L"P1", L"101", L"40000"});
    const std::wstring conflict = refusal(program, dialog);
    EXPECT_EQ(conflict.rfind(L"Сверка оплат | Платёж с таким кодом уже есть, но сумма или номер "
                             L"счёта отличаются. Проверьте данные.",
                             0),
              0u)
        << testing::PrintToString(conflict);
    EXPECT_EQ(listItemCount(input), 6);

    fill(dialog, {L"P4", L"103", L"30000"});
    ASSERT_NO_FATAL_FAILURE(applyAccepted(program, dialog));
    ASSERT_EQ(listItemCount(input), 7);
    EXPECT_EQ(listRow(input, 6), (Cells{L"P4", L"103", L"30000"}));
    EXPECT_EQ(listSelectedItem(input), 6);
    EXPECT_EQ(windowText(control(program, idTable2)), L"Платежи   ·   7");
    EXPECT_EQ(listRow(control(program, idReportList), 2),
              (Cells{L"103", L"26 000", L"30 000", L"0", L"4 000", L"0"}));
    EXPECT_NEAR(cardInkRight(program.window, 3, 4), expectedCardRight(program.window, 3, 4, L"2"),
                3);
    endChanged(program);
}

TEST_F(PaymentRows, TheLastInvoiceStaysWhilePaymentsRemain) {
    // The payment names an invoice that does not exist, so the invoice passes the link check.
    const std::wstring file = writeDataFile(L"one-invoice.tsv", "I\t101\t100\nP\tP1\t109\t50\n");
    Program& program = start(ToolKind::Payments, file);
    ASSERT_NE(program.window, nullptr);
    HWND input = control(program, idInputList);
    ASSERT_EQ(listItemCount(input), 1);
    const std::wstring title = windowText(program.window);
    EXPECT_EQ(title, L"Сверка оплат   ·   one-invoice.tsv   —   Орвел-1 · Python");

    HWND box = openFromButton(program, idDelete);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(messageBoxText(box), L"Удалить выбранную строку?\n101");
    pressButton(box, IDYES);
    ASSERT_TRUE(waitClosed(box));
    box = waitForOwnedWindow(program.processId, program.window);
    ASSERT_NE(box, nullptr) << "no warning";
    EXPECT_EQ(messageBoxText(box), L"Сначала добавьте счёт.");
    pressOk(box);
    ASSERT_TRUE(waitClosed(box));
    settle(program.window);
    ASSERT_EQ(listItemCount(input), 1);
    EXPECT_EQ(listRow(input, 0), (Cells{L"101", L"100"}));
    EXPECT_EQ(windowText(program.window), title);

    // Without invoices, payments cannot be added.
    ASSERT_TRUE(clickButton(control(program, 101)));
    ASSERT_TRUE(waitUntil([&] { return listItemCount(input) == 0; }));
    EXPECT_EQ(findOwnedWindow(program.processId, program.window), nullptr);
    EXPECT_TRUE(IsWindowEnabled(control(program, idAdd)));
    EXPECT_FALSE(IsWindowEnabled(control(program, idSave)));
    ASSERT_TRUE(clickButton(control(program, idTable2)));
    ASSERT_TRUE(waitUntil([&] { return listColumnCount(input) == 3; }));
    EXPECT_FALSE(IsWindowEnabled(control(program, idAdd)));
    EXPECT_FALSE(IsWindowEnabled(control(program, idEdit)));
    EXPECT_FALSE(IsWindowEnabled(control(program, idDelete)));
    EXPECT_EQ(closeProgram(program), 0);
}

class Kazakh : public GuiTest {};

TEST_F(Kazakh, TheRowDialogAndItsWarningsSpeakKazakh) {
    ASSERT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_KAZAK)
        << "run this group under LANG=kk_KZ.UTF-8";
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);
    HWND dialog = openFromButton(program, idAdd);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(dialog), L"Қосу   ·   Тауар");
    const Cells headers = wideList(texts(ToolKind::Stock, Language::Kazakh).columns[0]);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(windowText(GetDlgItem(dialog, firstLabel + i)), headers[i]) << "label " << i;
    EXPECT_EQ(windowText(GetDlgItem(dialog, idHint)),
              L"Сақтау үшін Enter, бас тарту үшін Esc пернесін басыңыз.");
    EXPECT_EQ(windowText(GetDlgItem(dialog, IDOK)), L"Қолдану");
    EXPECT_EQ(windowText(GetDlgItem(dialog, IDCANCEL)), L"Бас тарту");
    fill(dialog, {L"Қыстырғыш", L"0", L"3", L"2", L"-1", L"5"});
    EXPECT_EQ(refusal(program, dialog),
              L"Қойма және сатып алу | Қаптамада, дана\nБүтін санды осы аралықта енгізіңіз "
              L"1–99999.");
    setControlText(GetDlgItem(dialog, firstEdit + 4), L"100");
    ASSERT_NO_FATAL_FAILURE(applyAccepted(program, dialog));
    EXPECT_EQ(listRow(control(program, idInputList), 3),
              (Cells{L"Қыстырғыш", L"0", L"3", L"2", L"100", L"5"}));
    EXPECT_EQ(windowText(program.window), L"* Қойма және сатып алу   —   Орвел-1 · Python");

    PostMessageW(program.window, WM_CLOSE, 0, 0);
    HWND box = waitForOwnedWindow(program.processId, program.window);
    ASSERT_NE(box, nullptr) << "closing asked nothing";
    EXPECT_EQ(messageBoxText(box), L"Жалғастырмас бұрын өзгерістерді сақтау керек пе?");
    pressButton(box, IDNO);
    EXPECT_EQ(waitForExit(program), 0);
}

TEST_F(RowDialog, AFullTableTakesNoNewRow) {
    std::string tasks;
    for (int i = 1; i <= 100; ++i) {
        tasks += 'T';
        tasks += std::to_string(i);
        tasks += "\tЭтап\t1\t-\n";
    }
    const std::wstring file = writeDataFile(L"full-plan.tsv", tasks);
    Program& program = start(ToolKind::Plan, file);
    ASSERT_NE(program.window, nullptr);
    HWND input = control(program, idInputList);
    ASSERT_EQ(listItemCount(input), 100);
    EXPECT_FALSE(IsWindowEnabled(control(program, idAdd)));
    EXPECT_EQ(openFromButton(program, idAdd), nullptr);

    ASSERT_TRUE(setListSelection(input, 99, true));
    HWND box = openFromButton(program, idDelete);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(messageBoxText(box), L"Удалить выбранную строку?\nT100");
    pressButton(box, IDYES);
    ASSERT_TRUE(waitClosed(box));
    settle(program.window);
    ASSERT_EQ(listItemCount(input), 99);
    EXPECT_EQ(listSelectedItem(input), 98);
    EXPECT_TRUE(IsWindowEnabled(control(program, idAdd)));
    endChanged(program);
}
