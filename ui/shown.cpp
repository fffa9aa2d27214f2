/*
 * Turns the document state, its report and the current tool's texts and rules into a Shown, a
 * description of what the window displays. buildShown fills in captions, cards, input tables and
 * the report table, then calls decideCommands, which works out from them which commands are
 * enabled. The cell and column helpers read the finished tables, and the menu helpers read the
 * finished commands. The tables point into documentState instead of holding copies, so a Shown has
 * to be rebuilt after the document or report changes.
 */
#include "ui/shown.h"

#include <utility>

#include "files/text_conversion.h"
#include "model/document.h"
#include "texts/dictionary.h"
#include "ui/history.h"
#include "ui/main_window.h"
#include "ui/number_format.h"
#include "ui/refresh.h"

namespace {

// The headers decide how many columns there are. The lists of kinds and weights may be shorter:
// with 4 headers and 3 kinds, the last column becomes Text, and a missing weight counts as 1.
std::vector<ShownColumn> columnsOf(const std::vector<std::u16string>& headers,
                                   const std::vector<CellKind>& kinds,
                                   const std::vector<int>& weights, bool report) {
    std::vector<ShownColumn> columns;
    columns.reserve(headers.size());
    for (std::size_t i = 0; i < headers.size(); ++i) {
        ShownColumn column;
        column.header = headers[i];
        column.kind = i < kinds.size() ? kinds[i] : CellKind::Text;
        column.weight = i < weights.size() ? weights[i] : 1;
        const bool number = column.kind == CellKind::Number;
        // What the user typed shows as typed; the report's figures are read, so grouped.
        column.grouped = report && number;
        column.rightAligned = number;
        columns.push_back(std::move(column));
    }
    return columns;
}

std::u16string countCaption(const std::u16string& name, std::size_t rows) {
    return name + captionSeparator + toWide(std::to_string(rows));
}

std::vector<SummaryCard> cardsOf(const ToolTexts& texts, const Report& report, bool empty) {
    std::vector<SummaryCard> cards;
    // The labels decide the number of cards, so each label gets one even when the report has fewer
    // totals.
    for (std::size_t n = 0; n < texts.totalLabels.size(); ++n) {
        std::u16string value = u"—";
        // A committed report holds every total; a state without them shows dashes.
        if (!empty && n < report.totals.size()) {
            value = formatGrouped(report.totals[n]);
            // The sign goes to the leading cards only: with moneyCards at 2, cards 0 and 1 carry
            // it and card 2 does not. A dash stays without one.
            if (n < currentToolRules().moneyCards) value += u" ₸";
        }
        cards.push_back({texts.totalLabels[n], std::move(value)});
    }
    return cards;
}

}  // namespace

// Compares the fifth cell as text, so "0" counts and "0.0" would not. The size test comes first
// because a row may have fewer cells.
bool criticalTask(const ReportRow& task) { return task.size() >= 5 && task[4] == "0"; }

// A table with a report reads from it and ignores rows. Nothing means that no such cell exists,
// which differs from a cell that is there but empty. The returned view borrows its text and must
// not be kept across a change of the document.
std::optional<std::string_view> storedCell(const ShownTable& table, std::size_t row,
                                           std::size_t column) {
    if (row >= table.rowCount) return std::nullopt;
    if (table.report != nullptr) {
        const ReportRow cells = table.report->row(row);
        if (column < cells.size()) return cells[column];
        return std::nullopt;
    }
    // rowCount was copied when the table was built, while rows points at the live document, so the
    // index is checked against both.
    if (table.rows == nullptr || row >= table.rows->size()) return std::nullopt;
    const Row& cells = (*table.rows)[row];
    if (column < cells.size()) return cells[column];
    return std::nullopt;
}

// A missing cell becomes empty text, so a caller may ask for a column beyond the stored cells.
// Only columns marked as grouped, the report's numbers, are reformatted as figures.
std::u16string cellText(const ShownTable& table, std::size_t row, std::size_t column) {
    const std::optional<std::string_view> cell = storedCell(table, row, column);
    if (!cell) return {};
    if (column < table.columns.size() && table.columns[column].grouped) return formatGrouped(*cell);
    return displayText(*cell);
}

