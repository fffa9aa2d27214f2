// Rows added, edited and deleted as a user does it: the row dialog with its fields, defaults,
// layout and refusals, the safety days of the stock tool, the double click and the keys of the
// input list, the delete question, and the IDs that follow into linked rows.
#include "gui_test.h"

// After windows.h, which it needs.
#include <commctrl.h>

namespace {

// Ends in a line break because each test appends the first cell of the row to be deleted, such as
// "P5" or "T100". The comparison then covers the whole text of the question, so it also proves
// which row the program is about to delete.
const std::wstring deleteQuestion = L"Удалить выбранную строку?\n";

// The dialog's client area, its place over the main window, and its controls where the row
// dialog's layout puts them on this screen's scale, in creation (Tab) order, with their text
// limits.
void expectDialogLayout(const Program& program, HWND dialog, const std::vector<int>& limits) {
    // The number of limits doubles as the number of fields, so one argument sets both the expected
    // height and the expected controls. The stock tool passes six limits, the plan tool four.
    const std::size_t n = limits.size();
    const RECT client = clientRect(dialog);
    EXPECT_EQ(client.right, device(rowDialogClientWidth));
    EXPECT_EQ(client.bottom, device(rowDialogClientHeight(n)));
    RECT owner{}, outer{};
    GetWindowRect(program.window, &owner);
    GetWindowRect(dialog, &outer);
    // Centring is checked in whole pixels, with the halving done last. For an owner from 100 to
    // 1100 and a dialog 600 wide this gives (1200 - 600) / 2 = 300, so the dialog spans 300 to 900
    // around the same middle, 600.
    EXPECT_EQ(outer.left, (owner.left + owner.right - (outer.right - outer.left)) / 2);
    EXPECT_EQ(outer.top, (owner.top + owner.bottom - (outer.bottom - outer.top)) / 2);

    const std::vector<DialogControl> layout = rowDialogLayout(n);
    std::vector<int> ids;
    for (const DialogControl& placed : layout) ids.push_back(placed.id);
    // The sequence is compared as a whole, so a missing, extra or reordered control fails here.
    // Moving a control in the creation order also changes where Tab goes next.
    EXPECT_EQ(childIds(dialog), ids);
    for (const DialogControl& placed : layout) {
        const RECT rect = childRect(dialog, GetDlgItem(dialog, placed.id));
        EXPECT_EQ(rect.left, device(placed.rect.x)) << "control " << placed.id;
        EXPECT_EQ(rect.top, device(placed.rect.y)) << "control " << placed.id;
        // Width and height are scaled by themselves rather than taken from a scaled right or
        // bottom edge, since rounding an edge could land one pixel away from the rounded position
        // plus the rounded size.
        EXPECT_EQ(rect.right - rect.left, device(placed.rect.width)) << "control " << placed.id;
        EXPECT_EQ(rect.bottom - rect.top, device(placed.rect.height)) << "control " << placed.id;
    }
    for (int i = 0; i < static_cast<int>(n); ++i) {
        EXPECT_EQ(ask(field(dialog, i), EM_GETLIMITTEXT), limits[i]) << "field " << i;
        // EM_GETMARGINS answers with the left margin in the low word and the right margin in the
        // high word, so one comparison covers both.
        EXPECT_EQ(ask(field(dialog, i), EM_GETMARGINS), MAKELONG(device(6), device(6)))
            << "field " << i;
    }
    // The default push button is the one that Enter presses while the typing is in an edit field;
    // EnterAppliesAndEscDiscards relies on that.
    EXPECT_TRUE(GetWindowLongW(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_DEFPUSHBUTTON);
    // The typing starts in the first field.
    GUITHREADINFO thread{};
    // GetGUIThreadInfo fails unless the structure's size is filled in first.
    thread.cbSize = sizeof thread;
    // The focus is asked of the thread that owns the dialog, because GetFocus only knows about the
    // calling thread's own windows.
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &thread));
    EXPECT_EQ(thread.hwndFocus, field(dialog, 0));
}

// The labels of the dialog's fields, first to last.
Cells labels(HWND dialog, int count) {
    // Inside this function the local name hides the texts() function that the tests call for the
    // column headings.
    Cells texts;
    for (int i = 0; i < count; ++i) texts.push_back(windowText(label(dialog, i)));
    return texts;
}

}  // namespace

// The empty classes only give the tests their own suite names, so that a group can be run by
// filter; the setup and helpers all come from GuiTest.
class RowDialog : public GuiTest {};
class RowDelete : public GuiTest {};
class PaymentRows : public GuiTest {};

