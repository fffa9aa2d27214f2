// The row dialog: what it shows for a row or the safety days, its fields' limits, where its
// controls go, and what Apply does: a copy is changed and calculated, and only a successful
// calculation commits it.
#include "files/tsv.h"
#include "ui/row_dialog.h"
#include "ui_test_support.h"

namespace {

// applyRowEdit takes UTF-16 texts as the dialog's fields would give them, while the cases hold the
// same narrow strings as the document. This bridges the two.
std::vector<std::u16string> widen(const std::vector<std::string>& values) {
    std::vector<std::u16string> texts;
    for (const std::string& value : values) texts.push_back(toWide(value));
    return texts;
}

// The tests reach the dialog through its two halves: makeRowEditRequest reads documentState and
// says what to show, and applyRowEdit takes the request back together with the typed texts. No
// window is needed in between.
class UiRowDialog : public SessionTest {
protected:
    // Opens the dialog for the row and applies it with the given texts.
    static void edit(int row, const std::vector<std::string>& values, bool setting = false) {
        // The request is made from the current tool, table and document, so a test loads its
        // sample and picks its table before calling edit.
        const std::optional<RowEditRequest> request = makeRowEditRequest(row, setting);
        // A failed ASSERT leaves only this helper, not the test that called it. It still keeps the
        // empty optional from being dereferenced on the next line.
        ASSERT_TRUE(request.has_value());
        applyRowEdit(*request, widen(values));
    }
};

TEST(UiRowDialogLayout, TheClientAreaGrowsByOneLinePerField) {
    // clang-format off
    const struct {
        // The expected height is 141 + 43 * fields: one field gives 184 and six give 399. Changing
        // the line pitch therefore moves every case, while changing the area below the fields
        // shifts them all by the same amount.
        std::size_t fields;
        int height;
    } cases[] = {
        {.fields = 1, .height = 184},
        {.fields = 2, .height = 227},
        {.fields = 3, .height = 270},
        {.fields = 4, .height = 313},
        {.fields = 6, .height = 399},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(rowDialogClientHeight(c.fields), c.height) << c.fields;
    EXPECT_EQ(rowDialogClientWidth, 552);

    // At 150 % the six-field dialog of the stock tool is scaled as a whole.
    DpiScope dpi(144);
    // 144 dpi is 1.5 times the base of 96, so 552 becomes 828. The height 399 becomes 598.5, which
    // has to round up to 599.
    EXPECT_EQ(toDevice(rowDialogClientWidth), 828);
    EXPECT_EQ(toDevice(rowDialogClientHeight(6)), 599);
}

TEST(UiRowDialogLayout, EachLabelComesBeforeItsFieldThenHintApplyCancel) {
    // Field i puts its label at index 2i and its edit at 2i + 1. The hint and the two buttons
    // follow, so their indexes depend on the number of fields.
    const std::vector<DialogControl> controls = rowDialogLayout(6);
    std::vector<int> ids;
    std::vector<DialogControl::Kind> kinds;
    for (const DialogControl& control : controls) {
        ids.push_back(control.id);
        kinds.push_back(control.kind);
    }
    // Labels are numbered from 500 and edits from 300, both by field index, so field 5 has label
    // 505 and edit 305. Hint, Apply and Cancel keep their ids whatever the number of fields.
    EXPECT_EQ(ids, (std::vector<int>{500, 300, 501, 301, 502, 302, 503, 303, 504, 304, 505, 305,
                                     550, 1, 2}));
    using K = DialogControl::Kind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Label, K::Edit, K::Label, K::Edit, K::Label, K::Edit,
                                     K::Label, K::Edit, K::Label, K::Edit, K::Label, K::Edit,
                                     K::Hint, K::Apply, K::Cancel}));
}

TEST(UiRowDialogLayout, ControlsSitOnTheirLines) {
    const std::vector<DialogControl> six = rowDialogLayout(6);
    // Line i starts at y = 16 + 43 * i, so the sixth line, i = 5, starts at 231. Label and edit
    // share that y but differ in height by two units.
    EXPECT_EQ(six[0].rect, (LayoutRect{18, 16, 201, 31}));
    EXPECT_EQ(six[1].rect, (LayoutRect{225, 16, 308, 29}));
    EXPECT_EQ(six[10].rect, (LayoutRect{18, 231, 201, 31}));
    EXPECT_EQ(six[11].rect, (LayoutRect{225, 231, 308, 29}));
    // The part below the fields moves down with their number n: the hint is at 20 + 43 * n and the
    // buttons at 88 + 43 * n, which gives 278 and 346 for six fields. The edits, the hint and
    // Cancel all end at x = 533.
    EXPECT_EQ(six[12].rect, (LayoutRect{19, 278, 514, 54}));
    EXPECT_EQ(six[13].rect, (LayoutRect{241, 346, 142, 35}));
    EXPECT_EQ(six[14].rect, (LayoutRect{392, 346, 141, 35}));

    const std::vector<DialogControl> one = rowDialogLayout(1);
    // The rectangles of the hint and Apply are read by index next, so a wrong size has to stop the
    // test here.
    ASSERT_EQ(one.size(), 5u);
    EXPECT_EQ(one[2].rect, (LayoutRect{19, 63, 514, 54}));
    EXPECT_EQ(one[3].rect, (LayoutRect{241, 131, 142, 35}));
}

