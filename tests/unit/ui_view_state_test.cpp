// What the views show, derived from the document state: captions, title, states, columns, cells.
#include "ui/main_window.h"
#include "files/file_commands.h"
#include "ui/buttons.h"
#include "ui/lists.h"
#include "ui/refresh.h"
#include "ui_test_support.h"

namespace {

// The cut comes after the last separator of either kind, so "dir\sub/last.tsv" gives "last.tsv"
// although both slashes occur. A path with no separator is its own name, and one that ends in a
// separator has an empty name.
TEST(UiViewState, FileNameIsWhatFollowsTheLastSeparator) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"C:\\data\\items.tsv", u"items.tsv"},
        {u"/home/user/plan.tsv", u"plan.tsv"},
        {u"C:\\mixed/sub\\Склад.tsv", u"Склад.tsv"},
        {u"dir\\sub/last.tsv", u"last.tsv"},
        {u"items.tsv", u"items.tsv"},
        {u"C:\\folder\\", u""},
        {u"", u""},
    };
    // The path is turned into UTF-8 so that a failed case can be told apart in the test output.
    for (const auto& [path, name] : cases) EXPECT_EQ(fileNameOf(path), name) << toUtf8(path);
}

// The title is built from up to four parts: the "* " mark when dirty, the tool's title, the
// document's origin and the product caption. With neither a path nor the sample, the origin goes
// together with its dot separator, so no empty gap is left. When both are set the path wins, as
// the Kazakh case shows.
TEST(UiViewState, TitleShowsTheUnsavedMarkAndWhereTheDocumentCameFrom) {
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
        // Tool, language and document state are set up anew for each case, so a path or mark from
        // one case can't reach the next title.
        ToolScope scope(ToolKind::Stock, c.language);
        StateScope state;
        documentState.dirty = c.dirty;
        documentState.showingSample = c.sample;
        documentState.currentPath = c.path;
        EXPECT_EQ(windowTitle(), c.title);
    }
}

// A caption may carry a live value: the row count of a table or the safety days. A button that the
// tool doesn't have gets an empty caption instead of an error, which is why the Stock tool expects
// nothing for cmdTable1.
TEST(UiViewState, ButtonCaptionsCarryTheirValues) {
    StateScope state;
    documentState.currentDocument.tables[0] = rowsOf(3);
    // The two counts differ on purpose of the check: Invoices must show 3 and Payments 12, so
    // swapped tables would fail. The 3 passed here is the cell count of a payment row.
    documentState.currentDocument.tables[1] = rowsOf(12, 3);
    documentState.currentDocument.safetyDays = "14";
    struct Case {
        ToolKind tool;
        Language language;
        int id;
        std::u16string caption;
    };
    const Case cases[] = {
        {ToolKind::Stock, Language::English, cmdAdd, u"+  Add"},
        {ToolKind::Stock, Language::English, cmdNew, u"New"},
        {ToolKind::Stock, Language::English, cmdSafety, u"Safety days   ·   14"},
        {ToolKind::Stock, Language::Russian, cmdSafety, u"Резерв, дней   ·   14"},
        {ToolKind::Payments, Language::English, cmdTable1, u"Invoices   ·   3"},
        {ToolKind::Payments, Language::English, cmdTable2, u"Payments   ·   12"},
        {ToolKind::Payments, Language::English, cmdSafety, u""},  // not created here
        {ToolKind::Stock, Language::English, cmdTable1, u""},
        {ToolKind::Plan, Language::English, cmdSafety, u""},
    };
    // The document set above stays the same under all the tools; only the tool and language
    // change, so the captions differ through those alone.
    for (const Case& c : cases) {
        ToolScope scope(c.tool, c.language);
        EXPECT_EQ(buttonCaption(c.id), c.caption) << toolKey(c.tool) << " " << c.id;
    }
    ToolScope english(ToolKind::Plan, Language::English);
    const std::pair<int, const char*> plainCaptions[] = {
        {cmdNew, "new"},       {cmdOpen, "open"}, {cmdSave, "save"},     {cmdDemo, "demo"},
        {cmdExport, "export"}, {cmdEdit, "edit"}, {cmdDelete, "delete"},
    };
    // These captions carry no value, so they must equal the dictionary text of their key exactly,
    // with no sign or count added.
    for (const auto& [id, key] : plainCaptions) EXPECT_EQ(buttonCaption(id), uiText(key)) << id;
}