std::vector<std::u16string> columnHeaders(const ShownTable& table) {
    std::vector<std::u16string> headers;
    headers.reserve(table.columns.size());
    for (const ShownColumn& column : table.columns) headers.push_back(column.header);
    return headers;
}

std::vector<int> columnWeights(const ShownTable& table) {
    std::vector<int> weights;
    weights.reserve(table.columns.size());
    for (const ShownColumn& column : table.columns) weights.push_back(column.weight);
    return weights;
}

Shown buildShown(const CommandContext& context) {
    const DocumentState& state = documentState;
    const DataModel& document = state.currentDocument;
    const Report& report = state.currentReport;
    const ToolTexts& texts = currentToolTexts();
    const ToolRules& rules = currentToolRules();

    Shown shown;
    shown.title = texts.title;
    shown.documentCaption = documentCaption();
    shown.windowTitle = windowTitle();
    shown.heading = texts.title + u"   ·   Python";
    shown.hint = uiText(std::string(toolKey(currentTool)) + "Hint");
    // Looks at table 0 alone. This one flag then puts dashes on the cards, replaces the status
    // text and disables saving, exporting and printing.
    shown.documentEmpty = document.tables[0].empty();
    shown.cards = cardsOf(texts, report, shown.documentEmpty);
    if (rules.safetyDays)
        shown.safety = uiText("safety") + captionSeparator + displayText(document.safetyDays);

    for (std::size_t t = 0; t < rules.tables.size(); ++t) {
        ShownTable table;
        table.name = texts.tableNames.at(t);
        table.rowCount = document.tables[t].size();
        table.caption = countCaption(table.name, table.rowCount);
        table.columns = columnsOf(texts.columns.at(t), rules.tables[t].cellKinds,
                                  rules.tables[t].columnWeights, false);
        // Borrowed from documentState, as is the report pointer below.
        table.rows = &document.tables[t];
        shown.tables.push_back(std::move(table));
    }
    shown.currentTable = state.currentTable;

    ShownTable& result = shown.report;
    result.name = texts.reportTitle;
    result.caption = texts.reportTitle;
    result.columns = columnsOf(texts.resultHeaders, rules.reportKinds, rules.reportWeights, true);
    result.rowCount = report.rowCount();
    result.report = &report;
    if (rules.timeline) {
        ShownColumn bars;
        bars.header = uiText("gantt");
        // Taken before the column is added, so it is the index the bars will have: after 7 headers
        // the weight comes from reportWeights[7], or is 1 if the list ends earlier.
        const std::size_t at = result.columns.size();
        bars.weight = at < rules.reportWeights.size() ? rules.reportWeights[at] : 1;
        bars.timeline = true;
        result.columns.push_back(std::move(bars));
        // The bars column was just appended, so its index is the last one. The first total goes
        // along as text, empty when the report has no totals.
        shown.timeline = ShownTimeline{result.columns.size() - 1,
                                       report.totals.empty() ? std::string() : report.totals[0],
                                       uiText("criticalKey"),
                                       {}};
        // One flag per report row in the same order, so a row's index also finds its flag.
        shown.timeline->critical.reserve(result.rowCount);
        for (std::size_t row = 0; row < result.rowCount; ++row)
            shown.timeline->critical.push_back(criticalTask(report.row(row)));
    }

    // The notice for an empty document takes precedence over the last status message.
    shown.status = shown.documentEmpty ? uiText("empty") : state.statusText;
    shown.unsaved = state.dirty;
    shown.footerHint = uiText("tableHint");
    shown.document = &document;
    // Comes last because it reads the row counts, the current table and the empty flag set above.
    decideCommands(shown, context);
    return shown;
}

namespace {

void addUndoItems(std::vector<MenuItem>& items) {
    // Undo and Redo take the whole document back or forward, from either list.
    items.push_back({cmdUndo, undoCaption(false), canUndo()});
    items.push_back({cmdRedo, undoCaption(true), canRedo()});
    // Command 0 with no text closes the group; menuItemEnabled answers false for it.
    items.push_back({0, u"", false});
}

}  // namespace

