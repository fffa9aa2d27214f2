/*
 * Holds the row dialog's logic apart from its window. makeRowEditRequest reads the shared document
 * state and gathers labels, starting values and captions; rowDialogLayout places the controls for
 * that many fields; applyRowEdit turns the typed texts into a changed copy of the document and
 * hands it to applyDocumentChange. The request does not carry the table: each step reads
 * documentState.currentTable again, so the current table must stay the same from making a request
 * to applying it.
 */
#include "ui/row_dialog.h"

#include <utility>

#include "files/text_conversion.h"
#include "model/document.h"
#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/row_operations.h"

namespace {

// Starts from the table's template row and lets the invoice cell name the first row of table 0.
// front() needs that table to have a row; for table 1 the caller has already refused an empty one.
std::vector<std::string> newRowValues(const DataModel& document, const TableRules& rules) {
    std::vector<std::string> values = rules.newRow;
    if (rules.invoiceCell != noCell) values[rules.invoiceCell] = document.tables[0].front()[0];
    return values;
}

}  // namespace

std::optional<RowEditRequest> makeRowEditRequest(int rowIndex, bool settingMode) {
    const DocumentState& state = documentState;
    const DataModel& document = state.currentDocument;
    const std::size_t table = static_cast<std::size_t>(state.currentTable);
    const std::vector<Row>& rows = document.tables.at(table);
    // Only an index that is too large ends here, a negative one means a new row: with 3 rows, 3
    // gives nothing while 2 and -1 go on.
    if (rowIndex >= 0 && static_cast<std::size_t>(rowIndex) >= rows.size()) return std::nullopt;
    if (table == 1 && document.tables[0].empty()) failWith("invoiceFirst");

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
    const TableRules& rules = currentToolRules().tables.at(table);
    request.labels = currentToolTexts().columns.at(table);
    request.values =
        rowIndex < 0 ? newRowValues(document, rules) : rows[static_cast<std::size_t>(rowIndex)];
    request.caption =
        uiText(rowIndex < 0 ? "add" : "edit") + captionSeparator + uiText(rules.dialogLabel);
    request.hint = uiText(rules.dialogHint);
    return request;
}

int fieldTextLimit(std::size_t field) {
    const TableRules& rules =
        currentToolRules().tables.at(static_cast<std::size_t>(documentState.currentTable));
    return field < rules.fieldLimits.size() ? rules.fieldLimits[field] : 96;
}

void applyRowEdit(const RowEditRequest& request, const std::vector<std::u16string>& fieldTexts) {
    // Also guarantees that values.front() exists in both branches below.
    require(!fieldTexts.empty() && fieldTexts.size() == request.labels.size(),
            "field count differs from the request");
    DataModel copy = copyDocument();
    std::vector<std::string> values;
    values.reserve(fieldTexts.size());
    for (const std::u16string& text : fieldTexts) values.push_back(trim(toUtf8(text)));

    const int table = documentState.currentTable;
    int selectRow = request.rowIndex;
    DocumentChange change;
    change.table = table;
    if (request.settingMode) {
        // The range is checked by the calculation, with the setting's label.
        copy.safetyDays = std::move(values.front());
        change.kind = ChangeKind::Safety;
    } else {
        change.kind = request.rowIndex < 0 ? ChangeKind::Add : ChangeKind::Edit;
        // Copied before the next statement moves the values away.
        change.name = values.front();
        setRow(copy, table, request.rowIndex, std::move(values));
        if (request.rowIndex < 0)
            selectRow = static_cast<int>(copy.tables[static_cast<std::size_t>(table)].size()) - 1;
    }
    change.row = selectRow;
    applyDocumentChange(std::move(copy), selectRow, std::move(change));
}

// Three fields give 43 * 3 + 141 = 270 units. The buttons end at 43 * 3 + 88 + 35 = 252, which
// leaves 18 units below them.
int rowDialogClientHeight(std::size_t fieldCount) {
    return 43 * static_cast<int>(fieldCount) + 141;
}

std::vector<DialogControl> rowDialogLayout(std::size_t fieldCount) {
    const int n = static_cast<int>(fieldCount);
    std::vector<DialogControl> controls;
    controls.reserve(fieldCount * 2 + 3);
    // Label and edit alternate so that Tab visits the fields top to bottom.
    for (int i = 0; i < n; ++i) {
        controls.push_back({DialogControl::Label, labelId + i, {18, 43 * i + 16, 201, 31}});
        controls.push_back({DialogControl::Edit, editId + i, {225, 43 * i + 16, 308, 29}});
    }
    controls.push_back({DialogControl::Hint, hintId, {19, 43 * n + 20, 514, 54}});
    // The edits, the hint and Cancel share the right edge 533 (225 + 308, 19 + 514, 392 + 141), so
    // a change to one width or position needs the others adjusted.
    controls.push_back({DialogControl::Apply, 1, {241, 43 * n + 88, 142, 35}});
    controls.push_back({DialogControl::Cancel, 2, {392, 43 * n + 88, 141, 35}});
    return controls;
}
