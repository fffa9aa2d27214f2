// The printed documents of the print tests: a document of n rows per table with its report,
// and the cells' texts in the order the pages show them.
#pragma once

#include <string>
#include <vector>

#include "model/document.h"
#include "test_support.h"
#include "texts/tools.h"
#include "ui/shown.h"

// A document of rows per input table and the report a calculation would give for it; every
// row's cells differ from every other row's.
inline DocumentState printedDocument(ToolKind tool, std::size_t rows) {
    DocumentState state;
    state.showingSample = true;
    std::vector<Row> report;
    auto number = [](std::size_t value) { return std::to_string(value); };
    auto label = [](const char* prefix, std::size_t value) {
        std::string text = prefix;
        text += std::to_string(value);
        return text;
    };
    for (std::size_t i = 1; i <= rows; ++i) {
        const std::string n = number(i);
        switch (tool) {
            case ToolKind::Stock:
                state.currentDocument.tables[0].push_back(
                    {label("Product ", i), number(1000 + i), "2", "3", "5", number(100 + i)});
                report.push_back(
                    {label("Product ", i), number(10 * i), "4", "20", number(2000 * i)});
                break;
            case ToolKind::Payments:
                state.currentDocument.tables[0].push_back({label("INV-", i), number(50000 + i)});
                state.currentDocument.tables[1].push_back(
                    {label("PAY-", i), label("INV-", i), number(40000 + i)});
                report.push_back({label("INV-", i), number(50000 + i), number(40000 + i),
                                  number(10000), "0", "0"});
                break;
            case ToolKind::Plan:
                state.currentDocument.tables[0].push_back(
                    {label("T", i), label("Task ", i), "1", i == 1 ? "-" : label("T", i - 1)});
                report.push_back({label("T", i), label("Task ", i), n, n, i % 3 == 0 ? "2" : "0"});
                break;
        }
    }
    Row totals;
    switch (tool) {
        case ToolKind::Stock:
            totals = {"1234567", number(rows), number(20 * rows)};
            break;
        case ToolKind::Payments:
            totals = {"10000", "0", "7000", "1"};
            break;
        case ToolKind::Plan:
            totals = {number(rows), number(rows), number(rows)};
            break;
    }
    state.currentReport = reportOf(report, totals);
    return state;
}

// Every cell's text in the order the pages show them: the report (without the timeline), then
// each input table, row by row.
inline std::vector<std::u16string> printedCells() {
    std::vector<std::u16string> cells;
    const Report& report = documentState.currentReport;
    const Shown shown = buildShown();
    if (!documentState.currentDocument.tables[0].empty())
        for (std::size_t r = 0; r < report.rowCount(); ++r)
            for (std::size_t c = 0; c < report.row(r).size(); ++c)
                cells.push_back(cellText(shown.report, r, c));
    const DataModel& document = documentState.currentDocument;
    for (std::size_t t = 0; t < currentToolRules().tables.size(); ++t)
        for (const Row& row : document.tables[t])
            for (const std::string& cell : row) cells.push_back(toWide(cell));
    return cells;
}
