// What the window shows, decided once from the document state after every change and language
// switch: the texts, the summary cards, the tables with their captions and columns, the
// timeline's facts, the status line and what every command can do. The window's painting, the
// lists, the buttons, the menus, the command gate, the printed pages and the clipboard read this
// record; none of them looks at the document state or decides for itself how a column shows its
// cells or whether a command can act.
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

// An item of a list's context menu.
struct MenuItem {
    int command;  // a CommandId; 0: a separator
    std::u16string caption;
    bool enabled;
    bool operator==(const MenuItem&) const = default;
};

// What the commands' states depend on beside the document state: what the window alone knows.
struct CommandContext {
    int inputRow = -1;              // the input list's selected row, or -1
    int reportRow = -1;             // the report list's
    bool clipboardHasText = false;  // known when a menu opens, else false
};

// A window command (a button, a key or the language selector) and whether it can act now.
struct ShownCommand {
    int id;
    bool enabled;
    bool operator==(const ShownCommand&) const = default;
};

// Every command's state, decided once for the record and the context: the buttons, the keys'
// gate and the two lists' menus read it.
struct ShownCommands {
    std::vector<ShownCommand> window;  // the tool's buttons, the selector, Undo and Redo
    std::vector<MenuItem> inputMenu;   // the input list's menu as it stands
    std::vector<MenuItem> reportMenu;  // the report list's
};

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
    ShownCommands commands;
};

// The record for the document state, the tool and the language now, its commands decided for
// the context.
Shown buildShown(const CommandContext& context = {});

// Decides the record's commands for the context: the window's commands (New, Open and Example
// always; Save, Export, Print and Print preview while table 0 has rows; Add below the row limit
// and, for a payment, once an invoice exists; Edit and Delete with a row selected; Undo and Redo
// with something to take) and the two menus' items, each disabled when it cannot act: no row
// selected, an empty list, no text on the clipboard, a table at its row limit.
void decideCommands(Shown& shown, const CommandContext& context);

// Whether the window command can act as the record decided; false for one it does not have.
bool commandEnabled(const Shown& shown, int id);

// A list's menu as the record decided it: the input list's (Undo and Redo, copy, paste, then the
// row commands as their buttons are) or the report list's (Undo and Redo, copy, then Explain),
// both ending in Print and Print preview.
const std::vector<MenuItem>& menuItems(const Shown& shown, bool reportList);

// Whether the menu as it stands holds the item, enabled.
bool menuItemEnabled(const std::vector<MenuItem>& items, int command);

// The columns' headers and the lists' relative widths, in order.
std::vector<std::u16string> columnHeaders(const ShownTable& table);
std::vector<int> columnWeights(const ShownTable& table);

// Whether a list's row index names one of its rows.
inline bool isRowOf(int row, std::size_t rowCount) {
    return row >= 0 && static_cast<std::size_t>(row) < rowCount;
}

// The input table the input list shows.
inline const ShownTable& shownInputTable(const Shown& shown) {
    return shown.tables.at(static_cast<std::size_t>(shown.currentTable));
}