TEST_F(RowDialog, AddsAProductAndRecalculates) {
    Program& program = start(ToolKind::Stock);
    HWND dialog = click(program, cmdAdd);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(dialog), L"Добавить   ·   Товар");
    // Modal: the main window waits for the dialog.
    EXPECT_FALSE(IsWindowEnabled(program.window));

    // The labels must be the headings of the input table in the same order, which is what lets the
    // tests compare fields and list rows cell by cell.
    EXPECT_EQ(labels(dialog, 6), wideList(texts(ToolKind::Stock, Language::Russian).columns[0]));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(className(label(dialog, i)), L"Static") << "label " << i;
        EXPECT_EQ(className(field(dialog, i)), L"Edit") << "field " << i;
    }
    // The numbers start with values the tool accepts, but the name starts empty. Applying these
    // defaults untouched is refused, as a case in the next test shows.
    EXPECT_EQ(fields(dialog), (Cells{L"", L"0", L"1", L"1", L"1", L"0"}));
    EXPECT_EQ(windowText(hint(dialog)), L"Нажмите Enter для сохранения или Esc для отмены.");
    EXPECT_EQ(windowText(GetDlgItem(dialog, IDOK)), L"Применить");
    EXPECT_EQ(windowText(GetDlgItem(dialog, IDCANCEL)), L"Отмена");

    // Spaces around the typed values are not kept.
    type(dialog, {L"  Скрепки ", L"0", L"3", L"2", L"100", L" 5"});
    // An empty result means the dialog closed without a warning; a refusal comes back as title, "
    // | " and message. ASSERT stops the test here, since the checks below need the new row.
    ASSERT_EQ(apply(program, dialog), L"");
    EXPECT_TRUE(IsWindowEnabled(program.window));

    HWND input = control(program, idInputList);
    ASSERT_EQ(listItemCount(input), 4);
    EXPECT_EQ(listRow(input, 3), (Cells{L"Скрепки", L"0", L"3", L"2", L"100", L"5"}));
    EXPECT_EQ(listSelectedItem(input), 3);
    HWND report = control(program, idReportList);
    ASSERT_EQ(listItemCount(report), 4);
    // Three a day for 2 days of delivery plus 3 safety days makes 15 wanted. With none in stock,
    // one pack of 100 covers it, and 100 units at 5 cost 500.
    EXPECT_EQ(listRow(report, 3), (Cells{L"Скрепки", L"15", L"1", L"100", L"500"}));
    // The older rows must come out as before: 8 × (4 + 3) = 56 wanted, 26 in stock, 30 missing, so
    // 6 packs of 5 and 30 × 2400 = 72 000.
    EXPECT_EQ(listRow(report, 0), (Cells{L"Бумага А4", L"56", L"6", L"30", L"72 000"}));

    EXPECT_EQ(windowText(program.window), stockChangedCaption);
    EXPECT_TRUE(IsWindowEnabled(control(program, cmdSave)));
    EXPECT_TRUE(IsWindowEnabled(control(program, cmdExport)));
    // Purchase cost, products to order, total units.
    expectCard(program, 0, 3, L"80 900 ₸");
    expectCard(program, 1, 3, L"3");
    // 30 + 24 + 100 units. Whole packs are counted, not the 15 clips that are really needed.
    expectCard(program, 2, 3, L"154");
    expectStatus(program, L"Есть несохранённые изменения");
    // Tests that leave unsaved changes end this way; those that leave none use closeProgram and
    // expect exit code 0.
    endChanged(program);
}

