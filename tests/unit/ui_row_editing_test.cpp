// Adding, editing and deleting rows and the safety days: a copy is changed and calculated, and
// only a successful calculation commits it. The script is a stand-in for calculate.
#include <algorithm>

#include "calc/python_runtime.h"
#include "files/tsv.h"
#include "stand_in_calculate.h"
#include "ui/row_dialog.h"
#include "ui/row_operations.h"
#include "ui/session.h"
#include "files/file_commands.h"
#include "ui/buttons.h"
#include "ui/lists.h"
#include "ui/refresh.h"
#include "ui_test_support.h"

namespace {

// What a refused change must leave alone. The defaulted comparison covers exactly these fields, so
// a field added to DocumentState is not checked until it is added here and in snapshot().
struct Snapshot {
    DataModel document;
    Report report;
    std::u16string path, status;
    bool dirty, sample;
    int table;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot() {
    const DocumentState& s = documentState;
    // The values are matched to the fields by position. Path and status have the same type, and so
    // do dirty and sample, so a swapped pair would still compile. The result holds copies and does
    // not follow later changes.
    return {s.currentDocument, s.currentReport, s.currentPath, s.statusText,
            s.dirty,           s.showingSample, s.currentTable};
}

// The first field of a row is its key: the invoice number, the payment number or the task's id.
// The keys come in table order, with repeated ones kept.
std::vector<std::string> keysOf(int table) {
    std::vector<std::string> keys;
    for (const Row& row : documentState.currentDocument.tables[table]) keys.push_back(row[0]);
    return keys;
}

// Turns the narrow strings of the cases into the UTF-16 texts that applyRowEdit expects from the
// dialog's fields.
std::vector<std::u16string> widen(const std::vector<std::string>& values) {
    std::vector<std::u16string> texts;
    for (const std::string& value : values) texts.push_back(toWide(value));
    return texts;
}

// googletest builds a new fixture for each test, so the three scopes begin and end with it. A test
// starts in the payments tool in English and usually calls loadSample to choose its own tool and
// language.
class RowEditing : public ::testing::Test {
protected:
    ToolScope tool{ToolKind::Payments, Language::English};
    StateScope state;
    StandInScope standInScope;

    // The tool's sample, loaded as at start, with nothing refreshed yet.
    static void loadSample(ToolKind kind, Language language = Language::English) {
        // Tool and language come first, because currentToolTexts() picks the sample by them.
        currentTool = kind;
        currentLanguage = language;
        loadDocument(currentToolTexts().sample, u"", true);
        // Cleared after the load, so that the tests count only the refreshes and calculations of
        // their own action. Clearing earlier would leave the load's traces in the counts.
        refreshes.clear();
        standIn.calls = 0;
    }

