// Deleting a row: which rows may go, the question, and the row selected after; the change is
// made on a copy, calculated, and only then committed.
#include "ui/refresh.h"
#include "ui/row_operations.h"
#include "ui_test_support.h"

namespace {

// The fixture adds nothing to the shared one. It exists as a type of its own because the test
// framework names the suite after it.
class UiRowOperations : public SessionTest {};

// The row that moves up into the gap keeps the deleted row's index, so deleting 2 of 5 selects 2,
// now holding key 4. Deleting the last row leaves no such row: 4 of 5 ends at 3, and the only row
// ends at -1.
TEST_F(UiRowOperations, DeletingSelectsTheRowThatTookThePlace) {
    struct Case {
        std::size_t count;
        int deleted;
        int selected;  // after the refresh clamps it
        std::vector<std::string> left;
    };
    // clang-format off
    const Case cases[] = {
        {.count = 5, .deleted = 2, .selected = 2, .left = {"1", "2", "4", "5"}},
        {.count = 5, .deleted = 4, .selected = 3, .left = {"1", "2", "3", "4"}},
        {.count = 5, .deleted = 0, .selected = 0, .left = {"2", "3", "4", "5"}},
        {.count = 1, .deleted = 0, .selected = -1, .left = {}},
    };
    // clang-format on
    ToolScope stock(ToolKind::Stock);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.deleted) + " of " + std::to_string(c.count));
        // Loading the empty document resets the flag and the status left by the previous case, so
        // the dirty mark and the text checked below can only come from this deletion.
        loadDocument("", u"", false);
        // The rows go straight into the document without a calculation, so the report knows
        // nothing of them until deleteRow runs one.
        documentState.currentDocument.tables[0] = rowsOf(c.count, 6);
        // The load above records a refresh of its own, which would otherwise be counted with the
        // one from the deletion.
        refreshes.clear();
        // The keys made by rowsOf count from 1 and the row indexes from 0.
        EXPECT_EQ(deletionKey(c.deleted), std::to_string(c.deleted + 1));
        deleteRow(c.deleted);
        EXPECT_EQ(keysOf(0), c.left);
        EXPECT_EQ(documentState.currentReport.rowCount(), c.left.size());
        ASSERT_EQ(refreshes.size(), 1u);
        // What the refresh receives is the raw request; rowToSelect is applied here to get the row
        // that ends up selected.
        EXPECT_EQ(rowToSelect(refreshes[0], static_cast<int>(c.left.size())), c.selected);
        EXPECT_TRUE(documentState.dirty);
        EXPECT_EQ(documentState.statusText, u"Unsaved changes");
    }
    // With the only row gone nothing is calculated, and the totals are zero.
    EXPECT_EQ(documentState.currentReport.totals, (Row{"0", "0", "0"}));
}

// The refusal already comes from deletionKey, which supplies the text for the question, so the
// user is not asked about an invoice that cannot go.
TEST_F(UiRowOperations, AnInvoiceThatPaymentsNameIsNotDeleted) {
    loadSample(ToolKind::Payments, Language::Russian);
    const Snapshot before = snapshot();
    for (int invoice : {0, 1, 2})
        EXPECT_EQ(userErrorOf([&] { deletionKey(invoice); }), textOf("linkedInvoice")) << invoice;
    EXPECT_EQ(snapshot(), before);

    // A payment naming an invoice that does not exist is deleted after the question.
    documentState.currentTable = 1;
    // Index 5 is P5 because the sample holds P3 twice, and both rows stay after the deletion.
    EXPECT_EQ(deleteQuestion(deletionKey(5)), u"Удалить выбранную строку?\nP5");
    deleteRow(5);
    EXPECT_EQ(keysOf(1), (std::vector<std::string>{"P1", "P2", "P3", "P3", "P4"}));
    // Five rows remain, so 5 lies one past the end; the request is passed on as it is and left for
    // rowToSelect to clamp.
    EXPECT_EQ(refreshes, std::vector<int>{5});
}

