// Undo and Redo as a user meets them: Alt+Backspace and Shift+Alt+Backspace in the window, and
// the first two items of the lists' menus, which tell what they would take back.
#include "gui_test.h"

namespace {

class UndoRedo : public GuiTest {};

const std::wstring undoKey = L"\tAlt+Backspace";
const std::wstring redoKey = L"\tShift+Alt+Backspace";

TEST_F(UndoRedo, TheKeysAndTheMenuTakeADeletionBackAndMakeItAgain) {
    Program& program = start(ToolKind::Stock);
    HWND input = control(program, idInputList);
    HWND report = control(program, idReportList);
    const Cells pens = listRow(input, 1);
    const Cells pensReport = listRow(report, 1);
    ASSERT_EQ(pens.at(0), L"Ручки");

    // Nothing to undo yet: the keys do nothing, and the items are there, disabled. Keys are
    // taken in order: once the arrow key has moved the selection, the one before it is done.
    ask(program.window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(input), TRUE);
    ASSERT_TRUE(setListSelection(input, 0, true));
    pressKey(program, VK_BACK, {VK_MENU});
    pressKey(program, VK_DOWN);
    ASSERT_TRUE(waitUntil([&] { return listSelectedItem(input) == 1; }));
    EXPECT_EQ(listItemCount(input), 3);
    EXPECT_EQ(windowText(program.window), stockSampleCaption);
    HWND menu = rightClickMenu(program, input, 1);
    ASSERT_NE(menu, nullptr);
    std::vector<std::wstring> items = menuItems(program);
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0], L"Отменить" + undoKey);
    EXPECT_EQ(items[1], L"Повторить" + redoKey);
    EXPECT_EQ(items[2], L"");
    ASSERT_TRUE(dismiss(program, menu));

    ASSERT_TRUE(setListSelection(input, 1, true));
    HWND question = click(program, cmdDelete);
    ASSERT_NE(question, nullptr);
    answer(program, question, IDYES);
    ASSERT_EQ(listItemCount(input), 2);
    EXPECT_EQ(windowText(program.window), stockChangedCaption);

    // Alt+Backspace brings the row back, selected, with its report row; back at the sample as
    // loaded, nothing is unsaved.
    pressKey(program, VK_BACK, {VK_MENU});
    ASSERT_TRUE(waitUntil([&] { return listItemCount(input) == 3; }));
    EXPECT_EQ(listRow(input, 1), pens);
    EXPECT_EQ(listRow(report, 1), pensReport);
    EXPECT_EQ(listSelectedItem(input), 1);
    EXPECT_EQ(windowText(program.window), stockSampleCaption);
    // The Alt that was let go entered no menu: the next key reaches the list.
    pressKey(program, VK_DOWN);
    EXPECT_TRUE(waitUntil([&] { return listSelectedItem(input) == 2; }));

    // Shift+Alt+Backspace deletes it again.
    pressKey(program, VK_BACK, {VK_SHIFT, VK_MENU});
    ASSERT_TRUE(waitUntil([&] { return listItemCount(input) == 2; }));
    EXPECT_EQ(windowText(program.window), stockChangedCaption);

    // The menu of either list names what Undo would take back, and does it.
    menu = rightClickMenu(program, report, 0);
    ASSERT_NE(menu, nullptr);
    items = menuItems(program);
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0], L"Отменить удаление «Ручки»" + undoKey);
    EXPECT_EQ(items[1], L"Повторить" + redoKey);
    ASSERT_TRUE(choose(program, menu, items[0]));
    ASSERT_TRUE(waitUntil([&] { return listItemCount(input) == 3; }));
    EXPECT_EQ(listRow(input, 1), pens);

    menu = rightClickMenu(program, input, 0);
    ASSERT_NE(menu, nullptr);
    items = menuItems(program);
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0], L"Отменить" + undoKey);
    EXPECT_EQ(items[1], L"Повторить удаление «Ручки»" + redoKey);
    ASSERT_TRUE(choose(program, menu, items[1]));
    ASSERT_TRUE(waitUntil([&] { return listItemCount(input) == 2; }));

    // With Ctrl down only N, O, S and E are keys: Ctrl+Alt+Backspace takes nothing back.
    ASSERT_EQ(listSelectedItem(input), 1);
    pressKey(program, VK_BACK, {VK_CONTROL, VK_MENU});
    pressKey(program, VK_UP);
    ASSERT_TRUE(waitUntil([&] { return listSelectedItem(input) == 0; }));
    EXPECT_EQ(listItemCount(input), 2);
    endChanged(program);
}

}  // namespace
