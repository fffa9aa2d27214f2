// What the refresh derives from the document state: the title, the command states and the
// row to select.
#include "ui/refresh.h"
#include "ui_test_support.h"

namespace {

// The title has up to four parts: the unsaved mark, the tool's name, the document's source and a
// fixed ending. The source is the last component of the path, with either kind of slash, so
// C:\work\items.tsv gives items.tsv and /tmp/a.tsv gives a.tsv. Without a path it is the sample
// label, and with neither the part goes together with its separator.
TEST(UiRefresh, TitleShowsTheUnsavedMarkAndWhereTheDocumentCameFrom) {
    struct Case {
        Language language;
        bool dirty = false, sample = false;
        std::u16string path = u"", title;
    };
    // clang-format off
    const Case cases[] = {
        {.language = Language::English, .dirty = true, .path = u"C:\\work\\items.tsv", .title = u"* Inventory and purchasing   ·   items.tsv   —   Орвел-1 · Python"},
        {.language = Language::Russian, .sample = true, .title = u"Склад и закупки   ·   Учебные данные   —   Орвел-1 · Python"},
        {.language = Language::English, .title = u"Inventory and purchasing   —   Орвел-1 · Python"},
        {.language = Language::English, .dirty = true, .title = u"* Inventory and purchasing   —   Орвел-1 · Python"},
        {.language = Language::Kazakh, .sample = true, .path = u"/tmp/a.tsv", .title = u"Қойма және сатып алу   ·   a.tsv   —   Орвел-1 · Python"},  // a path wins over the sample
    };
    // clang-format on
    for (const Case& c : cases) {
        // windowTitle() takes no arguments and reads the tool, the language and documentState, so
        // all of them are set before the call, anew for each case.
        ToolScope scope(ToolKind::Stock, c.language);
        StateScope state;
        documentState.dirty = c.dirty;
        documentState.showingSample = c.sample;
        documentState.currentPath = c.path;
        EXPECT_EQ(windowTitle(), c.title);
    }
}

// Adding depends on the size of the shown table alone: 499 stock rows still leave room and 500 do
// not, while the planner stops at 100. So 500 invoices do not block a fourth payment, but 500
// payments block the next one. Edit and delete need a selected row, and -1 means there is none.
TEST(UiRefresh, CommandStatesFollowTheRowsAndTheSelection) {
    struct Case {
        ToolKind tool;
        std::size_t rows0, rows1 = 0;
        int table = 0, selected;
        CommandStates expected;  // save, export, add, edit, delete
    };
    // clang-format off
    const Case cases[] = {
        {.tool = ToolKind::Stock, .rows0 = 3, .selected = 1, .expected = {true, true, true, true, true}},
        {.tool = ToolKind::Stock, .rows0 = 0, .selected = -1, .expected = {false, false, true, false, false}},
        {.tool = ToolKind::Stock, .rows0 = 499, .selected = -1, .expected = {true, true, true, false, false}},
        {.tool = ToolKind::Stock, .rows0 = 500, .selected = 0, .expected = {true, true, false, true, true}},
        {.tool = ToolKind::Plan, .rows0 = 99, .selected = -1, .expected = {true, true, true, false, false}},
        {.tool = ToolKind::Plan, .rows0 = 100, .selected = -1, .expected = {true, true, false, false, false}},
        // No payment before an invoice exists.
        {.tool = ToolKind::Payments, .rows0 = 0, .table = 1, .selected = -1, .expected = {false, false, false, false, false}},
        {.tool = ToolKind::Payments, .rows0 = 0, .selected = -1, .expected = {false, false, true, false, false}},
        {.tool = ToolKind::Payments, .rows0 = 1, .table = 1, .selected = -1, .expected = {true, true, true, false, false}},
        {.tool = ToolKind::Payments, .rows0 = 1, .rows1 = 500, .table = 1, .selected = 4, .expected = {true, true, false, true, true}},
        {.tool = ToolKind::Payments, .rows0 = 500, .rows1 = 3, .table = 1, .selected = -1, .expected = {true, true, true, false, false}},
    };
    // clang-format on
    for (const Case& c : cases) {
        ToolScope scope(c.tool);
        StateScope state;
        documentState.currentDocument.tables[0] = rowsOf(c.rows0);
        // Both tables are filled for every tool. rows1 defaults to 0, so only the payments cases
        // that name it get rows in the second table.
        documentState.currentDocument.tables[1] = rowsOf(c.rows1, 3);
        documentState.currentTable = c.table;
        const CommandStates states = commandStates(c.selected);
        EXPECT_EQ(states, c.expected) << toolKey(c.tool) << " " << c.rows0 << "/" << c.rows1
                                      << " table " << c.table << " selected " << c.selected;
    }
}

// Each expected value equals min(requested, rows - 1). Row 5 of 3 becomes 2, the last row, and any
// request in an empty table becomes -1, no selection. A request of -1 stays -1 and does not turn
// into the first row.
TEST(UiRefresh, TheSelectionIsClampedToTheRows) {
    struct Case {
        int requested, rows, expected;
    };
    // clang-format off
    const Case cases[] = {
        {.requested = 0, .rows = 3, .expected = 0},
        {.requested = 2, .rows = 3, .expected = 2},
        {.requested = 5, .rows = 3, .expected = 2},
        {.requested = -1, .rows = 3, .expected = -1},
        {.requested = 0, .rows = 0, .expected = -1},
        {.requested = 3, .rows = 0, .expected = -1},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(rowToSelect(c.requested, c.rows), c.expected) << c.requested << " of " << c.rows;
}

}  // namespace
