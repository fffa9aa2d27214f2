// The lists' context menus: their items and states, the gate of a chosen item, and what Copy
// takes from each list.
#include "ui/context_menu.h"
#include "ui/main_window.h"
#include "ui_test_support.h"

namespace {

// Follows a list's context menu from the record to the chosen command. The selected row and the
// clipboard state go into a CommandContext, buildShown() decides from it and the global document
// what can act, and menuItems() lays out the items for one list. A chosen item must then pass
// commandPassesGate() with the state it has in that menu, and copyFromList() makes the text that
// Copy takes. The tests share the session's global state, so each loads its document before asking
// for a menu.
class UiContextMenu : public SessionTest {};

// A list's menu as the record decides it for the selected row and the clipboard.
std::vector<MenuItem> contextMenuItems(bool reportList, int selectedRow, bool clipboardHasText) {
    // Only the asked list's row is filled in; the other keeps its default, so a report menu never
    // gets its state from an input row given here.
    CommandContext context;
    (reportList ? context.reportRow : context.inputRow) = selectedRow;
    context.clipboardHasText = clipboardHasText;
    // The same flag picks the row field above and the menu here. If they disagreed, the menu would
    // be built for a list whose selection was never set.
    return menuItems(buildShown(context), reportList);
}

// The items' commands and enabled states, in order.
std::vector<std::pair<int, bool>> states(const std::vector<MenuItem>& items) {
    // Captions are dropped so that the state checks hold in any language. Separators stay as {0,
    // false}, which pins the grouping as well as the order.
    std::vector<std::pair<int, bool>> result;
    for (const MenuItem& item : items) result.emplace_back(item.command, item.enabled);
    return result;
}

TEST_F(UiContextMenu, InputListItemsAndCaptions) {
    loadSample(ToolKind::Stock, Language::Kazakh);
    // A selected row and text on the clipboard enable everything that depends on them. Undo and
    // Redo stay off because a freshly loaded sample has no history, which is also why their
    // captions name no change.
    const std::vector<MenuItem> items = contextMenuItems(false, 1, true);
    const std::vector<MenuItem> expected = {
        {cmdUndo, u"Болдырмау", false},
        {cmdRedo, u"Қайталау", false},
        {0, u"", false},
        {cmdCopyRow, u"Жолды көшіру", true},
        {cmdCopyTable, u"Кестені көшіру", true},
        {cmdPasteRows, u"Жолдарды қою", true},
        {0, u"", false},
        {cmdAdd, u"Қосу", true},
        {cmdEdit, u"Өзгерту", true},
        {cmdDelete, u"Жою", true},
        {0, u"", false},
        {cmdPrint, u"Басып шығару…", true},
        {cmdPreview, u"Алдын ала қарау…", true},
    };
    // Whole items are compared, so a wrong order, caption, state or missing separator fails.
    EXPECT_EQ(items, expected);
    // The document is not loaded again: the captions come from the language at the time the record
    // is built. Index 5 is Paste, after Undo, Redo, a separator and the two Copy items.
    currentLanguage = Language::English;
    EXPECT_EQ(contextMenuItems(false, 1, true)[5].caption, u"Paste rows");
}

// The steps build on one another: each menu is asked of the document as the lines before it left
// it, so moving a step changes what the later ones see.
TEST_F(UiContextMenu, ItemsThatCannotActAreDisabled) {
    using States = std::vector<std::pair<int, bool>>;
    loadSample(ToolKind::Plan);
    // No row selected, no text on the clipboard.
    EXPECT_EQ(states(contextMenuItems(false, -1, false)), (States{{cmdUndo, false},
                                                                  {cmdRedo, false},
                                                                  {0, false},
                                                                  {cmdCopyRow, false},
                                                                  {cmdCopyTable, true},
                                                                  {cmdPasteRows, false},
                                                                  {0, false},
                                                                  {cmdAdd, true},
                                                                  {cmdEdit, false},
                                                                  {cmdDelete, false},
                                                                  {0, false},
                                                                  {cmdPrint, true},
                                                                  {cmdPreview, true}}));
    // A table at its row limit takes no paste and no new row.
    documentState.currentDocument.tables[0] = rowsOf(100, 4);
    // Row 99 is the last of 100, so it can still be copied, edited and deleted, while Paste is off
    // despite the clipboard text. Undo stays off because the rows were assigned directly, not
    // committed as a change.
    EXPECT_EQ(states(contextMenuItems(false, 99, true)), (States{{cmdUndo, false},
                                                                 {cmdRedo, false},
                                                                 {0, false},
                                                                 {cmdCopyRow, true},
                                                                 {cmdCopyTable, true},
                                                                 {cmdPasteRows, false},
                                                                 {0, false},
                                                                 {cmdAdd, false},
                                                                 {cmdEdit, true},
                                                                 {cmdDelete, true},
                                                                 {0, false},
                                                                 {cmdPrint, true},
                                                                 {cmdPreview, true}}));
    // An empty list has nothing to copy.
    loadDocument("", u"", false);
    // Paste and Add need room, not existing rows, so they are on here while everything that needs
    // a row or some content is off.
    EXPECT_EQ(states(contextMenuItems(false, -1, true)), (States{{cmdUndo, false},
                                                                 {cmdRedo, false},
                                                                 {0, false},
                                                                 {cmdCopyRow, false},
                                                                 {cmdCopyTable, false},
                                                                 {cmdPasteRows, true},
                                                                 {0, false},
                                                                 {cmdAdd, true},
                                                                 {cmdEdit, false},
                                                                 {cmdDelete, false},
                                                                 {0, false},
                                                                 {cmdPrint, false},
                                                                 {cmdPreview, false}}));
    // Nothing to print in an empty document, from either list.
    EXPECT_EQ(states(contextMenuItems(true, -1, true)), (States{{cmdUndo, false},
                                                                {cmdRedo, false},
                                                                {0, false},
                                                                {cmdCopyRow, false},
                                                                {cmdCopyTable, false},
                                                                {cmdExplain, false},
                                                                {0, false},
                                                                {cmdPrint, false},
                                                                {cmdPreview, false}}));
    // The report list's rows are the report's: here one per record, nine.
    loadSample(ToolKind::Payments);
    // Explain and Copy row depend on the report's selection; the missing clipboard text changes
    // nothing, as this menu has no Paste.
    EXPECT_EQ(states(contextMenuItems(true, 2, false)), (States{{cmdUndo, false},
                                                                {cmdRedo, false},
                                                                {0, false},
                                                                {cmdCopyRow, true},
                                                                {cmdCopyTable, true},
                                                                {cmdExplain, true},
                                                                {0, false},
                                                                {cmdPrint, true},
                                                                {cmdPreview, true}}));
    // Valid rows are 0 to 8, so 9 is one past the end and counts as no selection. Copy table and
    // the print items need no row and stay on.
    EXPECT_EQ(states(contextMenuItems(true, 9, false)), (States{{cmdUndo, false},
                                                                {cmdRedo, false},
                                                                {0, false},
                                                                {cmdCopyRow, false},
                                                                {cmdCopyTable, true},
                                                                {cmdExplain, false},
                                                                {0, false},
                                                                {cmdPrint, true},
                                                                {cmdPreview, true}}));
}

TEST_F(UiContextMenu, AChosenItemPassesOnlyAsTheMenuIsNow) {
    loadSample(ToolKind::Stock);
    // Neither list has a selected row, but the clipboard has text: that leaves Paste on, and Edit
    // and Explain off.
    const std::vector<MenuItem> input = contextMenuItems(false, -1, true);
    const std::vector<MenuItem> report = contextMenuItems(true, -1, true);
    // The state is looked up in the menu passed in, so an id that menu lacks is refused just like
    // a disabled one.
    const auto passes = [](int id, const std::vector<MenuItem>& items, bool busy = false) {
        return commandPassesGate(id, CommandSource::ListMenu, busy, menuItemEnabled(items, id));
    };
    EXPECT_TRUE(passes(cmdPasteRows, input));
    EXPECT_TRUE(passes(cmdAdd, input));               // as its button is
    // Paste is enabled in this same menu, so only the busy flag can refuse it.
    EXPECT_FALSE(passes(cmdPasteRows, input, true));  // a refresh or command runs
    EXPECT_FALSE(passes(cmdEdit, input));             // disabled
    EXPECT_FALSE(passes(cmdPasteRows, report));       // not in this menu
    EXPECT_FALSE(passes(cmdExplain, input));          // the report list's only
    EXPECT_FALSE(passes(cmdExplain, report));         // no report row selected
    // The same id passes once the menu is built with report row 0 selected, so the answer depends
    // on the selection and not on the command alone.
    EXPECT_TRUE(passes(cmdExplain, contextMenuItems(true, 0, true)));
    EXPECT_FALSE(passes(0, input));        // the separator, or nothing
    EXPECT_FALSE(passes(cmdSave, input));  // a window command not in the menu
    // The menu's own items never pass as window commands, whatever their state.
    for (int id : {cmdCopyRow, cmdCopyTable, cmdPasteRows, cmdExplain, cmdPrint, cmdPreview})
        EXPECT_FALSE(commandPassesGate(id, CommandSource::Window, false, true)) << id;
}

TEST_F(UiContextMenu, CopyTakesTheListsRows) {
    loadSample(ToolKind::Payments);
    // Makes Payments the input list's table. The report copies below still give the report's own
    // columns.
    documentState.currentTable = 1;
    // The flags choose the report list and the whole table, in that order, and the last argument
    // is a row index from 0. A single row comes without headings, its fields parted by tabs and
    // ended by CRLF.
    EXPECT_EQ(copyFromList(buildShown(), false, false, 5).text, u"P5\t109\t7000\r\n");
    // A whole table starts with its headings and needs no selection, hence the -1.
    EXPECT_TRUE(
        copyFromList(buildShown(), false, true, -1).text.starts_with(u"Payment ID\tInvoice ID\t"));
    EXPECT_TRUE(
        copyFromList(buildShown(), true, true, 5).text.starts_with(u"Invoice ID\tBilled\t"));
    EXPECT_EQ(copyFromList(buildShown(), true, false, 0).text,
              u"101\t1\r\n");  // the fake report's row
    // Copying a row past the end is an internal error, not empty text. The menu turns Copy row off
    // for this same index, so a caller must check the state first.
    EXPECT_FALSE(internalErrorOf([] { copyFromList(buildShown(), true, false, 9); }).empty());
}

}  // namespace
