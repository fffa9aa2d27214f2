/*
 * Turns a list's shown table, or one row of it, into the text and HTML that Copy hands over.
 */
#include "ui/context_menu.h"

#include "model/helpers.h"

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
    // Row -1 stands for the whole table, so a missing selection, also -1, has to be refused before
    // it is passed on.
    const int row = wholeTable ? -1 : selectedRow;
    require(wholeTable || isRowOf(row, table.rowCount), "no row to copy");
    if (reportList) return copyReportRows(*table.report, copiedColumns(table), row);
    return copyInputRows(*table.rows, copiedColumns(table), row);
}