TEST_F(RowDialog, RefusesBadValuesAndKeepsWhatWasTyped) {
    Program& program = start(ToolKind::Stock);
    HWND dialog = click(program, cmdAdd);
    ASSERT_NE(dialog, nullptr);

    // Each refusal comes from a fresh copy of the document, whatever was refused before. A
    // name the table holds already is refused by the calculation; a tab (pasted, say) would
    // split the row in a saved file; an unpaired surrogate has no UTF-8 form.
    const struct {
        // The same cells are typed and later read back, so they must fit the fields' limit of 96
        // characters. The name of 49 letters does fit, which leaves its refusal to Apply and not
        // to the edit control.
        Cells typed;
        const wchar_t* warning;
    } cases[] = {
        // clang-format off
        {.typed = {L"Скрепки", L"x", L"3", L"2", L"100", L"5"}, .warning = L"Остаток, шт.\nВведите целое число в диапазоне 0–999999."},
        {.typed = {L"Ручки", L"0", L"3", L"2", L"100", L"5"}, .warning = L"Это название или код уже есть в таблице.\nРучки"},
        {.typed = {L"Скрепки", L"0", L"3", L"2", L"0", L"5"}, .warning = L"В упаковке, шт.\nВведите целое число в диапазоне 1–99999."},
        {.typed = {L"Скрепки", L"0", L"3", L"366", L"1", L"5"}, .warning = L"Поставка, дней\nВведите целое число в диапазоне 0–365."},
        {.typed = {L"Скрепки", L"0", L"3", L"2", L"1", L"1 000"}, .warning = L"Цена за шт., ₸\nВведите целое число в диапазоне 0–9999999."},
        {.typed = {L"", L"0", L"1", L"1", L"1", L"0"}, .warning = L"Укажите название длиной до 48 символов."},
        {.typed = {std::wstring(49, L'Ж'), L"0", L"1", L"1", L"1", L"0"}, .warning = L"Укажите название длиной до 48 символов."},
        {.typed = {L"Скреп\tки", L"0", L"1", L"1", L"1", L"0"}, .warning = L"Проверьте формат и значения в файле TSV."},
        {.typed = {L"Скреп\xD800", L"0", L"1", L"1", L"1", L"0"}, .warning = L"Проверьте формат и значения в файле TSV."},
        // clang-format on
    };
    // All cases go through one open dialog, so every refusal must also leave it ready for the next
    // attempt.
    for (const auto& bad : cases) {
        // The cases share the same source lines, so without the trace a failure would not tell
        // which values caused it.
        SCOPED_TRACE(testing::PrintToString(bad.typed));
        type(dialog, bad.typed);
        EXPECT_EQ(apply(program, dialog), stockTitle + L" | " + bad.warning);
        EXPECT_TRUE(IsWindowVisible(dialog));
        // The raw text must survive, bad value included, so that the user can correct one field
        // without typing the row again.
        EXPECT_EQ(fields(dialog), bad.typed);
    }

    ASSERT_TRUE(cancel(program, dialog));
    // After nine refusals and a cancel the document must equal the sample, which shows that no
    // rejected copy replaced it.
    expectStockSample(program);
    EXPECT_TRUE(IsWindowEnabled(program.window));
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(RowDialog, EditsTheRowThatIsDoubleClickedOrEntered) {
    Program& program = start(ToolKind::Stock);
    HWND input = control(program, idInputList);
    HWND report = control(program, idReportList);

    // Below the rows: no row, no dialog. The key that follows is handled after the click, so
    // once the selection has moved the click has been handled too.
    ASSERT_TRUE(setListSelection(input, 0, true));
    const RECT last = listItemRect(input, 2);
    postDoubleClick(input, {last.left + 20, last.bottom + 30});
    // Down moves from row 0, selected above, to row 1. Posted messages are handled in order, so
    // the check for no dialog below cannot run too early.
    postKey(input, VK_DOWN);
    EXPECT_TRUE(waitUntil([&] { return listSelectedItem(input) == 1; }));
    EXPECT_EQ(showing(program), nullptr);

    const RECT row = listItemRect(input, 1);
    postDoubleClick(input, {row.left + 20, (row.top + row.bottom) / 2});
    HWND dialog = opened(program);
    ASSERT_NE(dialog, nullptr) << "a double click on a row opened no dialog";
    EXPECT_EQ(windowText(dialog), L"Изменить   ·   Товар");
    EXPECT_EQ(fields(dialog), (Cells{L"Ручки", L"82", L"7", L"5", L"10", L"180"}));
    // Only the stock field is overwritten; the other five keep what the dialog loaded from the
    // row, and Apply sends them back.
    type(dialog, 1, L"0");
    ASSERT_EQ(apply(program, dialog), L"");
    ASSERT_EQ(listItemCount(input), 3);
    EXPECT_EQ(listRow(input, 1), (Cells{L"Ручки", L"0", L"7", L"5", L"10", L"180"}));
    EXPECT_EQ(listSelectedItem(input), 1);
    // With the stock at 0 the pens need all of 7 × (5 + 3) = 56, which takes 6 packs of 10, and 60
    // × 180 = 10 800.
    EXPECT_EQ(listRow(report, 1), (Cells{L"Ручки", L"56", L"6", L"60", L"10 800"}));
    EXPECT_EQ(windowText(program.window), stockChangedCaption);
    // The sample's 80 400 plus 10 800 for the pens, which were not on order before.
    expectCard(program, 0, 3, L"91 200 ₸");

    // Enter in the list edits the selected row; Cancel changes nothing.
    ASSERT_TRUE(setListSelection(input, 2, true));
    postKey(input, VK_RETURN);
    dialog = opened(program);
    ASSERT_NE(dialog, nullptr) << "Enter on a row opened no dialog";
    EXPECT_EQ(fields(dialog), (Cells{L"Папки", L"14", L"6", L"3", L"12", L"350"}));
    type(dialog, 0, L"Папки синие");
    ASSERT_TRUE(cancel(program, dialog));
    EXPECT_EQ(listRow(input, 2), (Cells{L"Папки", L"14", L"6", L"3", L"12", L"350"}));
    // Cancel drops only what was typed in this dialog. The edit applied earlier stays, both in the
    // report and as an unsaved change.
    EXPECT_EQ(listRow(report, 1), (Cells{L"Ручки", L"56", L"6", L"60", L"10 800"}));
    endChanged(program);
}

TEST_F(RowDialog, ChangesTheSafetyDaysWithinTheirRange) {
    Program& program = start(ToolKind::Stock);
    HWND dialog = click(program, cmdSafety);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(dialog), L"Запас на случай задержки, дней");
    EXPECT_EQ(labels(dialog, 1), (Cells{L"Резерв, дней"}));
    EXPECT_EQ(fields(dialog), (Cells{L"3"}));
    EXPECT_EQ(windowText(hint(dialog)), L"Укажите запас от 0 до 365 дней.");

    type(dialog, {L"400"});
    EXPECT_EQ(apply(program, dialog),
              stockTitle + L" | Резерв, дней\nВведите целое число в диапазоне 0–365.");
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(fields(dialog), (Cells{L"400"}));
    // The button shows the value in use, so it must still read 3 while the refused 400 stands in
    // the field.
    EXPECT_EQ(windowText(control(program, cmdSafety)), L"Резерв, дней   ·   3");

    type(dialog, {L"5"});
    ASSERT_EQ(apply(program, dialog), L"");
    EXPECT_EQ(windowText(control(program, cmdSafety)), L"Резерв, дней   ·   5");
    EXPECT_EQ(windowText(program.window), stockChangedCaption);
    // Eight a day for 4 + 5 days: 72 wanted, 46 missing, 10 packs of 5.
    EXPECT_EQ(listRow(control(program, idReportList), 0),
              (Cells{L"Бумага А4", L"72", L"10", L"50", L"120 000"}));
    // The selection stays where it was.
    EXPECT_EQ(listSelectedItem(control(program, idInputList)), 0);
    endChanged(program);
}

