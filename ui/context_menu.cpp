#include "ui/context_menu.h"

#include "model/document.h"
#include "texts/dictionary.h"
#include "ui/main_window.h"
#include "ui/refresh.h"

namespace {

bool isRowOf(int row, std::size_t rowCount) {
    return row >= 0 && static_cast<std::size_t>(row) < rowCount;
}

std::size_t listRowCount(bool reportList) {
    const DocumentState& state = documentState;
    if (reportList) return state.currentReport.rowCount();
    return state.currentDocument.tables.at(static_cast<std::size_t>(state.currentTable)).size();
}

}  // namespace

std::vector<MenuItem> contextMenuItems(bool reportList, int selectedRow, bool clipboardHasText) {
    const std::size_t rows = listRowCount(reportList);
    std::vector<MenuItem> items = {
        {cmdCopyRow, uiText("copyRow"), isRowOf(selectedRow, rows)},
        {cmdCopyTable, uiText("copyTable"), rows > 0},
    };
    if (reportList) items.push_back({cmdExplain, uiText("explain"), isRowOf(selectedRow, rows)});
    if (!reportList) {
        const CommandStates states = commandStates(selectedRow);
        const bool room = rows < static_cast<std::size_t>(rowLimit());
        items.push_back({cmdPasteRows, uiText("pasteRows"), clipboardHasText && room});
        items.push_back({0, u"", false});
        items.push_back({cmdAdd, uiText("add"), states.add});
        items.push_back({cmdEdit, uiText("edit"), states.edit});
        items.push_back({cmdDelete, uiText("delete"), states.remove});
    }
    // Printing takes the whole document, from either list.
    items.push_back({0, u"", false});
    const bool printable = !documentState.currentDocument.tables[0].empty();
    items.push_back({cmdPrint, uiText("print"), printable});
    items.push_back({cmdPreview, uiText("preview"), printable});
    return items;
}

bool menuItemEnabled(const std::vector<MenuItem>& items, int command) {
    if (command == 0) return false;
    for (const MenuItem& item : items)
        if (item.command == command) return item.enabled;
    return false;
}

CopiedColumns copiedColumns(const ShownTable& table) {
    CopiedColumns columns;
    for (const ShownColumn& column : table.columns) {
        if (column.timeline) continue;
        columns.names.push_back(column.header);
        columns.kinds.push_back(column.kind);
    }
    return columns;
}

CopiedRows copyFromList(const Shown& shown, bool reportList, bool wholeTable, int selectedRow) {
    const ShownTable& table = reportList ? shown.report : shownInputTable(shown);
    const int row = wholeTable ? -1 : selectedRow;
    require(wholeTable || isRowOf(row, table.rowCount), "no row to copy");
    if (reportList) return copyReportRows(*table.report, copiedColumns(table), row);
    return copyInputRows(*table.rows, copiedColumns(table), row);
}
