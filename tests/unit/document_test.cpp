/*
 * Edits documents through setRow and flattens them through recordsText, with a ToolScope choosing
 * the tool whose tables, row limit and record format apply. Index -1 appends a row, and an
 * existing index replaces one. When a replaced row gets a new ID, the rows that refer to the old
 * one are expected to follow. Refused edits are checked against a copy taken beforehand, so a
 * half-applied change would show.
 */
#include "model/document.h"

#include "model/validation.h"
#include "test_support.h"

namespace {

// Only the name varies; the other cells pass validation, so a refusal comes from the name or from
// the row limit.
Row product(std::string name) { return {std::move(name), "26", "8", "4", "5", "2400"}; }

// Cells are ID, name, days and predecessor list, with "-" for no predecessors. A stands alone,
// last and first in the lists of B, C and D, while AB merely contains the letter, so a rename done
// by plain text replacement would damage it.
DataModel planDocument() {
    DataModel document;
    document.tables[0] = {{"A", "Brief", "2", "-"},
                          {"B", "Design", "4", "A"},
                          {"C", "Copy", "3", "C,A"},
                          {"D", "Build", "1", "A,B"},
                          {"AB", "Other", "1", "AB"}};
    return document;
}

}  // namespace

TEST(RowLimit, PerTool) {
    for (auto [tool, limit] :
         {std::pair{ToolKind::Stock, 500}, {ToolKind::Payments, 500}, {ToolKind::Plan, 100}}) {
        ToolScope scope(tool);
        EXPECT_EQ(rowLimit(), limit);
    }
}