TEST_F(RowDialog, RenamingAnInvoiceMovesItsPayments) {
    Program& program = start(ToolKind::Payments);
    HWND input = control(program, idInputList);
    ASSERT_TRUE(setListSelection(input, 1, true));
    HWND dialog = click(program, cmdEdit);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(dialog), L"Изменить   ·   Счёт");
    EXPECT_EQ(fields(dialog), (Cells{L"102", L"48000"}));
    EXPECT_EQ(windowText(hint(dialog)), L"Код счёта в связанных платежах обновится автоматически.");
    // Renaming onto another invoice would merge their payments: the calculation refuses it.
    type(dialog, 0, L"101");
    EXPECT_EQ(apply(program, dialog),
              paymentsTitle + L" | Это название или код уже есть в таблице.\n101");
    EXPECT_EQ(listRow(input, 1), (Cells{L"102", L"48000"}));
    EXPECT_EQ(windowText(program.window), paymentsSampleCaption);

    type(dialog, 0, L"112");
    ASSERT_EQ(apply(program, dialog), L"");
    EXPECT_EQ(listRow(input, 1), (Cells{L"112", L"48000"}));
    // The sample lists payment P3 twice, but it counts once: 48 000 - 30 000 leaves 18 000.
    // Counted twice it would come to 60 000, more than the invoice.
    EXPECT_EQ(listRow(control(program, idReportList), 1),
              (Cells{L"112", L"48 000", L"30 000", L"18 000", L"0", L"0"}));
    EXPECT_EQ(windowText(program.window), caption(paymentsTitle, L"", Changes::Unsaved));
    // Both tables share one list control. Switching the table refills it, so the handle stays good
    // while row numbers now mean payments.
    ASSERT_TRUE(showTable(program, 1));
    ASSERT_EQ(listItemCount(input), 6);
    // Both copies of P3 must follow the new number. If one stayed at 102, the two would share an
    // ID but name different invoices, which counts as a conflict.
    EXPECT_EQ(listRow(input, 2), (Cells{L"P3", L"112", L"30000"}));
    EXPECT_EQ(listRow(input, 3), (Cells{L"P3", L"112", L"30000"}));
    // A payment of another invoice keeps its number.
    EXPECT_EQ(listRow(input, 4), (Cells{L"P4", L"103", L"30000"}));

    // A new payment names the first invoice, whatever row is selected.
    ASSERT_TRUE(setListSelection(input, 4, true));
    dialog = click(program, cmdAdd);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(dialog), L"Добавить   ·   Платёж");
    // Row 4 belongs to invoice 103, so a default taken from the selection would show here as 103
    // instead of 101.
    EXPECT_EQ(fields(dialog), (Cells{L"", L"101", L"1"}));
    ASSERT_TRUE(cancel(program, dialog));
    endChanged(program);
}