    // Opens the dialog for the row and applies it with the given texts.
    static void edit(int row, const std::vector<std::string>& values, bool setting = false) {
        // Both halves run here without a window. The request depends on the current tool and
        // table, so these have to be chosen before the call.
        const std::optional<RowEditRequest> request = makeRowEditRequest(row, setting);
        ASSERT_TRUE(request.has_value());
        applyRowEdit(*request, widen(values));
    }
};

TEST_F(RowEditing, TheRequestShowsTheTablesFieldsCaptionAndHint) {
    struct Case {
        ToolKind tool;
        // A row of -1 means a new row. In setting mode the shown values do not depend on the row,
        // as the cases with rows 2 and -1 both expect the same single field.
        int table, row;
        bool setting;
        std::u16string caption;
        const char* hint;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {ToolKind::Stock,
         0,
         -1,
         false,
         u"Add   ·   Product",
         "editHint",
         {"", "0", "1", "1", "1", "0"}},
        {ToolKind::Stock,
         0,
         1,
         false,
         u"Edit   ·   Product",
         "editHint",
         {"Pens", "82", "7", "5", "10", "180"}},
        {ToolKind::Stock, 0, 2, true, u"Safety stock in days", "days", {"3"}},
        {ToolKind::Stock, 0, -1, true, u"Safety stock in days", "days", {"3"}},
        {ToolKind::Payments, 0, -1, false, u"Add   ·   Invoice", "move", {"", "1"}},
        {ToolKind::Payments,
         1,
         5,
         false,
         u"Edit   ·   Payment",
         "duplicate",
         {"P5", "109", "7000"}},
        // Whatever row is selected, a new payment pays the first invoice.
        {ToolKind::Payments, 1, -1, false, u"Add   ·   Payment", "duplicate", {"", "101", "1"}},
        {ToolKind::Plan, 0, -1, false, u"Add   ·   Task", "predecessor", {"", "", "1", "-"}},
        {ToolKind::Plan,
         0,
         4,
         false,
         u"Edit   ·   Task",
         "predecessor",
         {"E", "Launch", "1", "C,D"}},
    };
    for (const Case& c : cases) {
        loadSample(c.tool);
        // The table decides the caption, hint, labels and default values, so it is chosen before
        // the request is made.
        documentState.currentTable = c.table;
        SCOPED_TRACE(toUtf8(c.caption) + " row " + std::to_string(c.row));
        const std::optional<RowEditRequest> request = makeRowEditRequest(c.row, c.setting);
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->settingMode, c.setting);
        // The request carries the row on to applyRowEdit, which needs it to know which row to
        // replace, or which one to keep selected after the safety days change.
        EXPECT_EQ(request->rowIndex, c.row);
        EXPECT_EQ(request->caption, c.caption);
        EXPECT_EQ(request->hint, uiText(c.hint));
        EXPECT_EQ(request->values, c.values);
        EXPECT_EQ(request->labels, c.setting ? std::vector<std::u16string>{u"Safety days"}
                                             : currentToolTexts().columns[c.table]);
    }
}

TEST_F(RowEditing, NoDialogForARowPastTheEndAndNoPaymentWithoutInvoices) {
    loadSample(ToolKind::Payments);
    documentState.currentTable = 1;
    // Payments have the rows 0 to 5 and invoices 0 to 2, so the first row past each end is tested.
    // The result is an empty request, and no error is raised.
    for (int row : {6, 7, 100}) EXPECT_FALSE(makeRowEditRequest(row, false).has_value()) << row;
    documentState.currentTable = 0;
    EXPECT_FALSE(makeRowEditRequest(3, false).has_value());

    documentState.currentDocument.tables[0].clear();
    documentState.currentTable = 1;
    // With no invoice to name, the payments table raises an error for a new payment and also for
    // row 0, which is still there, as only the invoices were cleared.
    EXPECT_EQ(userErrorOf([] { makeRowEditRequest(-1, false); }), textOf("invoiceFirst"));
    EXPECT_EQ(userErrorOf([] { makeRowEditRequest(0, false); }), textOf("invoiceFirst"));
}

TEST_F(RowEditing, OnlyThePlannersPredecessorsTakeLongText) {
    const struct {
        ToolKind tool;
        std::size_t field;
        int limit;
    } cases[] = {{ToolKind::Plan, 3, 1800}, {ToolKind::Plan, 0, 96},  {ToolKind::Plan, 2, 96},
                 {ToolKind::Stock, 3, 96},  {ToolKind::Stock, 5, 96}, {ToolKind::Payments, 2, 96}};
    for (const auto& c : cases) {
        // The limit depends on both the tool and the field's index. Setting the tool is enough, as
        // no document is needed to ask for it.
        currentTool = c.tool;
        EXPECT_EQ(fieldTextLimit(c.field), c.limit) << int(c.tool) << " field " << c.field;
    }
}

TEST_F(RowEditing, ApplyingUnchangedFieldsStillMarksTheDocumentChanged) {
    loadSample(ToolKind::Stock);
    const DataModel before = documentState.currentDocument;
    edit(1, {"Pens", "82", "7", "5", "10", "180"});
    EXPECT_EQ(documentState.currentDocument, before);
    EXPECT_TRUE(documentState.dirty);
    EXPECT_FALSE(documentState.showingSample);
    EXPECT_EQ(documentState.statusText, u"Unsaved changes");
    // Exactly one calculation runs even though no value changed: Apply does not look for
    // differences, which is also why the document counts as changed.
    EXPECT_EQ(standIn.calls, 1);
    EXPECT_EQ(refreshes, std::vector<int>{1});
}

TEST_F(RowEditing, ANewRowIsTrimmedAppendedAndSelected) {
    loadSample(ToolKind::Stock);
    // The texts have blanks and line breaks at either end. The stored row must hold none of them,
    // as the expected row below shows.
    edit(-1, {"  Tape \r\n", "\n4", "1 ", " 2", "1", "90"});
    EXPECT_EQ(documentState.currentDocument.tables[0].back(),
              (Row{"Tape", "4", "1", "2", "1", "90"}));
    EXPECT_EQ(documentState.currentReport.rows.size(), 4u);
    // The new row goes to the end, after the sample's rows 0 to 2, and the refresh is asked to
    // select its index, 3.
    EXPECT_EQ(refreshes, std::vector<int>{3});
}

TEST_F(RowEditing, TheSafetyDaysKeepTheSelectedRow) {
    loadSample(ToolKind::Stock);
    edit(2, {" 10 "}, true);
    EXPECT_EQ(documentState.currentDocument.safetyDays, "10");
    // Only safetyDays may differ from the sample. Row 2, passed along with the setting, serves the
    // selection alone and keeps its contents.
    EXPECT_EQ(documentState.currentDocument.tables,
              parseDocument(currentToolTexts().sample).tables);
    EXPECT_TRUE(documentState.dirty);
    EXPECT_EQ(refreshes, std::vector<int>{2});
}

TEST_F(RowEditing, ARenamedInvoiceTakesItsPaymentsAlong) {
    loadSample(ToolKind::Payments);
    // Changing the key of row 1 from 102 to 112 also has to change the payments that name it, or
    // they would point to an invoice that no longer exists.
    edit(1, {"112", "48000"});
    const std::vector<Row>& payments = documentState.currentDocument.tables[1];
    std::vector<std::string> invoices;
    for (const Row& payment : payments) invoices.push_back(payment[1]);
    EXPECT_EQ(invoices, (std::vector<std::string>{"101", "101", "112", "112", "103", "109"}));
    EXPECT_EQ(keysOf(0), (std::vector<std::string>{"101", "112", "103"}));
}

TEST_F(RowEditing, ARenamedTaskIsRenamedInThePredecessorLists) {
    loadSample(ToolKind::Plan);
    // The first task changes its id from A to X. Its dependants are found by the ids in their
    // lists, so both lists naming A must now say X, while B and C,D stay.
    edit(0, {"X", "Brief", "2", "-"});
    std::vector<std::string> predecessors;
    for (const Row& task : documentState.currentDocument.tables[0]) predecessors.push_back(task[3]);
    EXPECT_EQ(predecessors, (std::vector<std::string>{"-", "X", "X", "B", "C,D"}));
}

TEST_F(RowEditing, ARefusedChangeLeavesEverythingAsItWas) {
    struct Case {
        const char* what;
        ToolKind tool;
        int row;
        bool setting;
        std::vector<std::u16string> texts;
        std::string rejection;
        std::string message;
    };
    currentLanguage = Language::Russian;  // the messages below are Russian
    // A high surrogate with no low one after it cannot be converted to UTF-8. Inside the task's
    // name it has to make the whole edit fail, although the other fields are valid.
    const std::u16string lone(1, char16_t(0xD800));
    // textOf is called while this array is being filled, so the language has to be set before it.
    const Case cases[] = {
        {"bad amount", ToolKind::Payments, 0, false, {u"101", u"12x"}, "", ""},
        {"script refuses",
         ToolKind::Payments,
         -1,
         false,
         {u"101", u"5"},
         "Duplicate invoice: 101",
         textOf("repeat") + "\n101"},
        {"unpaired surrogate",
         ToolKind::Plan,
         1,
         false,
         {u"B", u"De" + lone, u"4", u"A"},
         "",
         textOf("invalid")},
        {"safety out of range",
         ToolKind::Stock,
         -1,
         true,
         {u"400"},
         "",
         "Резерв, дней\nВведите целое число в диапазоне 0–365."},
        {"safety not a number",
         ToolKind::Stock,
         0,
         true,
         {u""},
         "",
         "Резерв, дней\nВведите целое число в диапазоне 0–365."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadSample(c.tool, Language::Russian);
        // Changed once, so that a refusal has a dirty state to keep.
        const Row first = documentState.currentDocument.tables[0][0];
        // An edit that changes no value still succeeds and sets dirty and the status text. The
        // snapshot then differs from a freshly loaded sample, and a refusal that reset these would
        // be noticed.
        edit(0, first);
        refreshes.clear();
        const Snapshot before = snapshot();
        const std::optional<RowEditRequest> request = makeRowEditRequest(c.row, c.setting);
        ASSERT_TRUE(request.has_value());
        // Set after the load and the first edit, which also calculate and have to pass. From here
        // on only the change under test can be refused.
        standIn.rejection = c.rejection;
        // The script's refusal reaches the user in translated form: the message for a repeated
        // key, then the key 101 on a second line.
        const std::string message = userErrorOf([&] { applyRowEdit(*request, c.texts); });
        if (!c.message.empty()) {
            EXPECT_EQ(message, c.message);
        }
        // The comparison is made inside EXPECT_TRUE, so a failure tells that something changed but
        // not which field.
        EXPECT_TRUE(snapshot() == before);
        EXPECT_TRUE(refreshes.empty());
        // Emptied for the next case, which begins with a load and an edit that must be accepted.
        standIn.rejection.clear();
    }
}

TEST_F(RowEditing, AFullTableRefusesANewRow) {
    loadSample(ToolKind::Plan);
    // Rows are added to the live table directly, from T5 after the sample's five tasks up to T99.
    // The table is then exactly full, and the snapshot is taken after that.
    std::vector<Row>& tasks = documentState.currentDocument.tables[0];
    while (tasks.size() < 100) tasks.push_back({"T" + std::to_string(tasks.size()), "t", "1", "-"});
    const Snapshot before = snapshot();
    // Z is a valid task with a new key, so the size of the table is the only ground for refusing
    // it.
    EXPECT_EQ(userErrorOf([] { edit(-1, {"Z", "z", "1", "-"}); }), textOf("limit"));
    EXPECT_TRUE(snapshot() == before);
}

TEST_F(RowEditing, DeletingSelectsTheRowThatTookThePlace) {
    struct Case {
        std::size_t count;
        int deleted;
        int selected;  // after the refresh clamps it
        std::vector<std::string> left;
    };
    // The single-row case has to stay last, because the check of the totals after the loop reads
    // the state it leaves behind.
    const Case cases[] = {
        {5, 2, 2, {"1", "2", "4", "5"}},
        {5, 4, 3, {"1", "2", "3", "4"}},
        {5, 0, 0, {"2", "3", "4", "5"}},
        {1, 0, -1, {}},
    };
    ToolScope stock(ToolKind::Stock);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.deleted) + " of " + std::to_string(c.count));
        // Each case starts from an empty document that is not a sample. The rows are then put in
        // directly, with keys counting from 1, so row 2 has the key 3.
        loadDocument("", u"", false);
        documentState.currentDocument.tables[0] = rowsOf(c.count, 6);
        refreshes.clear();
        EXPECT_EQ(deletionKey(c.deleted), std::to_string(c.deleted + 1));
        deleteRow(c.deleted);
        EXPECT_EQ(keysOf(0), c.left);
        EXPECT_EQ(documentState.currentReport.rows.size(), c.left.size());
        // The entry is read by index next, so the test stops here if there was no refresh.
        ASSERT_EQ(refreshes.size(), 1u);
        // deleteRow leaves the clamping to the refresh, so the test does it here. Deleting row 4
        // of 5 leaves four rows, and the selection becomes 3. Deleting row 2 keeps 2, now the row
        // that followed it.
        EXPECT_EQ(rowToSelect(refreshes[0], static_cast<int>(c.left.size())), c.selected);
        EXPECT_TRUE(documentState.dirty);
        EXPECT_EQ(documentState.statusText, u"Unsaved changes");
    }
    // With the only row gone nothing is calculated, and the totals are zero.
    EXPECT_EQ(documentState.currentReport.totals, (Row{"0", "0", "0"}));
}