TEST(UiRowDialogLayout, EveryControlFitsTheClientAreaWithoutOverlap) {
    for (std::size_t n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const std::vector<DialogControl> controls = rowDialogLayout(n);
        // Each field brings a label and an edit, and the hint and two buttons come on top: 5
        // controls for one field, 15 for six.
        ASSERT_EQ(controls.size(), 2 * n + 3);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const LayoutRect& a = controls[i].rect;
            EXPECT_GE(a.x, 0);
            EXPECT_GE(a.y, 0);
            EXPECT_LE(a.x + a.width, rowDialogClientWidth);
            EXPECT_LE(a.y + a.height, rowDialogClientHeight(n));
            // Comparing only with earlier controls checks each pair once and never a control with
            // itself.
            for (std::size_t j = 0; j < i; ++j) {
                const LayoutRect& b = controls[j].rect;
                // Two rectangles are apart when, on at least one axis, one ends at or before the
                // start of the other. Shared edges are allowed, because the right and bottom edges
                // do not belong to a rectangle.
                const bool apart = a.x >= b.x + b.width || b.x >= a.x + a.width ||
                                   a.y >= b.y + b.height || b.y >= a.y + a.height;
                EXPECT_TRUE(apart) << controls[i].id << " overlaps " << controls[j].id;
            }
        }
    }
}

