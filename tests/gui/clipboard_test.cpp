// The lists' context menus and the clipboard as a user meets them: the menu opened by a right
// click and by Shift+F10, Copy table read back from this process, a spreadsheet's rows pasted
// in one step, a faulty paste refused, a clipboard another program holds, and the menu's
// commands dropped while a modal dialog is open. The menu's items and states are the portable
// suite's; here items are chosen by their captions, which the probe reads inside the program.
#include "files/clipboard.h"

#include <cstring>
#include <fstream>

#include "files/tsv.h"
#include "gui_test.h"
#include "ui/context_menu.h"

// After windows.h, which it needs.
#include <commctrl.h>

namespace {

constexpr const wchar_t* menuClass = L"#32768";

// The clipboard's data in a format, without a terminating NUL; empty when there is none.
std::string clipboardBytes(UINT format) {
    if (!openClipboard()) return "(clipboard busy)";
    std::string bytes;
    if (HANDLE data = GetClipboardData(format)) {
        const char* start = static_cast<const char*>(GlobalLock(data));
        bytes.assign(start, GlobalSize(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return bytes;
}

std::wstring clipboardUnicode() {
    const std::string bytes = clipboardBytes(CF_UNICODETEXT);
    std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
    return text.substr(0, text.find(L'\0'));
}

std::string clipboardHtml() {
    const std::string bytes = clipboardBytes(RegisterClipboardFormatW(L"HTML Format"));
    return bytes.substr(0, bytes.find('\0'));
}

// Counts the calculations of the programs started after it: the stand-in runtime writes a
// line to the file for every call of the script.
struct CallLog {
    std::filesystem::path file = testFolder() / L"calls.log";
    CallLog() {
        std::filesystem::remove(file);
        SetEnvironmentVariableW(L"ORVEL_CALL_LOG", file.c_str());
    }
    ~CallLog() { SetEnvironmentVariableW(L"ORVEL_CALL_LOG", nullptr); }
    int calls() const {
        std::ifstream in(file);
        int lines = 0;
        for (std::string line; std::getline(in, line);) ++lines;
        return lines;
    }
};

const std::wstring stockHeader =
    L"Product\tOn hand\tDaily use\tLead days\tUnits per pack\tUnit cost, ₸";

}  // namespace

class ContextMenu : public GuiTest {};

TEST_F(ContextMenu, OpensByRightClickShiftF10AndTheMenuKey) {
    Program& program = start(ToolKind::Stock);
    HWND input = control(program, idInputList);
    // A right click on a row selects it and opens the menu at the pointer.
    HWND menu = rightClickMenu(program, input, 2);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(listSelectedItem(input), 2);
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT place{};
    GetWindowRect(menu, &place);
    EXPECT_EQ(place.left, cursor.x);
    EXPECT_EQ(place.top, cursor.y);
    ASSERT_TRUE(dismiss(program, menu));

    // From the keyboard the menu opens at the selected row.
    ASSERT_TRUE(setListSelection(input, 1, true));
    menu = keyboardMenu(program, input);
    ASSERT_NE(menu, nullptr);
    RECT row = listItemRect(input, 1);
    POINT rowBottom{row.left, row.bottom};
    ClientToScreen(input, &rowBottom);
    GetWindowRect(menu, &place);
    EXPECT_EQ(place.top, rowBottom.y);
    ASSERT_TRUE(dismiss(program, menu));
    // The Menu key does the same; without a selected row, at the list's top left corner.
    ASSERT_TRUE(setListSelection(input, -1, false));
    menu = keyboardMenu(program, input, VK_APPS, {});
    ASSERT_NE(menu, nullptr);
    POINT corner{0, 0};
    ClientToScreen(input, &corner);
    GetWindowRect(menu, &place);
    EXPECT_EQ(place.left, corner.x);
    EXPECT_EQ(place.top, corner.y);
    ASSERT_TRUE(dismiss(program, menu));

    // The report list has a menu too; nothing changed the document.
    menu = rightClickMenu(program, control(program, idReportList), 0);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(dismiss(program, menu));
    EXPECT_EQ(windowText(program.window), stockSampleCaption);
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(ContextMenu, CopyTablePutsTheTextAndTheHtmlTable) {
    Program& program = start(ToolKind::Plan);
    putText(L"something else");
    HWND input = control(program, idInputList);
    HWND menu = rightClickMenu(program, input, 0);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(choose(program, menu, L"Копировать таблицу"));

    // The HTML form of the portable suite's tested copy of the Russian sample.
    currentTool = ToolKind::Plan;
    currentLanguage = Language::Russian;
    const DataModel sample = parseDocument(currentToolTexts().sample);
    EXPECT_EQ(clipboardUnicode(),
              L"Код\tЗадача\tДней\tПосле задач\r\n"
              L"A\tБриф\t2\t'-\r\nB\tДизайн\t4\tA\r\nC\tТексты\t3\tA\r\n"
              L"D\tРазработка\t5\tB\r\nE\tЗапуск\t1\tC,D\r\n");
    EXPECT_EQ(clipboardHtml(),
              copyInputRows(sample.tables[0], copiedColumns(buildShown().tables.at(0)), -1).html);

    // The report list's Copy row: one row, no header, the numbers as the report holds them.
    HWND report = control(program, idReportList);
    menu = rightClickMenu(program, report, 3);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(choose(program, menu, L"Копировать строку"));
    const std::wstring line = clipboardUnicode();
    EXPECT_TRUE(line.starts_with(L"D\tРазработка\t"));
    EXPECT_TRUE(line.ends_with(L"\r\n"));
    EXPECT_EQ(line.find(L"\r\n"), line.size() - 2);
    EXPECT_EQ(windowText(program.window), caption(planTitle, sampleName));
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(ContextMenu, PastesASpreadsheetsRowsInOneStep) {
    CallLog log;
    Program& program = start(ToolKind::Stock);
    const int startCalls = log.calls();
    // A sheet's copy: its header, cells padded with TABs to the widest row, a blank row.
    std::wstring sheet = stockHeader + L"\t\r\n";
    for (int i = 1; i <= 200; ++i)
        sheet += L"Item " + std::to_wstring(i) + L"\t" + std::to_wstring(i) + L"\t1\t2\t10\t" +
                 std::to_wstring(100 + i) + L"\t\r\n";
    sheet += L"\t\t\t\t\t\t\r\n";
    putText(sheet);

    HWND input = control(program, idInputList);
    HWND menu = rightClickMenu(program, input, 0);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(choose(program, menu, L"Вставить строки"));
    ASSERT_TRUE(waitUntil([&] { return listItemCount(input) == 203; }));
    EXPECT_EQ(log.calls() - startCalls, 1);
    EXPECT_EQ(listRow(input, 1), (Cells{L"Item 1", L"1", L"1", L"2", L"10", L"101"}));
    EXPECT_EQ(listRow(input, 200), (Cells{L"Item 200", L"200", L"1", L"2", L"10", L"300"}));
    EXPECT_EQ(listRow(input, 201)[0], L"Ручки");
    EXPECT_EQ(listSelectedItem(input), 1);
    EXPECT_EQ(listItemCount(control(program, idReportList)), 203);
    EXPECT_EQ(windowText(program.window), stockChangedCaption);
    expectStatus(program, L"Есть несохранённые изменения");
    endChanged(program);
}

TEST_F(ContextMenu, AFaultyPasteChangesNothingAndNamesItsLine) {
    Program& program = start(ToolKind::Stock);
    putText(L"Item 1\t1\t1\t2\t10\t5\r\n\r\nItem 2\tmany\t1\t2\t10\t5\r\n");
    HWND input = control(program, idInputList);
    HWND menu = rightClickMenu(program, input, 0);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(choose(program, menu, L"Вставить строки"));
    HWND box = opened(program);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(windowText(box), stockTitle);
    EXPECT_EQ(answer(program, box, IDOK),
              L"Ошибка во вставляемых данных, строка 3\nОстаток, шт.\nВведите целое число в "
              L"диапазоне 0–999999.");
    expectStockSample(program);
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(ContextMenu, AClipboardAnotherProgramHoldsIsReportedAndKept) {
    Program& program = start(ToolKind::Stock);
    putText(L"kept");
    HWND input = control(program, idInputList);
    HWND menu = rightClickMenu(program, input, 0);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(openClipboard());
    bool chosen = choose(program, menu, L"Копировать таблицу");
    HWND box = chosen ? opened(program) : nullptr;
    const std::wstring warning = answer(program, box, IDOK);
    CloseClipboard();
    EXPECT_TRUE(chosen);
    EXPECT_EQ(warning, L"Буфер обмена занят другой программой. Попробуйте ещё раз.");
    EXPECT_EQ(clipboardUnicode(), L"kept");
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(ContextMenu, IsDroppedWhileAModalDialogIsOpen) {
    Program& program = start(ToolKind::Stock);
    HWND dialog = click(program, cmdAdd);
    ASSERT_NE(dialog, nullptr);
    // The dialog's own message loop hands the request to the main window, which drops it.
    HWND input = control(program, idInputList);
    PostMessageW(program.window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(input), -1);
    ASSERT_TRUE(settle(program.window));
    EXPECT_EQ(findProcessWindow(program.processId, menuClass), nullptr);
    ASSERT_TRUE(cancel(program, dialog));
    expectStockSample(program);
    EXPECT_EQ(closeProgram(program), 0);
}

// Print… at the end of the menu, where Windows has no printer: the message, and nothing changes.
TEST_F(ContextMenu, PrintWithoutAPrinterSaysSo) {
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);
    HWND input = control(program, idInputList);
    HWND menu = rightClickMenu(program, input, 0);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(choose(program, menu, L"Печать…"));
    HWND box = opened(program);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(windowText(box), stockTitle);
    EXPECT_EQ(answer(program, box, IDOK),
              L"Принтер не установлен. Добавьте принтер в параметрах Windows и повторите печать.");
    expectStockSample(program);
    EXPECT_EQ(closeProgram(program), 0);
}
