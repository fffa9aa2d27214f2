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

// A spreadsheet that reads the cell marked so keeps it as text: "0101" stays "0101".
constexpr std::string_view textCell = "<td style=\"mso-number-format:'\\@'\">";
constexpr std::string_view numberCell = "<td>";
constexpr std::string_view pageStart =
    "<html><head><meta charset=\"utf-8\"></head><body>\r\n<!--StartFragment-->";
constexpr std::string_view pageEnd = "<!--EndFragment-->\r\n</body></html>\r\n";

// A cell that would run as a formula, also behind apostrophes that a spreadsheet takes as the
// mark of text: with one more apostrophe, a paste gives back the cell as it was.
bool needsGuard(std::string_view cell) {
    const std::size_t first = cell.find_first_not_of('\'');
    return first != std::string_view::npos && startsLikeFormula(cell.substr(first));
}

void appendTextCell(std::string& text, std::string_view cell) {
    if (needsGuard(cell)) text += '\'';
    text += cell;
}

void appendHtmlCell(std::string& html, std::string_view cell) {
    if (needsGuard(cell)) html += '\'';
    for (char c : cell) {
        switch (c) {
            case '&':
                html += "&amp;";
                break;
            case '<':
                html += "&lt;";
                break;
            case '>':
                html += "&gt;";
                break;
            case '"':
                html += "&quot;";
                break;
            default:
                html += c;
        }
    }
}

// The table's two forms, built side by side.
struct TableWriter {
    std::string text;   // UTF-8 until the end
    std::string table;  // the HTML fragment
    const std::vector<bool>& textColumns;

    template <class Cells>
    void header(const Cells& names) {
        table += "<tr>";
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string name = toUtf8(names[i]);
            if (i > 0) text += '\t';
            appendTextCell(text, name);
            table += "<th>";
            appendHtmlCell(table, name);
            table += "</th>";
        }
        table += "</tr>\r\n";
        text += "\r\n";
    }

    template <class Cells>
    void row(const Cells& cells) {
        table += "<tr>";
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::string_view cell = cells[i];
            if (i > 0) text += '\t';
            appendTextCell(text, cell);
            table += i < textColumns.size() && textColumns[i] ? textCell : numberCell;
            appendHtmlCell(table, cell);
            table += "</td>";
        }
        table += "</tr>\r\n";
        text += "\r\n";
    }

    CopiedRows finish() {
        const std::string fragment = "<table>\r\n" + table + "</table>";
        char header[160];
        // The offsets count bytes from the start of the data; ten digits keep the header's
        // own length fixed.
        const std::size_t headerLength = 105;
        const std::size_t startFragment = headerLength + pageStart.size();
        const std::size_t endFragment = startFragment + fragment.size();
        const std::size_t endHtml = endFragment + pageEnd.size();
        const int written = std::snprintf(
            header, sizeof header,
            "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\nStartFragment:%010zu\r\n"
            "EndFragment:%010zu\r\n",
            headerLength, endHtml, startFragment, endFragment);
        require(written == static_cast<int>(headerLength), "clipboard header length");
        CopiedRows copied;
        copied.html.reserve(endHtml);
        copied.html.append(header, headerLength);
        copied.html += pageStart;
        copied.html += fragment;
        copied.html += pageEnd;
        copied.text = toWide(text);
        return copied;
    }
};

std::vector<bool> inputTextColumns(int table) {
    const TableRules& rules = currentToolRules().tables.at(static_cast<std::size_t>(table));
    std::vector<bool> text(rules.cellCount, true);
    for (const IntegerCell& integer : rules.integers) text[integer.cell] = false;
    return text;
}

std::vector<bool> reportTextColumns() {
    const std::size_t columns = currentToolTexts().resultHeaders.size();
    std::vector<bool> text(columns, false);
    for (std::size_t i = 0; i < columns && i < currentToolRules().reportTextColumns; ++i)
        text[i] = true;
    return text;
}