TEST_F(RowDelete, RefusesAnInvoiceThatPaymentsName) {
    Program& program = start(ToolKind::Payments);
    HWND input = control(program, idInputList);
    // Delete acts on the selected row, so the test first makes sure that this is invoice 101, one
    // that has payments.
    ASSERT_EQ(listSelectedItem(input), 0);
    HWND box = click(program, cmdDelete);
    ASSERT_NE(box, nullptr);
    // The refusal comes at once, without the question.
    EXPECT_EQ(windowText(box), paymentsTitle);
    // A box without a Yes button cannot be the delete question.
    EXPECT_EQ(GetDlgItem(box, IDYES), nullptr);
    EXPECT_EQ(answer(program, box, IDOK),
              L"У этого счёта есть платежи. Сначала измените или удалите их.");
    // Nothing may follow the refusal; in particular the question must not come up after it.
    EXPECT_EQ(showing(program), nullptr);
    ASSERT_EQ(listItemCount(input), 3);
    EXPECT_EQ(listRow(input, 0), (Cells{L"101", L"85000"}));
    EXPECT_EQ(windowText(program.window), paymentsSampleCaption);
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(RowDelete, AsksFirstAndSelectsTheRowThatTookThePlace) {
    Program& program = start(ToolKind::Payments);
    HWND input = control(program, idInputList);
    HWND report = control(program, idReportList);
    ASSERT_TRUE(showTable(program, 1));
    ASSERT_EQ(listItemCount(input), 6);
    ASSERT_TRUE(setListSelection(input, 5, true));

    HWND box = click(program, cmdDelete);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(windowText(box), paymentsTitle);
    ASSERT_NE(GetDlgItem(box, IDYES), nullptr);
    // No is the default answer.
    EXPECT_TRUE(GetWindowLongW(GetDlgItem(box, IDNO), GWL_STYLE) & BS_DEFPUSHBUTTON);
    // The helper returns the text of the box it answers, so the wording and the row's ID are
    // checked along with the effect of No.
    EXPECT_EQ(answer(program, box, IDNO), deleteQuestion + L"P5");
    ASSERT_EQ(listItemCount(input), 6);
    EXPECT_EQ(listRow(input, 5), (Cells{L"P5", L"109", L"7000"}));
    // Three invoices and one more row for 109, the number that P5 names although no invoice has
    // it.
    EXPECT_EQ(listItemCount(report), 4);
    EXPECT_EQ(windowText(program.window), paymentsSampleCaption);

    EXPECT_EQ(answer(program, click(program, cmdDelete), IDYES), deleteQuestion + L"P5");
    ASSERT_EQ(listItemCount(input), 5);
    EXPECT_EQ(listRow(input, 4), (Cells{L"P4", L"103", L"30000"}));
    // The last row has no successor to move up, so the selection falls back to the new last row,
    // from 5 to 4.
    EXPECT_EQ(listSelectedItem(input), 4);
    // The payment without an invoice is gone from the report.
    ASSERT_EQ(listItemCount(report), 3);
    EXPECT_EQ(listRow(report, 2)[0], L"103");
    EXPECT_EQ(windowText(program.window), caption(paymentsTitle, L"", Changes::Unsaved));
    EXPECT_EQ(windowText(control(program, cmdTable2)), L"Платежи   ·   5");

    // From the middle: the next row moves up and is selected.
    ASSERT_TRUE(setListSelection(input, 1, true));
    EXPECT_EQ(answer(program, click(program, cmdDelete), IDYES), deleteQuestion + L"P2");
    ASSERT_EQ(listItemCount(input), 4);
    // This row was at index 2 before P2 went. Keeping the selected index therefore selects the row
    // that followed.
    EXPECT_EQ(listRow(input, 1), (Cells{L"P3", L"102", L"30000"}));
    EXPECT_EQ(listSelectedItem(input), 1);
    // With P2 gone only the payment of 50 000 is left for this invoice, and 85 000 - 50 000 = 35
    // 000 is still due.
    EXPECT_EQ(listRow(report, 0), (Cells{L"101", L"85 000", L"50 000", L"35 000", L"0", L"0"}));
    endChanged(program);
}

TEST_F(RowDialog, IsLaidOutInLayoutUnitsWithItsTextLimits) {
    // clang-format off
    const struct {
        ToolKind tool;
        const wchar_t* caption;
        Cells defaults;
        std::vector<int> limits;  // the predecessor list may name many tasks
    } cases[] = {
        {.tool = ToolKind::Stock, .caption = L"Добавить   ·   Товар", .defaults = {L"", L"0", L"1", L"1", L"1", L"0"}, .limits = {96, 96, 96, 96, 96, 96}},
        {.tool = ToolKind::Plan, .caption = L"Добавить   ·   Задача", .defaults = {L"", L"", L"1", L"-"}, .limits = {96, 96, 96, 1800}},
    };
    // clang-format on
    for (const auto& tool : cases) {
        SCOPED_TRACE(toolKey(tool.tool));
        // Each pass runs its own program and closes it before the next one starts.
        Program& program = start(tool.tool);
        HWND dialog = click(program, cmdAdd);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(windowText(dialog), tool.caption);
        EXPECT_EQ(fields(dialog), tool.defaults);
        expectDialogLayout(program, dialog, tool.limits);
        ASSERT_TRUE(cancel(program, dialog));
        EXPECT_EQ(closeProgram(program), 0);
    }
}

TEST_F(HighDpi, ScalesTheRowDialog) {
    Program& program = start(ToolKind::Stock);
    HWND dialog = click(program, cmdAdd);
    ASSERT_NE(dialog, nullptr);
    // The size is written in plain pixels here. The layout check below scales its expectations
    // through device(), so an error in that scale could cancel out there but not against fixed
    // numbers.
    EXPECT_EQ(clientRect(dialog).right, 828);
    EXPECT_EQ(clientRect(dialog).bottom, 599);
    expectDialogLayout(program, dialog, {96, 96, 96, 96, 96, 96});
    ASSERT_TRUE(cancel(program, dialog));
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(RowDialog, EnterAppliesAndEscDiscards) {
    Program& program = start(ToolKind::Stock);
    HWND input = control(program, idInputList);

    // Insert in the list adds; Esc in a field closes without a change.
    postKey(input, VK_INSERT);
    HWND dialog = opened(program);
    ASSERT_NE(dialog, nullptr) << "Insert opened no dialog";
    EXPECT_EQ(windowText(dialog), L"Добавить   ·   Товар");
    type(dialog, {L"Скрепки", L"0", L"3", L"2", L"100", L"5"});
    // The key goes to a field in the middle, not to the dialog, because that is where it arrives
    // while the user types.
    postKey(field(dialog, 2), VK_ESCAPE);
    ASSERT_TRUE(closed(program, dialog));
    expectStockSample(program);

    // The close box discards too; Apply without a change still counts as a change.
    dialog = click(program, cmdEdit);
    ASSERT_NE(dialog, nullptr);
    type(dialog, 1, L"99");
    // The close box of a window ends in this same message, so posting it stands for the click.
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    ASSERT_TRUE(closed(program, dialog));
    expectStockSample(program);
    dialog = click(program, cmdEdit);
    ASSERT_NE(dialog, nullptr);
    // Nothing is typed before Apply, so the row keeps its values while the caption and the status
    // still turn to unsaved.
    ASSERT_EQ(apply(program, dialog), L"");
    EXPECT_EQ(windowText(program.window), stockChangedCaption);
    EXPECT_EQ(listRow(input, 0), (Cells{L"Бумага А4", L"26", L"8", L"4", L"5", L"2400"}));
    EXPECT_EQ(listSelectedItem(input), 0);
    expectStatus(program, L"Есть несохранённые изменения");

    // Enter in a field applies.
    postKey(input, VK_INSERT);
    dialog = opened(program);
    ASSERT_NE(dialog, nullptr);
    type(dialog, {L"Скрепки", L"0", L"3", L"2", L"100", L"5"});
    // Enter is sent to a field that is neither the first nor the last: it must apply the whole row
    // and not just move on.
    postKey(field(dialog, 4), VK_RETURN);
    ASSERT_TRUE(closed(program, dialog));
    ASSERT_EQ(listItemCount(input), 4);
    EXPECT_EQ(listRow(input, 3), (Cells{L"Скрепки", L"0", L"3", L"2", L"100", L"5"}));
    EXPECT_EQ(listSelectedItem(input), 3);

    // Delete in the list asks first.
    postKey(input, VK_DELETE);
    // No leaves the row in place; the count of 4 below confirms it.
    EXPECT_EQ(answer(program, opened(program), IDNO), deleteQuestion + L"Скрепки");
    EXPECT_EQ(listItemCount(input), 4);

    // Closing now asks; No lets the program end.
    EXPECT_EQ(answer(program, closeWindow(program), IDNO),
              L"Сохранить изменения перед продолжением?");
    EXPECT_EQ(waitForExit(program), 0);
}

TEST_F(RowDialog, RenamingATaskRenamesItAmongThePredecessors) {
    Program& program = start(ToolKind::Plan);
    HWND input = control(program, idInputList);
    ASSERT_EQ(listItemCount(input), 5);
    std::vector<Cells> before;
    // The rows are read from the running program, so the expectations below follow the sample
    // instead of repeating it.
    for (int r = 0; r < 5; ++r) before.push_back(listRow(input, r));
    ASSERT_EQ(listSelectedItem(input), 0);
    HWND dialog = click(program, cmdEdit);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(dialog), L"Изменить   ·   Задача");
    EXPECT_EQ(fields(dialog), before[0]);
    type(dialog, 0, L"A1");
    ASSERT_EQ(apply(program, dialog), L"");

    EXPECT_EQ(listRow(input, 0)[0], L"A1");
    for (int r = 1; r < 5; ++r) {
        Cells expected = before[r];
        // Cell 3 holds the predecessors. Comparing the whole cell is enough for this sample, where
        // the one list of several codes is "C,D" and does not contain A.
        if (expected[3] == L"A") expected[3] = L"A1";
        EXPECT_EQ(listRow(input, r), expected) << "task " << r;
    }
    EXPECT_EQ(listRow(input, 4)[3], L"C,D");
    EXPECT_EQ(listRow(control(program, idReportList), 0)[0], L"A1");

    // A task that another waits for stays: the calculation refuses the smaller plan.
    ASSERT_TRUE(setListSelection(input, 1, true));
    // Unlike an invoice with payments, a task is refused only after the question is answered with
    // Yes, so two boxes follow each other.
    EXPECT_EQ(answer(program, click(program, cmdDelete), IDYES), deleteQuestion + L"B");
    const std::wstring warning = answer(program, opened(program), IDOK);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test:
    // the message may go on after this sentence.
    EXPECT_EQ(warning.rfind(L"Указан код задачи, которой нет в таблице.", 0), 0u)
        << testing::PrintToString(warning);
    ASSERT_EQ(listItemCount(input), 5);
    // B still waits for the renamed A1, so the refused deletion has not undone the rename either.
    EXPECT_EQ(listRow(input, 1), (Cells{L"B", L"Дизайн", L"4", L"A1"}));
    EXPECT_EQ(listSelectedItem(input), 1);
    endChanged(program);
}

TEST_F(PaymentRows, AnIdenticalPaymentCountsOnceAndAConflictingOneIsRefused) {
    Program& program = start(ToolKind::Payments);
    HWND input = control(program, idInputList);
    ASSERT_TRUE(showTable(program, 1));
    // The sample holds one payment twice.
    expectCard(program, 3, 4, L"1");

    HWND dialog = click(program, cmdAdd);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(dialog), L"Добавить   ·   Платёж");
    EXPECT_EQ(windowText(label(dialog, 1)), L"№ счёта");
    EXPECT_EQ(windowText(hint(dialog)),
              L"Повторяющиеся платежи с одинаковым кодом и суммой по одному счёту учитываются "
              L"один раз.");
    // P1 is in the table already with another amount for invoice 101, so the ID matches but the
    // payment does not.
    type(dialog, {L"P1", L"101", L"40000"});
    const std::wstring conflict = apply(program, dialog);
    EXPECT_EQ(conflict.rfind(paymentsTitle + L" | Платёж с таким кодом уже есть, но сумма или "
                                             L"номер счёта отличаются. Проверьте данные.",
                             0),
              0u)
        << testing::PrintToString(conflict);
    EXPECT_EQ(listItemCount(input), 6);

    // The refusal left the dialog open, so the same one is filled again, now with an exact copy of
    // the sample's P4.
    type(dialog, {L"P4", L"103", L"30000"});
    ASSERT_EQ(apply(program, dialog), L"");
    ASSERT_EQ(listItemCount(input), 7);
    EXPECT_EQ(listRow(input, 6), (Cells{L"P4", L"103", L"30000"}));
    EXPECT_EQ(listSelectedItem(input), 6);
    // The button counts rows as entered, repeats included, while the report below counts the
    // payment once.
    EXPECT_EQ(windowText(control(program, cmdTable2)), L"Платежи   ·   7");
    // One payment of 30 000 against 26 000 leaves 4 000 too much. Had the copy counted as well,
    // the paid sum would be 60 000.
    EXPECT_EQ(listRow(control(program, idReportList), 2),
              (Cells{L"103", L"26 000", L"30 000", L"0", L"4 000", L"0"}));
    // P3 and P4 are now each entered twice, which makes two repeats.
    expectCard(program, 3, 4, L"2");
    endChanged(program);
}

