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
    TableWriter writer(textColumns, row >= 0 ? 1 : rows.size() + 1);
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
    TableWriter writer(textColumns, row >= 0 ? 1 : report.rowCount() + 1);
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
