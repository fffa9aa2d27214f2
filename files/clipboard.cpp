#include "files/clipboard.h"

#include <cstdio>

#include "files/csv.h"
#include "files/file_access.h"
#include "files/text_conversion.h"
#include "files/tsv.h"
#include "model/validation.h"
#include "texts/dictionary.h"
#include "texts/tools.h"

namespace {

// A spreadsheet that reads either mark keeps the cell as text: "0101" stays "0101", and a name
// that starts like a formula is not run, so it needs no apostrophe.
constexpr std::string_view textCell = "<td style=\"mso-number-format:'\\@'\" sdnum=\"1033;0;@\">";
constexpr std::string_view numberCell = "<td>";
constexpr std::string_view pageStart =
    "<html><head><meta charset=\"utf-8\"></head><body>\r\n<!--StartFragment-->";
constexpr std::string_view pageEnd = "<!--EndFragment-->\r\n</body></html>\r\n";

// A cell that would run as a formula, also behind apostrophes that a spreadsheet takes as the
// mark of text: with one more apostrophe, a paste gives back the cell as it was.
bool needsGuard(std::string_view cell) {
    if (cell.empty() || cell[0] != '\'') return startsLikeFormula(cell);
    const std::size_t first = cell.find_first_not_of('\'');
    return first != std::string_view::npos && startsLikeFormula(cell.substr(first));
}

// The text is UTF-16 for the clipboard; cells are mostly ASCII, which widen unit for unit.
void appendTextCell(std::u16string& text, std::string_view cell) {
    if (needsGuard(cell)) text += u'\'';
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (static_cast<unsigned char>(cell[i]) >= 0x80) {
            text += toWide(cell.substr(i));
            return;
        }
        text += static_cast<char16_t>(cell[i]);
    }
}

void appendHtmlCell(std::string& html, std::string_view cell, bool guard) {
    if (guard && needsGuard(cell)) html += '\'';
    std::size_t plain = 0;  // start of the bytes not yet written
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const char* escaped = nullptr;
        switch (cell[i]) {
            case '&':
                escaped = "&amp;";
                break;
            case '<':
                escaped = "&lt;";
                break;
            case '>':
                escaped = "&gt;";
                break;
            case '"':
                escaped = "&quot;";
                break;
            default:
                continue;
        }
        html.append(cell.substr(plain, i - plain));
        html += escaped;
        plain = i + 1;
    }
    html.append(cell.substr(plain));
}

// The offsets count bytes from the start of the data; with ten digits each, the header's own
// length is fixed.
constexpr std::size_t htmlHeaderLength = 105;

// The table's two forms, built side by side: the text, and the page around the table.
struct TableWriter {
    const std::vector<bool>& textColumns;
    CopiedRows copied;

    TableWriter(const std::vector<bool>& columns, std::size_t rows) : textColumns(columns) {
        copied.text.reserve(rows * columns.size() * 12);
        copied.html.reserve(rows * columns.size() * 48 + 512);
        copied.html.assign(htmlHeaderLength, ' ');
        copied.html += pageStart;
        copied.html += "<table>\r\n";
    }

    void header(const std::vector<std::u16string>& names) {
        copied.html += "<tr>";
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i > 0) copied.text += u'\t';
            copied.text += names[i];
            copied.html += "<th>";
            appendHtmlCell(copied.html, toUtf8(names[i]), false);
            copied.html += "</th>";
        }
        copied.html += "</tr>\r\n";
        copied.text += u"\r\n";
    }

    template <class Cells>
    void row(const Cells& cells) {
        copied.html += "<tr>";
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::string_view cell = cells[i];
            if (i > 0) copied.text += u'\t';
            appendTextCell(copied.text, cell);
            const bool text = i < textColumns.size() && textColumns[i];
            copied.html += text ? textCell : numberCell;
            appendHtmlCell(copied.html, cell, !text);
            copied.html += "</td>";
        }
        copied.html += "</tr>\r\n";
        copied.text += u"\r\n";
    }

    CopiedRows finish() {
        std::string& html = copied.html;
        const std::size_t startFragment = htmlHeaderLength + pageStart.size();
        html += "</table>";
        const std::size_t endFragment = html.size();
        html += pageEnd;
        char header[htmlHeaderLength + 1];
        const int written = std::snprintf(
            header, sizeof header,
            "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\nStartFragment:%010zu\r\n"
            "EndFragment:%010zu\r\n",
            htmlHeaderLength, html.size(), startFragment, endFragment);
        require(written == static_cast<int>(htmlHeaderLength), "clipboard header length");
        html.replace(0, htmlHeaderLength, header, htmlHeaderLength);
        return std::move(copied);
    }
};

