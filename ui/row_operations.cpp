/*
 * Changes the rows of the shared document by way of a copy: the copy is edited, a report is
 * calculated from it, both are committed together and the views are refreshed. A failure before
 * the commit leaves the committed document as it was. applyDocumentChange is the common end of
 * that path; pasteRows runs the same steps itself because it has to tie a calculation refusal to a
 * line of the pasted text.
 */
#include "ui/row_operations.h"

#include <array>
#include <iterator>
#include <utility>

#include "calc/calculation.h"
#include "files/clipboard.h"
#include "files/text_conversion.h"
#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/session.h"

DataModel copyDocument() { return documentState.currentDocument; }

void applyDocumentChange(DataModel newDocument, int selectRow, DocumentChange change) {
    // Must come before the commit: it can refuse the document, and the next call moves the
    // document away.
    Report report = calculateReport(newDocument);
    commitChange(std::move(newDocument), std::move(report), std::move(change));
    refreshView(selectRow);
}

std::string deletionKey(int selectedRow) {
    const DocumentState& state = documentState;
    const DataModel& document = state.currentDocument;
    const std::vector<Row>& rows = document.tables.at(static_cast<std::size_t>(state.currentTable));
    require(selectedRow >= 0 && static_cast<std::size_t>(selectedRow) < rows.size(),
            "no row at this position");
    std::string key = rows[static_cast<std::size_t>(selectedRow)][0];
    // Only rows of table 0 are named by others, so a row of another table can go without the
    // search below.
    if (state.currentTable != 0) return key;
    // A row that others name stays; a task's successors are left to the calculation.
    const ToolRules& rules = currentToolRules();
    for (std::size_t table = 0; table < rules.tables.size(); ++table) {
        const std::size_t invoiceCell = rules.tables[table].invoiceCell;
        if (invoiceCell == noCell) continue;
        for (const Row& row : document.tables[table])
            if (row[invoiceCell] == key) failWith("linkedInvoice");
    }
    return key;
}

std::u16string deleteQuestion(const std::string& key) {
    return uiText("confirm") + u"\n" + toWide(key);
}

void deleteRow(int selectedRow) {
    DataModel copy = copyDocument();
    std::vector<Row>& rows = copy.tables.at(static_cast<std::size_t>(documentState.currentTable));
    require(selectedRow >= 0 && static_cast<std::size_t>(selectedRow) < rows.size(),
            "no row at this position");
    DocumentChange change;
    change.kind = ChangeKind::Delete;
    // Copied before the erase destroys the row.
    change.name = rows[static_cast<std::size_t>(selectedRow)].at(0);
    change.table = documentState.currentTable;
    change.row = selectedRow;
    rows.erase(rows.begin() + selectedRow);
    applyDocumentChange(std::move(copy), selectedRow, std::move(change));
}

void pasteRows(std::u16string_view text, int selectedRow) {
    const int shown = documentState.currentTable;
    PastedRows pasted = parsePastedRows(text, documentState.currentDocument, shown);
    // Counted before the loop below moves the rows out.
    const std::size_t count = pasted.count();
    DataModel copy = copyDocument();
    std::array<std::size_t, 2> first{};  // where each table's pasted rows begin in the copy
    int select = selectedRow;
    for (int table = 0; table < 2; ++table) {
        std::vector<Row>& rows = copy.tables[static_cast<std::size_t>(table)];
        std::vector<Row>& added = pasted.tables[static_cast<std::size_t>(table)];
        // The end of the table, unless a valid row is selected in the shown table: with 5 rows,
        // selection 1 inserts at 2 and selection -1 at 5.
        std::size_t at = rows.size();
        if (table == shown && selectedRow >= 0 && static_cast<std::size_t>(selectedRow) < at)
            at = static_cast<std::size_t>(selectedRow) + 1;
        first[static_cast<std::size_t>(table)] = at;
        if (added.empty()) continue;
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at),
                    std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
        if (table == shown) select = static_cast<int>(at);
    }
    Report report;
    try {
        report = calculateReport(copy);
    } catch (const CalculationRefusal& refusal) {
        // A refusal that concerns a pasted row names its line, as every other paste refusal.
        for (const RowPlace& place : refusedRows(refusal, copy)) {
            const std::vector<std::size_t>& lines = pasted.lines[place.table];
            // The first test keeps the unsigned subtraction from wrapping. With pasted rows
            // starting at 2 and three lines, row 3 maps to lines[1], while row 5 gives 3 and is an
            // older row pushed down by the paste.
            if (place.row >= first[place.table] && place.row - first[place.table] < lines.size())
                failAtPastedLine(lines[place.row - first[place.table]], refusal.message);
        }
        // No refused row came from the paste, so the refusal goes on unchanged.
        throw;
    }
    DocumentChange change;
    change.kind = ChangeKind::Paste;
    change.count = count;
    change.table = shown;
    change.row = select;
    commitChange(std::move(copy), std::move(report), std::move(change));
    refreshView(select);
}
