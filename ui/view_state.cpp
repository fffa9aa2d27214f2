/*
 * Derives captions, column headings, cell texts and command states from the current document and
 * tool, changing neither. Each function reads the shared state when called, so its result is out
 * of date after the next change and has to be fetched again on refresh.
 */
#include "ui/view_state.h"

#include <algorithm>

#include "files/text_conversion.h"
#include "model/document.h"
#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/commands.h"
#include "ui/number_format.h"

namespace {

const std::vector<Row>& currentRows() {
    return documentState.currentDocument.tables.at(
        static_cast<std::size_t>(documentState.currentTable));
}

std::u16string countText(std::size_t count) { return toWide(std::to_string(count)); }

}  // namespace

std::u16string fileNameOf(const std::u16string& path) {
    // Both separators count, so "a\b/c.tsv" gives "c.tsv". A path that ends in a separator gives
    // an empty name.
    const std::size_t slash = path.find_last_of(u"\\/");
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

std::u16string buttonCaption(int id) {
    if (!controlExists(id)) return {};
    const DataModel& document = documentState.currentDocument;
    switch (id) {
        case cmdNew:
            return uiText("new");
        case cmdOpen:
            return uiText("open");
        case cmdSave:
            return uiText("save");
        case cmdExport:
            return uiText("export");
        case cmdDemo:
            return uiText("demo");
        case cmdAdd:
            return u"+  " + uiText("add");
        case cmdEdit:
            return uiText("edit");
        case cmdDelete:
            return uiText("delete");
        case cmdTable1:
        case cmdTable2: {
            // Relies on cmdTable2 being cmdTable1 + 1, which makes the difference the table index
            // 0 or 1.
            const std::size_t table = static_cast<std::size_t>(id - cmdTable1);
            return currentToolTexts().tableNames.at(table) + captionSeparator +
                   countText(document.tables[table].size());
        }
        case cmdSafety:
            return uiText("safety") + captionSeparator + toWide(document.safetyDays);
        default:
            return {};
    }
}

std::u16string windowTitle() {
    // The asterisk marks unsaved changes. A file name takes precedence over the sample label.
    std::u16string title = documentState.dirty ? u"* " : u"";
    title += currentToolTexts().title;
    if (!documentState.currentPath.empty())
        title += captionSeparator + fileNameOf(documentState.currentPath);
    else if (documentState.showingSample)
        title += captionSeparator + uiText("sample");
    return title + u"   —   Орвел-1 · Python";
}

CommandStates commandStates(int selectedRow) {
    const DataModel& document = documentState.currentDocument;
    // Looks at the first table whatever the tool is, so outside payments it only says whether that
    // table has rows.
    const bool haveInvoice = !document.tables[0].empty();
    // Payments cannot be added before an invoice exists.
    const bool add = static_cast<int>(currentRows().size()) < rowLimit() &&
                     (documentState.currentTable == 0 || haveInvoice);
    return {haveInvoice, haveInvoice, add, selectedRow >= 0, selectedRow >= 0};
}

std::vector<std::u16string> reportColumns() {
    std::vector<std::u16string> columns = currentToolTexts().resultHeaders;
    // The planner's list has one column more than its result headers.
    if (currentTool == ToolKind::Plan) columns.push_back(uiText("gantt"));
    return columns;
}

std::vector<std::u16string> inputColumns() {
    return currentToolTexts().columns.at(static_cast<std::size_t>(documentState.currentTable));
}

std::u16string listCellText(const std::string& cell, std::size_t column, bool reportList) {
    // The planner's ID and task name are text even when they consist of digits.
    const std::size_t firstNumber = currentTool == ToolKind::Plan ? 2 : 1;
    // For the planner, report columns 0 and 1 stay text and grouping starts at 2; for the other
    // tools it starts at 1. Input cells are shown as they are stored.
    if (reportList && column >= firstNumber) return formatGrouped(cell);
    return toWide(cell);
}

// Brings a requested index into range, with -1 for no selection. A request for row 5 in a table of
// 5 rows, as after deleting the last of 6, gives row 4.
int rowToSelect(int requested, int rowCount) {
    if (requested < 0 || rowCount <= 0) return -1;
    return std::min(requested, rowCount - 1);
}