TEST_F(UiRowDialog, TheRequestShowsTheTablesFieldsCaptionAndHint) {
    struct Case {
        ToolKind tool;
        // Row -1 asks for a new row, whose fields start from the tool's defaults. A row from 0 up
        // shows the stored values. In setting mode the row does not affect what is shown.
        int table = 0, row;
        bool setting = false;
        std::u16string caption;
        const char* hint;
        std::vector<std::string> values;
    };
    // clang-format off
    const Case cases[] = {
        {.tool = ToolKind::Stock, .row = -1, .caption = u"Add   ·   Product", .hint = "editHint", .values = {"", "0", "1", "1", "1", "0"}},
        {.tool = ToolKind::Stock, .row = 1, .caption = u"Edit   ·   Product", .hint = "editHint", .values = {"Pens", "82", "7", "5", "10", "180"}},
        {.tool = ToolKind::Stock, .row = 2, .setting = true, .caption = u"Safety stock in days", .hint = "days", .values = {"3"}},
        {.tool = ToolKind::Stock, .row = -1, .setting = true, .caption = u"Safety stock in days", .hint = "days", .values = {"3"}},
        {.tool = ToolKind::Payments, .row = -1, .caption = u"Add   ·   Invoice", .hint = "move", .values = {"", "1"}},
        {.tool = ToolKind::Payments, .table = 1, .row = 5, .caption = u"Edit   ·   Payment", .hint = "duplicate", .values = {"P5", "109", "7000"}},
        // Whatever row is selected, a new payment pays the first invoice.
        {.tool = ToolKind::Payments, .table = 1, .row = -1, .caption = u"Add   ·   Payment", .hint = "duplicate", .values = {"", "101", "1"}},
        {.tool = ToolKind::Plan, .row = -1, .caption = u"Add   ·   Task", .hint = "predecessor", .values = {"", "", "1", "-"}},
        {.tool = ToolKind::Plan, .row = 4, .caption = u"Edit   ·   Task", .hint = "predecessor", .values = {"E", "Launch", "1", "C,D"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        loadSample(c.tool);
        documentState.currentTable = c.table;
        SCOPED_TRACE(toUtf8(c.caption) + " row " + std::to_string(c.row));
        const std::optional<RowEditRequest> request = makeRowEditRequest(c.row, c.setting);
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->settingMode, c.setting);
        // The row is kept in setting mode too, even when it is -1: applying the safety days later
        // refreshes with it, so that the selection stays.
        EXPECT_EQ(request->rowIndex, c.row);
        EXPECT_EQ(request->caption, c.caption);
        EXPECT_EQ(request->hint, uiText(c.hint));
        EXPECT_EQ(request->values, c.values);
        // The fields take their labels from the shown table's column headings, so labels and
        // values follow the same order. The safety days belong to no table and have a label of
        // their own.
        EXPECT_EQ(request->labels, c.setting ? std::vector<std::u16string>{u"Safety days"}
                                             : currentToolTexts().columns[c.table]);
    }
}

TEST_F(UiRowDialog, NoDialogForARowPastTheEndAndNoPaymentWithoutInvoices) {
    loadSample(ToolKind::Payments);
    documentState.currentTable = 1;
    // The sample has six payments and three invoices, so 6 and 3 are the first rows past the end.
    // Such a row gives an empty optional and not an error message.
    for (int row : {6, 7, 100}) EXPECT_FALSE(makeRowEditRequest(row, false).has_value()) << row;
    documentState.currentTable = 0;
    EXPECT_FALSE(makeRowEditRequest(3, false).has_value());

    // Only the invoices are removed and the payments stay. Row 0 of the payments therefore still
    // exists, yet editing it is refused with the same message as adding one.
    documentState.currentDocument.tables[0].clear();
    documentState.currentTable = 1;
    EXPECT_EQ(userErrorOf([] { makeRowEditRequest(-1, false); }), textOf("invoiceFirst"));
    EXPECT_EQ(userErrorOf([] { makeRowEditRequest(0, false); }), textOf("invoiceFirst"));
}

TEST_F(UiRowDialog, OnlyThePlannersPredecessorsTakeLongText) {
    // clang-format off
    const struct {
        ToolKind tool;
        std::size_t field;
        int limit;
    } cases[] = {
        {.tool = ToolKind::Plan, .field = 3, .limit = 1800},
        {.tool = ToolKind::Plan, .field = 0, .limit = 96},
        {.tool = ToolKind::Plan, .field = 2, .limit = 96},
        {.tool = ToolKind::Stock, .field = 3, .limit = 96},
        {.tool = ToolKind::Stock, .field = 5, .limit = 96},
        {.tool = ToolKind::Payments, .field = 2, .limit = 96},
    };
    // clang-format on
    for (const auto& c : cases) {
        // fieldTextLimit gets only the field's index and takes the tool from currentTool. Index 3
        // allows 1800 characters in the planner and 96 in the stock tool, so neither value decides
        // alone.
        currentTool = c.tool;
        EXPECT_EQ(fieldTextLimit(c.field), c.limit) << int(c.tool) << " field " << c.field;
    }
}

TEST_F(UiRowDialog, ApplyingUnchangedFieldsStillMarksTheDocumentChanged) {
    loadSample(ToolKind::Stock);
    // This is a copy, as the comparison after Apply needs the old contents and not a second look
    // at the live document.
    const DataModel before = documentState.currentDocument;
    edit(1, {"Pens", "82", "7", "5", "10", "180"});
    EXPECT_EQ(documentState.currentDocument, before);
    // Apply does not compare the texts with the old row. Any successful Apply sets dirty, ends the
    // sample state and changes the status text, at the cost of one calculation.
    EXPECT_TRUE(documentState.dirty);
    EXPECT_FALSE(documentState.showingSample);
    EXPECT_EQ(documentState.statusText, u"Unsaved changes");
    EXPECT_EQ(fake.script.calls, 1);
    EXPECT_EQ(refreshes, std::vector<int>{1});
}

TEST_F(UiRowDialog, ANewRowIsTrimmedAppendedAndSelected) {
    loadSample(ToolKind::Stock);
    // Spaces and line breaks are cut from both ends of each field before the row is stored, so the
    // line breaks typed here do not reach the table.
    edit(-1, {"  Tape \r\n", "\n4", "1 ", " 2", "1", "90"});
    EXPECT_EQ(documentState.currentDocument.tables[0].back(),
              (Row{"Tape", "4", "1", "2", "1", "90"}));
    EXPECT_EQ(documentState.currentReport.rowCount(), 4u);
    // The sample's three products have the indexes 0 to 2, so the appended row is selected as 3.
    EXPECT_EQ(refreshes, std::vector<int>{3});
}

TEST_F(UiRowDialog, TheSafetyDaysKeepTheSelectedRow) {
    loadSample(ToolKind::Stock);
    edit(2, {" 10 "}, true);
    EXPECT_EQ(documentState.currentDocument.safetyDays, "10");
    // Parsing the sample again gives the untouched tables to compare with: row 2 is only passed
    // through for the selection, and its contents must not change.
    EXPECT_EQ(documentState.currentDocument.tables,
              parseDocument(currentToolTexts().sample).tables);
    EXPECT_TRUE(documentState.dirty);
    EXPECT_EQ(refreshes, std::vector<int>{2});
}

TEST_F(UiRowDialog, ARenamedInvoiceTakesItsPaymentsAlong) {
    loadSample(ToolKind::Payments);
    edit(1, {"112", "48000"});
    const std::vector<Row>& payments = documentState.currentDocument.tables[1];
    std::vector<std::string> invoices;
    for (const Row& payment : payments) invoices.push_back(payment[1]);
    // Invoice 102 became 112, and the two payments that named it follow in the same edit. The
    // others keep their invoice, including the one for 109, which is not in the invoice table.
    EXPECT_EQ(invoices, (std::vector<std::string>{"101", "101", "112", "112", "103", "109"}));
    EXPECT_EQ(keysOf(0), (std::vector<std::string>{"101", "112", "103"}));
}

TEST_F(UiRowDialog, ARenamedTaskIsRenamedInThePredecessorLists) {
    loadSample(ToolKind::Plan);
    edit(0, {"X", "Brief", "2", "-"});
    std::vector<std::string> predecessors;
    for (const Row& task : documentState.currentDocument.tables[0]) predecessors.push_back(task[3]);
    // Renaming A to X replaces it in the lists of the two tasks that depend on it. The lists
    // without A and the dash for no predecessors stay as they are.
    EXPECT_EQ(predecessors, (std::vector<std::string>{"-", "X", "X", "B", "C,D"}));
}

// A change can be refused by the checks on the typed texts or by the script, which sees only texts
// that passed them. Either way the document, report, path, status, flags and table must equal the
// snapshot, and no refresh may happen.
TEST_F(UiRowDialog, ARefusedChangeLeavesEverythingAsItWas) {
    struct Case {
        const char* what;
        ToolKind tool;
        int row = 0;
        bool setting = false;
        std::vector<std::u16string> texts;
        std::optional<std::string> answer = std::nullopt;  // the script's, when it is asked
        std::string message = {};                          // empty: not checked
    };
    currentLanguage = Language::Russian;  // the messages below are Russian
    // Half of a surrogate pair is not valid UTF-16 and has no UTF-8 form, so the text cannot be
    // stored in the document.
    const std::u16string lone(1, char16_t(0xD800));
    const std::string safety = "Резерв, дней\nВведите целое число в диапазоне 0–365.";
    // clang-format off
    const Case cases[] = {
        {.what = "bad amount", .tool = ToolKind::Payments, .texts = {u"101", u"12x"}},
        {.what = "script refuses", .tool = ToolKind::Payments, .row = -1, .texts = {u"101", u"5"}, .answer = "!Duplicate invoice: 101", .message = textOf("repeat") + "\n101"},
        {.what = "unpaired surrogate", .tool = ToolKind::Plan, .row = 1, .texts = {u"B", u"De" + lone, u"4", u"A"}, .message = textOf("invalid")},
        {.what = "safety out of range", .tool = ToolKind::Stock, .row = -1, .setting = true, .texts = {u"400"}, .message = safety},
        {.what = "safety not a number", .tool = ToolKind::Stock, .setting = true, .texts = {u""}, .message = safety},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadSample(c.tool, Language::Russian);
        // Changed once, so that a refusal has a dirty state to keep.
        const Row first = documentState.currentDocument.tables[0][0];
        // Applying the row's own values passes and leaves the contents equal, but sets dirty and
        // the status text. The refresh it causes is cleared next, so that it is not taken for one
        // made by the refused change.
        edit(0, first);
        refreshes.clear();
        const Snapshot before = snapshot();
        const std::optional<RowEditRequest> request = makeRowEditRequest(c.row, c.setting);
        ASSERT_TRUE(request.has_value());
        // The answer is set only now, because the load and the first edit above have to succeed.
        fake.script.answer = c.answer;
        const std::string message = userErrorOf([&] { applyRowEdit(*request, c.texts); });
        // A case without a message still proves the refusal, as an accepted change would show up
        // in the snapshot.
        if (!c.message.empty()) {
            EXPECT_EQ(message, c.message);
        }
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(refreshes.empty());
        // The next case loads a sample and edits it once, which a leftover refusal would spoil.
        fake.script.answer.reset();
    }
}

TEST_F(UiRowDialog, AFullTableRefusesANewRow) {
    loadSample(ToolKind::Plan);
    // The reference points into the live document, so the rows added below skip the dialog and its
    // checks. The sample's five tasks are filled up with 5T to 99T, keys that do not repeat, which
    // reaches the planner's limit of 100.
    std::vector<Row>& tasks = documentState.currentDocument.tables[0];
    while (tasks.size() < 100) tasks.push_back({std::to_string(tasks.size()) + "T", "t", "1", "-"});
    const Snapshot before = snapshot();
    EXPECT_EQ(userErrorOf([] { edit(-1, {"Z", "z", "1", "-"}); }), textOf("limit"));
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