TEST_F(PaymentRows, TheLastInvoiceStaysWhilePaymentsRemain) {
    // The payment names an invoice that does not exist, so the invoice passes the link check.
    const std::wstring file = writeDataFile(L"one-invoice.tsv", "I\t101\t100\nP\tP1\t109\t50\n");
    Program& program = start(ToolKind::Payments, file);
    HWND input = control(program, idInputList);
    ASSERT_EQ(listItemCount(input), 1);
    EXPECT_EQ(windowText(program.window), caption(paymentsTitle, L"one-invoice.tsv"));

    EXPECT_EQ(answer(program, click(program, cmdDelete), IDYES), deleteQuestion + L"101");
    // The calculation refuses the smaller document only after Yes, because payments may not remain
    // without any invoice. The row and the unchanged caption below show that nothing was lost.
    EXPECT_EQ(answer(program, opened(program), IDOK), L"Сначала добавьте счёт.");
    ASSERT_EQ(listItemCount(input), 1);
    EXPECT_EQ(listRow(input, 0), (Cells{L"101", L"100"}));
    EXPECT_EQ(windowText(program.window), caption(paymentsTitle, L"one-invoice.tsv"));

    // Without invoices, payments cannot be added.
    ASSERT_TRUE(clickButton(control(program, cmdNew)));
    // The document has no unsaved changes, so New clears it without a question, and the empty list
    // is the sign to wait for.
    ASSERT_TRUE(waitUntil([&] { return listItemCount(input) == 0; }));
    EXPECT_EQ(showing(program), nullptr);
    // The invoice table is showing, and there Add must work, or an empty document could never be
    // filled.
    EXPECT_TRUE(IsWindowEnabled(control(program, cmdAdd)));
    EXPECT_FALSE(IsWindowEnabled(control(program, cmdSave)));
    ASSERT_TRUE(showTable(program, 1));
    // An empty payment table has nothing to edit or delete, and Add needs an invoice that a
    // payment can name.
    for (int id : {cmdAdd, cmdEdit, cmdDelete})
        EXPECT_FALSE(IsWindowEnabled(control(program, id))) << "button " << id;
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(Kazakh, TheRowDialogAndItsWarningsSpeakKazakh) {
    Program& program = start(ToolKind::Stock);
    HWND dialog = click(program, cmdAdd);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(dialog), L"Қосу   ·   Тауар");
    EXPECT_EQ(labels(dialog, 6), wideList(texts(ToolKind::Stock, Language::Kazakh).columns[0]));
    EXPECT_EQ(windowText(hint(dialog)), L"Сақтау үшін Enter, бас тарту үшін Esc пернесін басыңыз.");
    EXPECT_EQ(windowText(GetDlgItem(dialog, IDOK)), L"Қолдану");
    EXPECT_EQ(windowText(GetDlgItem(dialog, IDCANCEL)), L"Бас тарту");
    type(dialog, {L"Қыстырғыш", L"0", L"3", L"2", L"-1", L"5"});
    EXPECT_EQ(apply(program, dialog),
              L"Қойма және сатып алу | Қаптамада, дана\nБүтін санды осы аралықта енгізіңіз "
              L"1–99999.");
    // Only the refused pack size is replaced. The row checked below is complete only because the
    // other five fields kept their text through the warning.
    type(dialog, 4, L"100");
    ASSERT_EQ(apply(program, dialog), L"");
    EXPECT_EQ(listRow(control(program, idInputList), 3),
              (Cells{L"Қыстырғыш", L"0", L"3", L"2", L"100", L"5"}));
    EXPECT_EQ(windowText(program.window), caption(L"Қойма және сатып алу", L"", Changes::Unsaved));

    EXPECT_EQ(answer(program, closeWindow(program), IDNO),
              L"Жалғастырмас бұрын өзгерістерді сақтау керек пе?");
    EXPECT_EQ(waitForExit(program), 0);
}