// A spreadsheet keeps the cells of these columns as text.
std::vector<bool> textColumnsOf(const CopiedColumns& columns) {
    std::vector<bool> text;
    text.reserve(columns.kinds.size());
    for (CellKind kind : columns.kinds) text.push_back(kind != CellKind::Number);
    return text;
}

// A line of the copied text with its number, counted from 1 over every line. A faulty line
// keeps its cells for the reading of the whole text and is refused in its turn, so that the
// first faulty line is the one named.
struct PastedLine {
    std::size_t number;
    Row cells;
    const char* fault = nullptr;  // dictionary key, or none
    int table = 0;
};

// A faulty cell's place in a line that does not convert: it is never stored.
constexpr std::string_view standIn = "\xEF\xBF\xBD";

// The text in UTF-8; most lines are ASCII, which narrow unit for unit. False for a text that
// does not convert, such as an unpaired surrogate.
bool convert(std::u16string_view text, std::string& bytes) {
    bytes.clear();
    for (const char16_t unit : text) {
        if (unit >= 0x80) {
            try {
                bytes = toUtf8(text);
                return true;
            } catch (const UserError&) {
                return false;
            }
        }
        bytes += static_cast<char>(unit);
    }
    return true;
}

// The cells of a line that does not convert, each faulty one a stand-in.
Row standInCells(std::u16string_view line) {
    Row cells;
    std::string cell;
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find(u'\t', start);
        if (!convert(line.substr(start, end - start), cell)) cell = standIn;
        cells.push_back(cell);
        if (end == std::u16string_view::npos) return cells;
        start = end + 1;
    }
}

// The lines that hold cells, each converted by itself: blank lines and spreadsheet padding are
// left out. A copied text is no file: a byte-order mark is a cell's first character.
std::vector<PastedLine> cellLines(std::u16string_view text) {
    std::vector<PastedLine> lines;
    std::size_t number = 0;
    std::size_t bytes = 0;  // the text's length in UTF-8
    std::string converted;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos) end = text.size();
        std::u16string_view line = text.substr(start, end - start);
        bytes += line.size() + (end < text.size() ? 1 : 0);
        start = end + 1;
        ++number;
        if (line.ends_with(u'\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        PastedLine pasted{number, {}};
        if (convert(line, converted)) {
            bytes += converted.size() - line.size();
            if (converted.size() > maxLineBytes)
                pasted.fault = "pasteInvalid";
            else if (onlyTabs(converted))
                continue;
            pasted.cells = split(converted, '\t');
        } else {
            pasted.cells = standInCells(line);
            pasted.fault = "pasteCharacter";
        }
        lines.push_back(std::move(pasted));
    }
    if (bytes > maxFileBytes) failWith("pasteSize");
    return lines;
}

// The cells without the padding beyond the record's own cells.
std::size_t cellsWithoutPadding(const Row& cells, std::size_t recordCells) {
    std::size_t count = cells.size();
    while (count > recordCells && cells[count - 1].empty()) --count;
    return count;
}

// The table's column names in one of the three languages, as a spreadsheet holds a copied
// header.
bool isHeader(const Row& cells, int table) {
    const std::size_t count = cellsWithoutPadding(
        cells, currentToolRules().tables[static_cast<std::size_t>(table)].cellCount);
    for (Language language : {Language::Russian, Language::Kazakh, Language::English}) {
        const std::vector<std::u16string>& names =
            toolTexts(currentTool, language).columns[static_cast<std::size_t>(table)];
        if (names.size() != count) continue;
        bool same = true;
        for (std::size_t i = 0; i < count && same; ++i) same = trim(cells[i]) == toUtf8(names[i]);
        if (same) return true;
    }
    return false;
}

// The table that a line carrying a data-file mark and that table's cell count belongs to.
int markedTable(const Row& cells) {
    const ToolRules& rules = currentToolRules();
    for (std::size_t table = 0; table < rules.tables.size(); ++table) {
        const TableRules& tableRules = rules.tables[table];
        if (tableRules.recordMark == nullptr || cells[0] != tableRules.recordMark) continue;
        if (cellsWithoutPadding(cells, tableRules.cellCount + 1) == tableRules.cellCount + 1)
            return static_cast<int>(table);
    }
    return -1;
}

// What is wrong with a line of the shown table that has too many or too few cells.
std::u16string cellCountFault(const Row& cells, int table) {
    if (markedTable(cells) >= 0) return uiText("pasteMarks");
    const std::vector<TableRules>& tables = currentToolRules().tables;
    for (std::size_t other = 0; other < tables.size(); ++other)
        if (static_cast<int>(other) != table && cells.size() == tables[other].cellCount)
            return uiText("pasteOtherTable") + u" " + currentToolTexts().tableNames[other];
    return uiText(cells.size() > tables[static_cast<std::size_t>(table)].cellCount
                      ? "pasteMoreCells"
                      : "pasteFewerCells");
}