// Clears and refills all three lists, so it can run again on the same Shown when only the
// selection or the clipboard has changed.
void decideCommands(Shown& shown, const CommandContext& context) {
    ShownCommands& commands = shown.commands;
    const ShownTable& input = shownInputTable(shown);
    const bool haveRows = !shown.documentEmpty;
    // True while at least one more row fits: one below the limit passes, the limit itself does
    // not. Adding and pasting both depend on it.
    const bool room = input.rowCount < static_cast<std::size_t>(rowLimit());
    // Payments cannot be added before an invoice exists.
    const bool add = room && (shown.currentTable == 0 || haveRows);
    const bool rowSelected = context.inputRow >= 0;

    commands.window.clear();
    // Relies on the command ids from cmdNew to cmdSafety being consecutive. Ids without a control
    // are left out, and those the switch does not name stay enabled.
    for (int id = cmdNew; id <= cmdSafety; ++id) {
        if (!controlExists(id)) continue;
        bool enabled = true;
        switch (id) {
            case cmdSave:
            case cmdExport:
                enabled = haveRows;
                break;
            case cmdAdd:
                enabled = add;
                break;
            case cmdEdit:
            case cmdDelete:
                enabled = rowSelected;
                break;
        }
        commands.window.push_back({id, enabled});
    }
    // These three are added by hand because the loop above covers only its own range of ids.
    commands.window.push_back({idLanguage, true});
    commands.window.push_back({cmdUndo, canUndo()});
    commands.window.push_back({cmdRedo, canRedo()});

    std::vector<MenuItem>& inputMenu = commands.inputMenu;
    inputMenu.clear();
    addUndoItems(inputMenu);
    inputMenu.push_back({cmdCopyRow, uiText("copyRow"), isRowOf(context.inputRow, input.rowCount)});
    inputMenu.push_back({cmdCopyTable, uiText("copyTable"), input.rowCount > 0});
    inputMenu.push_back({cmdPasteRows, uiText("pasteRows"), context.clipboardHasText && room});
    inputMenu.push_back({0, u"", false});
    inputMenu.push_back({cmdAdd, uiText("add"), add});
    inputMenu.push_back({cmdEdit, uiText("edit"), rowSelected});
    inputMenu.push_back({cmdDelete, uiText("delete"), rowSelected});

    const std::size_t reportRows = shown.report.rowCount;
    std::vector<MenuItem>& reportMenu = commands.reportMenu;
    reportMenu.clear();
    addUndoItems(reportMenu);
    // This menu follows the report list's own selection, not the input list's, and offers nothing
    // that edits rows.
    reportMenu.push_back({cmdCopyRow, uiText("copyRow"), isRowOf(context.reportRow, reportRows)});
    reportMenu.push_back({cmdCopyTable, uiText("copyTable"), reportRows > 0});
    reportMenu.push_back({cmdExplain, uiText("explain"), isRowOf(context.reportRow, reportRows)});

    // Printing takes the whole document, from either list.
    for (std::vector<MenuItem>* menu : {&inputMenu, &reportMenu}) {
        menu->push_back({0, u"", false});
        menu->push_back({cmdPrint, uiText("print"), haveRows});
        menu->push_back({cmdPreview, uiText("preview"), haveRows});
    }
}

// A command missing from the window list counts as disabled. The menus are not consulted, so a
// command offered only there gives false.
bool commandEnabled(const Shown& shown, int id) {
    for (const ShownCommand& command : shown.commands.window)
        if (command.id == id) return command.enabled;
    return false;
}

// The reference points into the given Shown and is valid only as long as that object and its lists
// are left alone.
const std::vector<MenuItem>& menuItems(const Shown& shown, bool reportList) {
    return reportList ? shown.commands.reportMenu : shown.commands.inputMenu;
}

bool menuItemEnabled(const std::vector<MenuItem>& items, int command) {
    // Every divider shares command 0, so it cannot identify an item.
    if (command == 0) return false;
    for (const MenuItem& item : items)
        if (item.command == command) return item.enabled;
    return false;
}