TEST_F(RowDialog, AFullTableTakesNoNewRow) {
    std::string tasks;
    // The codes T1 to T100 are all different, since a repeated name would be refused, and no task
    // waits for another, so the last one can be deleted later.
    for (int i = 1; i <= 100; ++i) {
        tasks += 'T';
        tasks += std::to_string(i);
        tasks += "\tЭтап\t1\t-\n";
    }
    const std::wstring file = writeDataFile(L"full-plan.tsv", tasks);
    Program& program = start(ToolKind::Plan, file);
    HWND input = control(program, idInputList);
    ASSERT_EQ(listItemCount(input), 100);
    EXPECT_FALSE(IsWindowEnabled(control(program, cmdAdd)));
    // Pressing the disabled button must open nothing, so a null handle is the expected result
    // here.
    EXPECT_EQ(click(program, cmdAdd), nullptr);

    ASSERT_TRUE(setListSelection(input, 99, true));
    EXPECT_EQ(answer(program, click(program, cmdDelete), IDYES), deleteQuestion + L"T100");
    ASSERT_EQ(listItemCount(input), 99);
    // Index 99 is gone, so the selection moves to the new last row, 98. One free place is enough
    // to bring Add back.
    EXPECT_EQ(listSelectedItem(input), 98);
    EXPECT_TRUE(IsWindowEnabled(control(program, cmdAdd)));
    endChanged(program);
}