// Copy puts an apostrophe before a cell that would run as a formula; the paste takes it away.
void undoFormulaGuard(std::string& cell) {
    const std::size_t first = cell.find_first_not_of(" \r\n");
    if (first == std::string::npos || cell[first] != '\'') return;
    if (needsGuard(std::string_view(cell).substr(first + 1))) cell.erase(first, 1);
}

}  // namespace

CopiedRows copyInputRows(const std::vector<Row>& rows, const CopiedColumns& columns, int row) {
    const std::vector<bool> textColumns = textColumnsOf(columns);
    TableWriter writer(textColumns, row >= 0 ? 1 : rows.size() + 1);
    if (row >= 0) {
        writer.row(rows.at(static_cast<std::size_t>(row)));
        return writer.finish();
    }
    writer.header(columns.names);
    for (const Row& cells : rows) writer.row(cells);
    return writer.finish();
}

CopiedRows copyReportRows(const Report& report, const CopiedColumns& columns, int row) {
    const std::vector<bool> textColumns = textColumnsOf(columns);
    TableWriter writer(textColumns, row >= 0 ? 1 : report.rowCount() + 1);
    if (row >= 0) {
        require(static_cast<std::size_t>(row) < report.rowCount(), "no report row here");
        writer.row(report.row(static_cast<std::size_t>(row)));
        return writer.finish();
    }
    writer.header(columns.names);
    for (std::size_t r = 0; r < report.rowCount(); ++r) writer.row(report.row(r));
    return writer.finish();
}

void failAtPastedLine(std::size_t line, const std::u16string& message) {
    throw UserError{uiText("pasteLine") + u" " + toWide(std::to_string(line)) + u"\n" + message};
}

PastedRows parsePastedRows(std::u16string_view text, const DataModel& document, int shownTable) {
    // Every UTF-16 unit takes at least one byte in UTF-8: a longer text is refused unread.
    if (text.size() > maxFileBytes) failWith("pasteSize");
    std::vector<PastedLine> lines = cellLines(text);
    if (!lines.empty() && !lines.front().fault && isHeader(lines.front().cells, shownTable))
        lines.erase(lines.begin());
    if (lines.empty()) failWith("pasteEmpty");

    // Rows of the shown table wherever they can be: a payment whose ID is "I" reads as one.
    // Lines copied from a payments data file keep their marks: all of them, or none counts.
    const ToolRules& rules = currentToolRules();
    const std::size_t shownCells = rules.tables[static_cast<std::size_t>(shownTable)].cellCount;
    bool shown = true;
    for (std::size_t i = 0; i < lines.size() && shown; ++i)
        shown = cellsWithoutPadding(lines[i].cells, shownCells) == shownCells;
    bool marked = !shown && rules.tables[0].recordMark != nullptr;
    for (std::size_t i = 0; i < lines.size() && marked; ++i)
        marked = markedTable(lines[i].cells) >= 0;

    // The limit comes first: how many rows the paste would make is known before any is read.
    std::array<std::size_t, 2> rows{document.tables[0].size(), document.tables[1].size()};
    for (PastedLine& line : lines) {
        line.table = marked ? markedTable(line.cells) : shownTable;
        ++rows[static_cast<std::size_t>(line.table)];
    }
    for (const std::size_t count : rows)
        if (count > static_cast<std::size_t>(rowLimit()))
            throw UserError{uiText("pasteLimit") + u"\n" + uiText("pasteRowLimit") + u" " +
                            toWide(std::to_string(rowLimit())) + u"\n" + uiText("pasteRowsAfter") +
                            u" " + toWide(std::to_string(count))};

    PastedRows pasted;
    for (PastedLine& line : lines) {
        if (line.fault != nullptr) failAtPastedLine(line.number, uiText(line.fault));
        Row& cells = line.cells;
        if (marked) cells.erase(cells.begin());
        const std::size_t t = static_cast<std::size_t>(line.table);
        dropPadding(cells, rules.tables[t].cellCount);
        if (cells.size() != rules.tables[t].cellCount)
            failAtPastedLine(line.number, cellCountFault(cells, line.table));
        for (std::string& cell : cells) undoFormulaGuard(cell);
        try {
            validateRow(cells, line.table);
        } catch (const UserError& error) {
            // The general refusal speaks of the data file; here the line is what was wrong.
            failAtPastedLine(line.number, error.message == uiText("invalid")
                                              ? uiText("pasteInvalid")
                                              : error.message);
        }
        pasted.tables[t].push_back(std::move(cells));
        pasted.lines[t].push_back(line.number);
    }
    return pasted;
}