TEST(SetRow, AppendsUntilTheTableIsFull) {
    struct Case {
        ToolKind tool;
        int table;
        std::size_t limit;
        Row row;
    };
    // clang-format off
    const Case cases[] = {
        {.tool = ToolKind::Stock, .table = 0, .limit = 500, .row = product("More")},
        {.tool = ToolKind::Plan, .table = 0, .limit = 100, .row = {"B", "Task", "1", "-"}},
        // Payments count apart from the invoices, which are full as well.
        {.tool = ToolKind::Payments, .table = 1, .limit = 500, .row = {"P2", "101", "5"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(toolKey(c.tool));
        ToolScope scope(c.tool);
        DataModel document;
        if (c.tool == ToolKind::Payments) document.tables[0].assign(500, Row{"101", "100"});
        // The table starts one row short: with a limit of 500 it holds 499 rows, the first append
        // makes 500 and the second is refused. The rows are copies of one another, so setRow must
        // also accept a repeated ID here.
        document.tables[c.table].assign(c.limit - 1, c.row);
        setRow(document, c.table, -1, c.row);
        EXPECT_EQ(document.tables[c.table].size(), c.limit);
        EXPECT_EQ(userErrorOf([&] { setRow(document, c.table, -1, c.row); }), "The table is full.");
        EXPECT_EQ(document.tables[c.table].size(), c.limit);
    }
}

TEST(SetRow, ARowIsTrimmedAndCheckedBeforeTheLimit) {
    ToolScope scope(ToolKind::Stock);
    DataModel document;
    // These 499 rows leave one place, which the next append takes, so the table is already full
    // when the empty name arrives.
    for (int i = 0; i < 499; ++i) document.tables[0].push_back(product(std::to_string(i) + "P"));
    setRow(document, 0, -1, product(" New "));
    EXPECT_EQ(document.tables[0].back()[0], "New");
    // The row is validated before the limit is looked at.
    EXPECT_EQ(userErrorOf([&] { setRow(document, 0, -1, product("")); }),
              "Enter a name of up to 48 characters.");
    EXPECT_EQ(document.tables[0].size(), 500u);
}

TEST(SetRow, ChangedInvoiceIdFollowsIntoItsPayments) {
    ToolScope scope(ToolKind::Payments);
    DataModel document;
    document.tables[0] = {{"101", "85000"}, {"102", "48000"}};
    document.tables[1] = {{"P1", "101", "50000"}, {"P2", "102", "30000"}, {"P3", "101", "1"}};
    DataModel unchanged = document;
    // The ID stays 101 and only the amount changes, so the payments must remain equal to the copy.
    setRow(document, 0, 0, {"101", "90000"});
    EXPECT_EQ(document.tables[1], unchanged.tables[1]);

    // Renaming 101 to 201 has to reach P1 and P3, which refer to it, and leave P2 on 102.
    setRow(document, 0, 0, {"201", "90000"});
    EXPECT_EQ(document.tables[0][0], (Row{"201", "90000"}));
    EXPECT_EQ(
        document.tables[1],
        (std::vector<Row>{{"P1", "201", "50000"}, {"P2", "102", "30000"}, {"P3", "201", "1"}}));
    // A payment's own ID propagates nothing.
    setRow(document, 1, 1, {"P9", "102", "30000"});
    EXPECT_EQ(document.tables[0][1][0], "102");
}

TEST(SetRow, ChangedTaskIdFollowsIntoPredecessorLists) {
    ToolScope scope(ToolKind::Plan);
    DataModel document = planDocument();
    // The empty list is stored as "-". In the other rows A becomes X wherever it is a whole ID:
    // "C,A" turns into "C,X" and "A,B" into "X,B", but "AB" stays.
    setRow(document, 0, 0, {"X", "Brief", "2", ""});
    EXPECT_EQ(document.tables[0][0], (Row{"X", "Brief", "2", "-"}));
    EXPECT_EQ(document.tables[0][1][3], "X");
    EXPECT_EQ(document.tables[0][2][3], "C,X");
    EXPECT_EQ(document.tables[0][3][3], "X,B");
    EXPECT_EQ(document.tables[0][4][3], "AB");

    // The edited row's own list follows too before it is replaced.
    document = planDocument();
    // The row is renamed from AB to Z, yet the list given with the edit keeps its AB: the rename
    // does not rewrite the new cells. Only the space after the comma is dropped.
    setRow(document, 0, 4, {"Z", "Other", "1", "AB, A"});
    EXPECT_EQ(document.tables[0][4][3], "AB,A");
}

TEST(SetRow, RefusedRowChangesNothing) {
    ToolScope scope(ToolKind::Plan);
    DataModel document = planDocument();
    const DataModel before = document;
    // Both refused edits also rename A to X, so a rename carried out before validation would show
    // up in the lists of the other tasks.
    EXPECT_EQ(userErrorOf([&] {
                  setRow(document, 0, 0, {"X", "Brief", "0", "-"});
              }),
              "Days\nEnter a whole number in the range 1–365.");
    EXPECT_EQ(userErrorOf([&] {
                  setRow(document, 0, 0, {"X", "Brief", "2", "A,,B"});
              }),
              "List unique task IDs separated by commas.");
    EXPECT_EQ(document, before);
    // The document has rows 0 to 4. Index 5 is one past the end and does not count as an append;
    // it throws and changes nothing.
    EXPECT_THROW(setRow(document, 0, 5, {"Y", "Brief", "2", "-"}), std::runtime_error);
    EXPECT_EQ(document, before);
}

TEST(RecordsText, FlattensPerTool) {
    {
        ToolScope scope(ToolKind::Stock);
        // Stock text starts with a line for the safety days, 3 by default, so even an empty
        // document gives one line.
        EXPECT_EQ(recordsText(DataModel{}, "\r\n", true), "3\r\n");
    }
    {
        ToolScope scope(ToolKind::Plan);
        // With no records there is no line end either, although the last argument asks for one.
        EXPECT_EQ(recordsText(DataModel{}, "\r\n", true), "");
    }
    ToolScope scope(ToolKind::Payments);
    EXPECT_EQ(recordsText(DataModel{}, "\n", false), "");
    DataModel document;
    document.tables[0] = {{"101", "1"}};
    // P2 names an invoice that is not in the document and the third payment is blank. Both are
    // still written, since flattening does not validate: the blank row becomes its mark P and
    // three empty cells.
    document.tables[1] = {{"P1", "101", "1"}, {"P2", "9", "2"}, {"", "", ""}};
    EXPECT_EQ(recordsText(document, "\n", false), "I\t101\t1\nP\tP1\t101\t1\nP\tP2\t9\t2\nP\t\t\t");
    // With true the separator also follows the last record; with false, as above, it only stands
    // between records.
    EXPECT_EQ(recordsText(document, "\r\n", true),
              "I\t101\t1\r\nP\tP1\t101\t1\r\nP\tP2\t9\t2\r\nP\t\t\t\r\n");
}