TEST_F(RowEditing, AnInvoiceThatPaymentsNameIsNotDeleted) {
    loadSample(ToolKind::Payments, Language::Russian);
    const Snapshot before = snapshot();
    // Each of the three invoices is named by at least one payment, so deletionKey refuses before
    // any question is asked. It only looks at the document, and the snapshot must stay equal.
    for (int invoice : {0, 1, 2})
        EXPECT_EQ(userErrorOf([&] { deletionKey(invoice); }), textOf("linkedInvoice")) << invoice;
    EXPECT_TRUE(snapshot() == before);

    // A payment naming an invoice that does not exist is deleted after the question.
    documentState.currentTable = 1;
    // The same deletionKey that guards invoices returns the payment's key, which the question
    // shows on its second line. P5 names invoice 109, and the missing invoice does not stand in
    // the way.
    EXPECT_EQ(deleteQuestion(deletionKey(5)), u"Удалить выбранную строку?\nP5");
    deleteRow(5);
    EXPECT_EQ(keysOf(1), (std::vector<std::string>{"P1", "P2", "P3", "P3", "P4"}));
    // The refresh gets the deleted index 5, although the five rows left end at 4. Bringing it into
    // range is the task of rowToSelect.
    EXPECT_EQ(refreshes, std::vector<int>{5});
}

