/*
 * Builds a report's CSV text in memory: a header row, the report's rows, an empty line, then the
 * totals under their labels. The rows share one cell writer that quotes every cell, so a semicolon
 * or line break inside a cell cannot split it.
 */
#include "files/csv.h"

#include "files/text_conversion.h"
#include "texts/tools.h"

bool startsLikeFormula(std::string_view cell) {
    if (cell.empty()) return false;
    const char first = cell[0];
    return first == '=' || first == '+' || first == '-' || first == '@';
}

namespace {

Row toUtf8Cells(const std::vector<std::u16string>& texts) {
    Row cells;
    cells.reserve(texts.size());
    for (const std::u16string& text : texts) cells.push_back(toUtf8(text));
    return cells;
}

// Any row of cells that reads as text: a table row or a report row.
template <class Cells>
void writeCells(std::string& output, const Cells& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string_view cell = cells[i];
        if (i > 0) output += ';';
        output += '"';
        // The apostrophe goes inside the quotes: -5 is written as "'-5".
        if (startsLikeFormula(cell)) output += '\'';
        for (char c : cell) {
            output += c;
            // A quote within a cell is doubled, so a"b becomes "a""b".
            if (c == '"') output += '"';
        }
        output += '"';
    }
    output += "\r\n";
}

}  // namespace

void writeCsvRow(std::string& output, const Row& cells) { writeCells(output, cells); }

std::string formatReportCsv(const Report& report) {
    const ToolTexts& texts = currentToolTexts();
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding.
    std::string output = "\xEF\xBB\xBF";
    writeCsvRow(output, toUtf8Cells(texts.resultHeaders));
    for (std::size_t row = 0; row < report.rowCount(); ++row) writeCells(output, report.row(row));
    output += "\r\n";
    writeCsvRow(output, toUtf8Cells(texts.totalLabels));
    writeCsvRow(output, report.totals);
    return output;
}
