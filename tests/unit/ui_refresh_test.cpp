// What the refresh derives from the document state: the title, the command states and the
// row to select.
#include "ui/refresh.h"
#include "ui_test_support.h"

namespace {

TEST(UiRefresh, TitleShowsTheUnsavedMarkAndWhereTheDocumentCameFrom) {
    struct Case {
        Language language;
        bool dirty, sample;
        std::u16string path, title;
    };
    const Case cases[] = {
        {Language::English, true, false, u"C:\\work\\items.tsv",
         u"* Inventory and purchasing   ·   items.tsv   —   Орвел-1 · Python"},
        {Language::Russian, false, true, u"",
         u"Склад и закупки   ·   Учебные данные   —   Орвел-1 · Python"},
        {Language::English, false, false, u"", u"Inventory and purchasing   —   Орвел-1 · Python"},
        {Language::English, true, false, u"", u"* Inventory and purchasing   —   Орвел-1 · Python"},
        {Language::Kazakh, false, true, u"/tmp/a.tsv",  // a path wins over the sample
         u"Қойма және сатып алу   ·   a.tsv   —   Орвел-1 · Python"},
    };
    for (const Case& c : cases) {
        ToolScope scope(ToolKind::Stock, c.language);
        StateScope state;
        documentState.dirty = c.dirty;
        documentState.showingSample = c.sample;
        documentState.currentPath = c.path;
        EXPECT_EQ(windowTitle(), c.title);
    }
}

TEST(UiRefresh, CommandStatesFollowTheRowsAndTheSelection) {
    struct Case {
        ToolKind tool;
        std::size_t rows0, rows1;
        int table, selected;
        CommandStates expected;  // save, export, add, edit, delete
    };
    const Case cases[] = {
        {ToolKind::Stock, 3, 0, 0, 1, {true, true, true, true, true}},
        {ToolKind::Stock, 0, 0, 0, -1, {false, false, true, false, false}},
        {ToolKind::Stock, 499, 0, 0, -1, {true, true, true, false, false}},
        {ToolKind::Stock, 500, 0, 0, 0, {true, true, false, true, true}},
        {ToolKind::Plan, 99, 0, 0, -1, {true, true, true, false, false}},
        {ToolKind::Plan, 100, 0, 0, -1, {true, true, false, false, false}},
        // No payment before an invoice exists.
        {ToolKind::Payments, 0, 0, 1, -1, {false, false, false, false, false}},
        {ToolKind::Payments, 0, 0, 0, -1, {false, false, true, false, false}},
        {ToolKind::Payments, 1, 0, 1, -1, {true, true, true, false, false}},
        {ToolKind::Payments, 1, 500, 1, 4, {true, true, false, true, true}},
        {ToolKind::Payments, 500, 3, 1, -1, {true, true, true, false, false}},
    };
    for (const Case& c : cases) {
        ToolScope scope(c.tool);
        StateScope state;
        documentState.currentDocument.tables[0] = rowsOf(c.rows0);
        documentState.currentDocument.tables[1] = rowsOf(c.rows1, 3);
        documentState.currentTable = c.table;
        const CommandStates states = commandStates(c.selected);
        EXPECT_EQ(states, c.expected) << toolKey(c.tool) << " " << c.rows0 << "/" << c.rows1
                                      << " table " << c.table << " selected " << c.selected;
    }
}

TEST(UiRefresh, TheSelectionIsClampedToTheRows) {
    struct Case {
        int requested, rows, expected;
    };
    const Case cases[] = {{0, 3, 0}, {2, 3, 2}, {5, 3, 2}, {-1, 3, -1}, {0, 0, -1}, {3, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(rowToSelect(c.requested, c.rows), c.expected) << c.requested << " of " << c.rows;
}

}  // namespace