TEST_F(RowEditing, AnInvoiceNoPaymentNamesIsDeleted) {
    loadSample(ToolKind::Payments);
    // The sample has no invoice without payments, so one is added directly to the document. No
    // payment names 104, and deletionKey returns its key without an error.
    documentState.currentDocument.tables[0].push_back({"104", "500"});
    EXPECT_EQ(deletionKey(3), "104");
    deleteRow(3);
    EXPECT_EQ(keysOf(0), (std::vector<std::string>{"101", "102", "103"}));
}

TEST_F(RowEditing, ADeletionTheCalculationRefusesChangesNothing) {
    loadSample(ToolKind::Plan);
    const Snapshot before = snapshot();
    // Unlike a linked invoice, a task that others depend on is stopped only by the calculation.
    // The refusal is set after the load, which has to succeed, and its text is turned into the
    // translated message with A on a second line.
    standIn.rejection = "Unknown predecessor: A";
    EXPECT_EQ(userErrorOf([] { deleteRow(0); }), textOf("missing") + "\nA");
    // Deletion works on a copy too: the task is already gone from the copy when the calculation
    // refuses, but the document still has it, and no refresh follows.
    EXPECT_TRUE(snapshot() == before);
    EXPECT_TRUE(refreshes.empty());
}

}  // namespace