TEST_F(UiRowOperations, AnInvoiceNoPaymentNamesIsDeleted) {
    loadSample(ToolKind::Payments);
    // Invoice 104 is added here because the sample's three invoices are all named by payments, as
    // the test above shows.
    documentState.currentDocument.tables[0].push_back({"104", "500"});
    EXPECT_EQ(deletionKey(3), "104");
    deleteRow(3);
    EXPECT_EQ(keysOf(0), (std::vector<std::string>{"101", "102", "103"}));
}

// An error raised by the calculation has to leave deleteRow before the document, the report or the
// status is touched, and before a refresh is requested.
TEST_F(UiRowOperations, ADeletionTheCalculationRefusesChangesNothing) {
    loadSample(ToolKind::Plan);
    const Snapshot before = snapshot();
    // An answer that begins with an exclamation mark plays the calculation's refusal. The user
    // sees the translated reason, then the detail after the colon on a line of its own.
    fake.script.answer = "!Unknown predecessor: A";
    EXPECT_EQ(userErrorOf([] { deleteRow(0); }), textOf("missing") + "\nA");
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(refreshes.empty());
}

// The rows are inserted after the selected one, or at the end when the selection is -1. The first
// pasted row becomes the selected one: index 1 after row 0, and index 5 when the five sample rows
// come first.
TEST_F(UiRowOperations, PastedRowsGoAfterTheSelectedRowInOneCalculation) {
    struct Case {
        int selected;
        std::vector<std::string> keys;
        int firstPasted;
    };
    const Case cases[] = {
        {.selected = 0, .keys = {"A", "X", "Y", "B", "C", "D", "E"}, .firstPasted = 1},
        {.selected = 4, .keys = {"A", "B", "C", "D", "E", "X", "Y"}, .firstPasted = 5},
        {.selected = -1, .keys = {"A", "B", "C", "D", "E", "X", "Y"}, .firstPasted = 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        loadSample(ToolKind::Plan);
        // The heading line is recognised and not pasted, and the apostrophe in front of the dash
        // is dropped, so the cell arrives as a plain dash.
        pasteRows(u"ID\tTask\tDays\tPredecessors\r\nX\tFirst\t1\t'-\r\nY\tNext\t2\tX\r\n",
                  c.selected);
        EXPECT_EQ(keysOf(0), c.keys);
        EXPECT_EQ(documentState.currentDocument.tables[0][c.firstPasted],
                  (Row{"X", "First", "1", "-"}));
        // Two rows cost a single calculation. The count is 1 in each pass, so loadSample has to
        // leave it at zero.
        EXPECT_EQ(fakeScript.calls, 1);
        EXPECT_EQ(refreshes, std::vector<int>{c.firstPasted});
        EXPECT_EQ(documentState.currentReport.rowCount(), 7u);
        EXPECT_TRUE(documentState.dirty);
        // A language switch re-reads the sample as long as it is untouched, so pasted rows have to
        // end that state.
        EXPECT_FALSE(documentState.showingSample);
        EXPECT_EQ(documentState.statusText, u"Unsaved changes");
    }
}

TEST_F(UiRowOperations, MarkedPaymentsLinesFillBothTables) {
    loadSample(ToolKind::Payments);
    documentState.currentTable = 1;
    pasteRows(u"I\t104\t500\r\nP\tP6\t104\t500\r\n", 0);
    EXPECT_EQ(keysOf(0), (std::vector<std::string>{"101", "102", "103", "104"}));
    EXPECT_EQ(keysOf(1), (std::vector<std::string>{"P1", "P6", "P2", "P3", "P3", "P4", "P5"}));
    EXPECT_EQ(refreshes, std::vector<int>{1});
    EXPECT_EQ(fakeScript.calls, 1);
}

TEST_F(UiRowOperations, ARefusedPasteChangesNothing) {
    loadSample(ToolKind::Stock);
    const Snapshot before = snapshot();
    // The first line is complete with six cells and the second has five. One bad line refuses the
    // whole paste, so the good line is not kept either.
    EXPECT_EQ(userErrorOf([] { pasteRows(u"Pens\t1\t2\t3\t4\t5\nInk\t1\t2\t3\t4\n", 0); }),
              "Error in the pasted data, line 2\nThe line has fewer cells than the table has "
              "columns.");
    // The calculation refuses a duplicate name: shown as Apply shows it, under the line.
    fake.script.answer = "!Duplicate item: Pens";
    EXPECT_EQ(userErrorOf([] { pasteRows(u"Pens\t1\t2\t3\t4\t5\n", 0); }),
              "Error in the pasted data, line 1\n" + textOf("repeat") + "\nPens");
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(refreshes.empty());
}

// A refusal of the calculation that concerns a pasted row names that row's line of the copied
// text; one that concerns only rows already in the table is shown as Apply shows it.
TEST_F(UiRowOperations, CalculationRefusalsOfPastedRowsNameTheirLine) {
    struct Case {
        ToolKind tool;
        int table, selected;
        std::u16string text;
        std::string answer;
        std::string error;
    };
    const std::string line = "Error in the pasted data, line ";
    // clang-format off
    const Case cases[] = {
        // The sample's Pens stands after the pasted one, which is the row in the way.
        {ToolKind::Stock, 0, 0, u"Ink\t1\t2\t3\t4\t5\r\n\r\n Pens \t1\t2\t3\t4\t5\r\n",
         "!Duplicate item: Pens", line + "3\n" + textOf("repeat") + "\nPens"},
        {ToolKind::Stock, 0, -1, u"Ink\t1\t2\t3\t4\t5\nGlue\t1\t2\t3\t4\t5\nInk\t1\t2\t3\t4\t5\n",
         "!Duplicate item: Ink", line + "3\n" + textOf("repeat") + "\nInk"},
        {ToolKind::Stock, 0, -1, u"Ink\t1\t2\t3\t4\t5\n",
         "!Duplicate item: Folders", textOf("repeat") + "\nFolders"},
        {ToolKind::Payments, 1, 0, u"Payment ID\tInvoice ID\tAmount, ₸\nP7\t101\t5\nP8\tСФ-001\t5\n",
         "!Invalid ID: СФ-001", line + "3\n" + textOf("id") + "\nСФ-001"},
        {ToolKind::Payments, 0, 0, u"I\t104\t5\nI\t101\t9\n",
         "!Duplicate invoice: 101", line + "2\n" + textOf("repeat") + "\n101"},
        {ToolKind::Payments, 1, -1, u"P6\t101\t5\nP1\t101\t50000\nP1\t102\t50000\n",
         "!Conflicting payment: P1", line + "3\n" + textOf("conflict") + "\nP1"},
        {ToolKind::Plan, 0, -1, u"P1\tOne\t1\t-\nP2\tTwo\t1\tZZ\n",
         "!Unknown predecessor: P2: ZZ", line + "2\n" + textOf("missing") + "\nP2: ZZ"},
        {ToolKind::Plan, 0, 1, u"X\tOne\t1\tE,Y\nY\tTwo\t1\tX\n",
         "!Dependency cycle: X \u2192 Y \u2192 X", line + "1\n" + textOf("cycle") + "\nX \u2192 Y \u2192 X"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        loadSample(c.tool);
        documentState.currentTable = c.table;
        const Snapshot before = snapshot();
        fake.script.answer = c.answer;
        EXPECT_EQ(userErrorOf([&] { pasteRows(c.text, c.selected); }), c.error);
        EXPECT_EQ(snapshot(), before);
        // Without this the refusal would still be in force when the next pass loads its sample.
        fake.script.answer.reset();
    }
}

}  // namespace
