// What the window shows, decided once from the document state after every change and language
// switch: the texts, the summary cards, the tables with their captions and columns, the
// timeline's facts and the status line. The window's painting, the lists, the printed pages and
// the clipboard read this record; none of them looks at the document state or decides for
// itself how a column shows its cells.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/report.h"
#include "model/document.h"
#include "model/helpers.h"
#include "texts/tools.h"

struct ShownColumn {
    std::u16string header;
    CellKind kind = CellKind::Text;
    int weight = 1;             // the list's relative width
    bool grouped = false;       // a report number: digits grouped in threes
    bool rightAligned = false;  // on paper, numbers stand at the right of their column
    bool timeline = false;      // the planner's last report column: bars, not text
};

// A table as the views show it. Its cells are the committed ones, which the record is built
// again after every commit: an input table's rows, or the report's.
struct ShownTable {
    std::u16string name;     // the table's name, or the report's title
    std::u16string caption;  // its heading: an input table's name and row count
    std::vector<ShownColumn> columns;
    std::size_t rowCount = 0;
    const std::vector<Row>* rows = nullptr;  // an input table
    const Report* report = nullptr;          // the report
};

// The stored cell, or none outside the table's rows and their cells.
std::optional<std::string_view> storedCell(const ShownTable& table, std::size_t row,
                                           std::size_t column);

// A cell as the lists and the page show it: a report number grouped, anything else as entered;
// empty outside the table and for a text that cannot be shown.
std::u16string cellText(const ShownTable& table, std::size_t row, std::size_t column);

// One summary card: its label and the value as it shows ("—" while table 0 is empty; the money
// totals with " ₸").
struct SummaryCard {
    std::u16string label, value;
};

// The planner's timeline: where its column is, how many days the project takes, and the line
// that tells its colours apart.
struct ShownTimeline {
    std::size_t column = 0;
    std::string duration;  // the report's first total, as the script wrote it
    std::u16string legend;
    std::vector<bool> critical;  // each report row's task, as its bar, cell and page show it
};

// A task of the plan's report is critical exactly when its slack cell is "0": the one rule the
// bars, the cells, the page and the explanations read.
bool criticalTask(const ReportRow& task);

struct Shown {
    std::u16string title;            // the tool's title
    std::u16string documentCaption;  // the file name, the sample's caption, or empty
    std::u16string windowTitle;      // the main window's caption
    std::u16string heading;          // the header band: the title and the engine
    std::u16string hint;             // the line under it: what the tool does
    std::vector<SummaryCard> cards;
    std::u16string safety;           // the stock tool's safety days with their label, or empty
    std::vector<ShownTable> tables;  // the input tables, one per table of the tool
    int currentTable = 0;            // the input table the input list shows
    ShownTable report;
    std::optional<ShownTimeline> timeline;
    bool documentEmpty = true;  // table 0 has no rows: nothing to save, export or print
    std::u16string status;      // the footer's status, or what to do with an empty table
    bool unsaved = false;       // the status tells of unsaved changes
    std::u16string footerHint;  // the footer's right half
    // The committed document the tables show, for what is derived from a row on request (a
    // report row's explanation).
    const DataModel* document = nullptr;
};

// The record for the document state, the tool and the language now.
Shown buildShown();

// The columns' headers and the lists' relative widths, in order.
std::vector<std::u16string> columnHeaders(const ShownTable& table);
std::vector<int> columnWeights(const ShownTable& table);

// The input table the input list shows.
inline const ShownTable& shownInputTable(const Shown& shown) {
    return shown.tables.at(static_cast<std::size_t>(shown.currentTable));
}
