/*
 * Turns a row of the current table, or the safety days, into the request a dialog shows, and turns
 * the typed texts back into a document change. Edits and deletions take one path: a copy is
 * altered, applyDocumentChange calculates its report, and only then do both replace the contents
 * of the shared documentState. A failed calculation therefore leaves the committed document as it
 * was. For a deletion, deletionKey has to come first, because deleteRow does not check for linked
 * payments itself.
 */
#include "ui/row_editing.h"

#include <utility>

#include "calc/calculation.h"
#include "files/text_conversion.h"
#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/session.h"
#include "ui/view_state.h"

namespace {

// Gives a reference into the passed document, so writing through it changes that document. A
// negative table becomes a huge index, which at() rejects.
std::vector<Row>& tableOf(DataModel& document, int table) {
    return document.tables.at(static_cast<std::size_t>(table));
}

// The dialog's caption noun and hint for the current tool and table.
struct RowTexts {
    const char* label;
    const char* hint;
};

// Returns dictionary keys, not finished texts; makeRowEditRequest looks them up with uiText. The
// table matters only for payments.
RowTexts rowTexts(int table) {
    switch (currentTool) {
        case ToolKind::Stock:
            return {"stockLabel", "editHint"};
        case ToolKind::Payments:
            return table == 0 ? RowTexts{"invoiceLabel", "move"}
                              : RowTexts{"paymentLabel", "duplicate"};
        case ToolKind::Plan:
            return {"planLabel", "predecessor"};
    }
    require(false, "no such tool");
    return {};
}

// Needs one value for each column of the table, since the dialog asks for a value for each label.
std::vector<std::string> newRowValues(const DataModel& document, int table) {
    switch (currentTool) {
        case ToolKind::Stock:
            return {"", "0", "1", "1", "1", "0"};
        case ToolKind::Payments:
            // A new payment most often pays the first invoice.
            if (table == 0) return {"", "1"};
            // front() needs at least one invoice; makeRowEditRequest has already refused a payment
            // without one.
            return {"", document.tables[0].front()[0], "1"};
        case ToolKind::Plan:
            return {"", "", "1", "-"};
    }
    require(false, "no such tool");
    return {};
}

}  // namespace

DataModel copyDocument() { return documentState.currentDocument; }

void applyDocumentChange(DataModel newDocument, int selectRow) {
    // The calculation and the status text can both throw, so they are finished before the state is
    // touched.
    Report report = calculateReport(newDocument);
    std::u16string status = uiText("changed");

    // Nothing below can fail: the document and its report are replaced together.
    DocumentState& state = documentState;
    state.currentDocument = std::move(newDocument);
    state.currentReport = std::move(report);
    state.dirty = true;
    // An edited sample no longer counts as the sample, so switchLanguage will not replace it with
    // a freshly read one.
    state.showingSample = false;
    state.statusText = std::move(status);
    // Comes last because the views are rebuilt from documentState.
    refreshView(selectRow);
}

std::optional<RowEditRequest> makeRowEditRequest(int rowIndex, bool settingMode) {
    const DocumentState& state = documentState;
    const DataModel& document = state.currentDocument;
    const std::vector<Row>& rows = document.tables.at(static_cast<std::size_t>(state.currentTable));
    // A negative index passes and means a new row. The test runs for the setting too, where the
    // index only serves as the selection afterwards.
    if (rowIndex >= 0 && static_cast<std::size_t>(rowIndex) >= rows.size()) return std::nullopt;
    if (state.currentTable == 1 && document.tables[0].empty())
        throw UserError{uiText("invoiceFirst")};

    RowEditRequest request;
    request.settingMode = settingMode;
    request.rowIndex = rowIndex < 0 ? -1 : rowIndex;
    if (settingMode) {
        request.labels = {uiText("safety")};
        request.values = {document.safetyDays};
        request.caption = uiText("daysLabel");
        request.hint = uiText("days");
        return request;
    }
    const RowTexts texts = rowTexts(state.currentTable);
    request.labels = currentToolTexts().columns.at(static_cast<std::size_t>(state.currentTable));
    request.values = rowIndex < 0 ? newRowValues(document, state.currentTable)
                                  : rows[static_cast<std::size_t>(rowIndex)];
    request.caption =
        uiText(rowIndex < 0 ? "add" : "edit") + captionSeparator + uiText(texts.label);
    request.hint = uiText(texts.hint);
    return request;
}

int fieldTextLimit(std::size_t field) {
    // Fields count from 0, so 3 is the fourth column. Both limits stay below the 2048 characters
    // the dialog reads back.
    return currentTool == ToolKind::Plan && field == 3 ? 1800 : 96;
}

void applyRowEdit(const RowEditRequest& request, const std::vector<std::u16string>& fieldTexts) {
    require(!fieldTexts.empty() && fieldTexts.size() == request.labels.size(),
            "field count differs from the request");
    DataModel copy = copyDocument();
    std::vector<std::string> values;
    values.reserve(fieldTexts.size());
    for (const std::u16string& text : fieldTexts) values.push_back(trim(toUtf8(text)));

    const int table = documentState.currentTable;
    int selectRow = request.rowIndex;
    if (request.settingMode) {
        // The range is checked by the calculation, with the setting's label.
        copy.safetyDays = std::move(values.front());
    } else {
        setRow(copy, table, request.rowIndex, std::move(values));
        // Counted after setRow has stored the row: if the table now holds 5 rows, row 4 is
        // selected.
        if (request.rowIndex < 0) selectRow = static_cast<int>(tableOf(copy, table).size()) - 1;
    }
    applyDocumentChange(std::move(copy), selectRow);
}

std::string deletionKey(int selectedRow) {
    const DocumentState& state = documentState;
    const DataModel& document = state.currentDocument;
    const std::vector<Row>& rows = document.tables.at(static_cast<std::size_t>(state.currentTable));
    require(selectedRow >= 0 && static_cast<std::size_t>(selectedRow) < rows.size(),
            "no row at this position");
    // The first cell identifies the row. Payments name their invoice in cell 1, and the two are
    // compared as text, so "7" and "07" differ.
    std::string key = rows[static_cast<std::size_t>(selectedRow)][0];
    if (currentTool == ToolKind::Payments && state.currentTable == 0)
        for (const Row& payment : document.tables[1])
            if (payment[1] == key) throw UserError{uiText("linkedInvoice")};
    return key;
}

std::u16string deleteQuestion(const std::string& key) {
    return uiText("confirm") + u"\n" + toWide(key);
}

void deleteRow(int selectedRow) {
    DataModel copy = copyDocument();
    std::vector<Row>& rows = tableOf(copy, documentState.currentTable);
    // Checked before the iterator arithmetic, because erasing outside the vector is undefined
    // behaviour.
    require(selectedRow >= 0 && static_cast<std::size_t>(selectedRow) < rows.size(),
            "no row at this position");
    rows.erase(rows.begin() + selectedRow);
    // With row 2 of 5 erased, the old row 3 now has index 2. After the last row is erased, the
    // index passed on equals the new row count.
    applyDocumentChange(std::move(copy), selectedRow);
}