// A line of the copied text with its number, counted from 1 over every line.
struct PastedLine {
    std::size_t number;
    Row cells;
};

[[noreturn]] void failAtLine(std::size_t number, const std::u16string& message) {
    throw UserError{uiText("pasteLine") + u" " + toWide(std::to_string(number)) + u"\n" + message};
}

// The lines that hold cells: blank lines and spreadsheet padding are left out.
std::vector<PastedLine> cellLines(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    std::vector<PastedLine> lines;
    std::size_t number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        if (line.size() > maxLineBytes) failAtLine(number, uiText("invalid"));
        if (onlyTabs(line)) continue;
        lines.push_back({number, split(line, '\t')});
    }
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

// Copy puts an apostrophe before a cell that would run as a formula; the paste takes it away.
void undoFormulaGuard(std::string& cell) {
    const std::size_t first = cell.find_first_not_of(" \r\n");
    if (first == std::string::npos || cell[first] != '\'') return;
    if (needsGuard(std::string_view(cell).substr(first + 1))) cell.erase(first, 1);
}

}  // namespace

CopiedRows copyInputRows(const std::vector<Row>& rows, int table, int row) {
    const std::vector<bool> textColumns = inputTextColumns(table);
    TableWriter writer{.text = {}, .table = {}, .textColumns = textColumns};
    if (row >= 0) {
        writer.row(rows.at(static_cast<std::size_t>(row)));
        return writer.finish();
    }
    writer.header(currentToolTexts().columns.at(static_cast<std::size_t>(table)));
    for (const Row& cells : rows) writer.row(cells);
    return writer.finish();
}

CopiedRows copyReportRows(const Report& report, int row) {
    const std::vector<bool> textColumns = reportTextColumns();
    TableWriter writer{.text = {}, .table = {}, .textColumns = textColumns};
    if (row >= 0) {
        require(static_cast<std::size_t>(row) < report.rowCount(), "no report row here");
        writer.row(report.row(static_cast<std::size_t>(row)));
        return writer.finish();
    }
    writer.header(currentToolTexts().resultHeaders);
    for (std::size_t r = 0; r < report.rowCount(); ++r) writer.row(report.row(r));
    return writer.finish();
}

PastedRows parsePastedRows(std::u16string_view text, const DataModel& document, int shownTable) {
    // Every UTF-16 unit takes at least one byte in UTF-8: a longer text is refused unread.
    if (text.size() > maxFileBytes) failWith("pasteSize");
    const std::string bytes = toUtf8(text);
    if (bytes.size() > maxFileBytes) failWith("pasteSize");

    std::vector<PastedLine> lines = cellLines(bytes);
    if (!lines.empty() && isHeader(lines.front().cells, shownTable)) lines.erase(lines.begin());
    if (lines.empty()) failWith("pasteEmpty");

    // Lines copied from a payments data file keep their marks: all of them, or none counts.
    bool marked = currentToolRules().tables[0].recordMark != nullptr;
    for (std::size_t i = 0; i < lines.size() && marked; ++i)
        marked = markedTable(lines[i].cells) >= 0;

    const ToolRules& rules = currentToolRules();
    PastedRows pasted;
    for (PastedLine& line : lines) {
        Row& cells = line.cells;
        int table = shownTable;
        if (marked) {
            table = markedTable(cells);
            cells.erase(cells.begin());
        }
        const std::size_t t = static_cast<std::size_t>(table);
        dropPadding(cells, rules.tables[t].cellCount);
        if (document.tables[t].size() + pasted.tables[t].size() >=
            static_cast<std::size_t>(rowLimit()))
            failWith("limit");
        for (std::string& cell : cells) undoFormulaGuard(cell);
        try {
            validateRow(cells, table);
        } catch (const UserError& error) {
            failAtLine(line.number, error.message);
        }
        pasted.tables[t].push_back(std::move(cells));
    }
    return pasted;
}