// Save and export need a row in the first table, add needs room in the shown table, and edit and
// delete need a selected row, where -1 means none.
TEST(UiViewState, CommandStatesFollowTheRowsAndTheSelection) {
    struct Case {
        ToolKind tool;
        std::size_t rows0, rows1;
        int table, selected;
        CommandStates expected;  // save, export, add, edit, delete
    };
    // The limits are tested on both sides: 499 stock rows still allow an add and 500 don't, with
    // 99 and 100 for the plan. The limit counts the shown table only, so 500 invoices with 3
    // payments still allow a new payment.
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
        // This has to be set before the states are asked for, because whether a row can be added
        // depends on the table shown.
        documentState.currentTable = c.table;
        const CommandStates states = commandStates(c.selected);
        EXPECT_EQ(states, c.expected) << toolKey(c.tool) << " " << c.rows0 << "/" << c.rows1
                                      << " table " << c.table << " selected " << c.selected;
    }
}

// Report columns depend on the tool alone, while input columns also depend on the shown table.
TEST(UiViewState, ColumnsFollowTheToolAndTheShownTable) {
    StateScope state;
    ToolScope plan(ToolKind::Plan, Language::English);
    // The plan's text record has five result headers; the sixth, "Timeline", is added because the
    // plan's rules have the timeline flag set.
    EXPECT_EQ(reportColumns(),
              (std::vector<std::u16string>{u"ID", u"Task", u"First day", u"Last day",
                                           u"Slack in days", u"Timeline"}));
    EXPECT_EQ(inputColumns(), currentToolTexts().columns[0]);
    // This scope is nested in the plan one and takes over from here. Payments has no timeline, so
    // its report columns are the result headers unchanged.
    ToolScope payments(ToolKind::Payments, Language::English);
    EXPECT_EQ(reportColumns(), currentToolTexts().resultHeaders);
    EXPECT_EQ(inputColumns(), (std::vector<std::u16string>{u"Invoice ID", u"Amount, ₸"}));
    // Only the shown table changes here, and the input columns must follow without the tool being
    // set again.
    documentState.currentTable = 1;
    EXPECT_EQ(inputColumns(),
              (std::vector<std::u16string>{u"Payment ID", u"Invoice ID", u"Amount, ₸"}));
}

// Grouping starts at the first report column after the text columns: column 1 for Stock and
// Payments, column 2 for Plan. A task named "12345" in column 1 therefore stays as it is, while
// 1234 in column 2 becomes "1,234". Input cells are shown as entered.
TEST(UiViewState, OnlyReportNumberColumnsAreGrouped) {
    struct Case {
        ToolKind tool;
        Language language;
        const char* cell;
        std::size_t column;
        bool report;
        std::u16string text;
    };
    const Case cases[] = {
        {ToolKind::Stock, Language::English, "1234", 0, true, u"1234"},  // the product name
        {ToolKind::Stock, Language::English, "1234", 1, true, u"1,234"},
        {ToolKind::Stock, Language::Russian, "1234567", 4, true, u"1 234 567"},
        {ToolKind::Stock, Language::English, "2400", 5, false, u"2400"},  // input as entered
        {ToolKind::Payments, Language::English, "101", 0, true, u"101"},
        {ToolKind::Payments, Language::English, "85000", 1, true, u"85,000"},
        {ToolKind::Plan, Language::English, "12345", 1, true, u"12345"},  // a task name
        {ToolKind::Plan, Language::English, "1234", 2, true, u"1,234"},
        {ToolKind::Plan, Language::English, "Ёлка", 1, true, u"Ёлка"},
    };
    for (const Case& c : cases) {
        ToolScope scope(c.tool, c.language);
        EXPECT_EQ(listCellText(c.cell, c.column, c.report), c.text)
            << toolKey(c.tool) << " " << c.cell << " column " << c.column;
    }
    // 0xC3 opens a two-byte UTF-8 sequence and 0x28 can't continue it. The cell must be refused
    // with the user's message even where no grouping applies.
    EXPECT_EQ(userErrorOf([] { listCellText("\xC3\x28", 0, false); }), textOf("invalid"));
}

// A request past the end falls back to the last row, so 5 of 3 gives 2. A request for none stays
// -1, and an empty list gives -1 whatever was asked, since row 0 doesn't exist there.
TEST(UiViewState, TheSelectionIsClampedToTheRows) {
    struct Case {
        int requested, rows, expected;
    };
    const Case cases[] = {{0, 3, 0}, {2, 3, 2}, {5, 3, 2}, {-1, 3, -1}, {0, 0, -1}, {3, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(rowToSelect(c.requested, c.rows), c.expected) << c.requested << " of " << c.rows;
}

}  // namespace
