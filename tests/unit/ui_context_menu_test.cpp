// The lists' context menus: their items and states, the gate of a chosen item, and what Copy
// takes from each list.
#include "ui/context_menu.h"
#include "ui/main_window.h"
#include "ui_test_support.h"

namespace {

class UiContextMenu : public SessionTest {};

// The items' commands and enabled states, in order.
std::vector<std::pair<int, bool>> states(const std::vector<MenuItem>& items) {
    std::vector<std::pair<int, bool>> result;
    for (const MenuItem& item : items) result.emplace_back(item.command, item.enabled);
    return result;
}

TEST_F(UiContextMenu, InputListItemsAndCaptions) {
    loadSample(ToolKind::Stock, Language::Kazakh);
    const std::vector<MenuItem> items = contextMenuItems(false, 1, true);
    const std::vector<MenuItem> expected = {
        {menuCopyRow, u"Жолды көшіру", true},
        {menuCopyTable, u"Кестені көшіру", true},
        {menuPasteRows, u"Жолдарды қою", true},
        {0, u"", false},
        {menuAdd, u"Қосу", true},
        {menuEdit, u"Өзгерту", true},
        {menuDelete, u"Жою", true},
        {0, u"", false},
        {menuPrint, u"Басып шығару…", true},
    };
    EXPECT_EQ(items, expected);
    currentLanguage = Language::English;
    EXPECT_EQ(contextMenuItems(false, 1, true)[2].caption, u"Paste rows");
}

TEST_F(UiContextMenu, ItemsThatCannotActAreDisabled) {
    using States = std::vector<std::pair<int, bool>>;
    loadSample(ToolKind::Plan);
    // No row selected, no text on the clipboard.
    EXPECT_EQ(states(contextMenuItems(false, -1, false)), (States{{menuCopyRow, false},
                                                                  {menuCopyTable, true},
                                                                  {menuPasteRows, false},
                                                                  {0, false},
                                                                  {menuAdd, true},
                                                                  {menuEdit, false},
                                                                  {menuDelete, false},
                                                                  {0, false},
                                                                  {menuPrint, true}}));
    // A table at its row limit takes no paste and no new row.
    documentState.currentDocument.tables[0] = rowsOf(100, 4);
    EXPECT_EQ(states(contextMenuItems(false, 99, true)), (States{{menuCopyRow, true},
                                                                 {menuCopyTable, true},
                                                                 {menuPasteRows, false},
                                                                 {0, false},
                                                                 {menuAdd, false},
                                                                 {menuEdit, true},
                                                                 {menuDelete, true},
                                                                 {0, false},
                                                                 {menuPrint, true}}));
    // An empty list has nothing to copy.
    loadDocument("", u"", false);
    EXPECT_EQ(states(contextMenuItems(false, -1, true)), (States{{menuCopyRow, false},
                                                                 {menuCopyTable, false},
                                                                 {menuPasteRows, true},
                                                                 {0, false},
                                                                 {menuAdd, true},
                                                                 {menuEdit, false},
                                                                 {menuDelete, false},
                                                                 {0, false},
                                                                 {menuPrint, false}}));
    // Nothing to print in an empty document, from either list.
    EXPECT_EQ(states(contextMenuItems(true, -1, true)), (States{{menuCopyRow, false},
                                                                {menuCopyTable, false},
                                                                {menuExplain, false},
                                                                {0, false},
                                                                {menuPrint, false}}));
    // The report list's rows are the report's: here one per record, nine.
    loadSample(ToolKind::Payments);
    EXPECT_EQ(states(contextMenuItems(true, 2, false)), (States{{menuCopyRow, true},
                                                                {menuCopyTable, true},
                                                                {menuExplain, true},
                                                                {0, false},
                                                                {menuPrint, true}}));
    EXPECT_EQ(states(contextMenuItems(true, 9, false)), (States{{menuCopyRow, false},
                                                                {menuCopyTable, true},
                                                                {menuExplain, false},
                                                                {0, false},
                                                                {menuPrint, true}}));
}

TEST_F(UiContextMenu, AChosenItemPassesOnlyAsTheMenuIsNow) {
    loadSample(ToolKind::Stock);
    const std::vector<MenuItem> input = contextMenuItems(false, -1, true);
    const std::vector<MenuItem> report = contextMenuItems(true, -1, true);
    EXPECT_TRUE(menuCommandPasses(menuPasteRows, input, false));
    EXPECT_FALSE(menuCommandPasses(menuPasteRows, input, true));    // a refresh or command runs
    EXPECT_FALSE(menuCommandPasses(menuEdit, input, false));        // disabled
    EXPECT_FALSE(menuCommandPasses(menuPasteRows, report, false));  // not in this menu
    EXPECT_FALSE(menuCommandPasses(menuExplain, input, false));     // the report list's only
    EXPECT_FALSE(menuCommandPasses(menuExplain, report, false));    // no report row selected
    EXPECT_TRUE(menuCommandPasses(menuExplain, contextMenuItems(true, 0, true), false));
    EXPECT_FALSE(menuCommandPasses(0, input, false));       // the separator, or nothing
    EXPECT_FALSE(menuCommandPasses(cmdAdd, input, false));  // a window command's id
    EXPECT_EQ(windowCommandOf(menuAdd), cmdAdd);
    EXPECT_EQ(windowCommandOf(menuEdit), cmdEdit);
    EXPECT_EQ(windowCommandOf(menuDelete), cmdDelete);
    EXPECT_EQ(windowCommandOf(menuCopyTable), 0);
    EXPECT_EQ(windowCommandOf(menuExplain), 0);
}

TEST_F(UiContextMenu, CopyTakesTheListsRows) {
    loadSample(ToolKind::Payments);
    documentState.currentTable = 1;
    EXPECT_EQ(copyFromList(buildShown(), false, false, 5).text, u"P5\t109\t7000\r\n");
    EXPECT_TRUE(
        copyFromList(buildShown(), false, true, -1).text.starts_with(u"Payment ID\tInvoice ID\t"));
    EXPECT_TRUE(
        copyFromList(buildShown(), true, true, 5).text.starts_with(u"Invoice ID\tBilled\t"));
    EXPECT_EQ(copyFromList(buildShown(), true, false, 0).text,
              u"101\t1\r\n");  // the fake report's row
    EXPECT_FALSE(internalErrorOf([] { copyFromList(buildShown(), true, false, 9); }).empty());
}

}  // namespace
