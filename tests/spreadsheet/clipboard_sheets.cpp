// What Copy table puts on the clipboard for every table of one tool in every language, written
// as files for a spreadsheet program to read (tools/spreadsheet-check):
//   clipboard_sheets stock|payments|plan FOLDER
// FOLDER/NAME.txt holds the text (UTF-8), NAME.html the page of the HTML form, and NAME.cells
// what the sheet must show: a line per row, its cells joined by TAB, each behind "t:" (text)
// or "n:" (a number).
#include <cstdio>
#include <fstream>
#include <string>

#include "calc/calculation.h"
#include "calc/python_runtime.h"
#include "files/clipboard.h"
#include "files/text_conversion.h"
#include "files/tsv.h"
#include "texts/tools.h"
#include "ui/context_menu.h"

namespace {

// The IDs and names a spreadsheet would take for numbers, added to each sample: they must
// arrive as written.
void addLookalikes(DataModel& document) {
    switch (currentTool) {
        case ToolKind::Stock:
            document.tables[0].push_back({"0042", "1", "1", "1", "1", "10"});
            break;
        case ToolKind::Payments:
            document.tables[0].push_back({"0101", "500"});
            document.tables[1].push_back({"007", "0101", "500"});
            break;
        case ToolKind::Plan:
            document.tables[0].push_back({"007", "0042", "1", "-"});
            break;
    }
}

void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The page of the HTML form: from StartHTML on.
std::string htmlPage(const std::string& html) {
    const std::size_t at = html.find("StartHTML:");
    return html.substr(std::stoul(html.substr(at + 10, 10)));
}

template <class Rows>
std::string expectedCells(const std::vector<std::u16string>& header, const Rows& rows,
                          const std::vector<bool>& text) {
    std::string lines;
    for (std::size_t i = 0; i < header.size(); ++i)
        lines += (i > 0 ? "\tt:" : "t:") + toUtf8(header[i]);
    lines += '\n';
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i)
            lines += (i > 0 ? "\t" : "") + std::string(text[i] ? "t:" : "n:") +
                     std::string(std::string_view(row[i]));
        lines += '\n';
    }
    return lines;
}

void writeCase(const std::string& folder, const std::string& name, const CopiedRows& copied,
               const std::string& cells) {
    write(folder + "/" + name + ".txt", toUtf8(copied.text));
    write(folder + "/" + name + ".html", htmlPage(copied.html));
    write(folder + "/" + name + ".cells", cells);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: clipboard_sheets stock|payments|plan FOLDER\n");
        return 2;
    }
    const std::string key = argv[1], folder = argv[2];
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan})
        if (key == toolKey(tool)) currentTool = tool;
    if (key != toolKey(currentTool)) return 2;
    if (!loadPythonRuntime(pythonRuntime, nullptr)) return 4;
    const char* languages[] = {"ru", "kk", "en"};
    for (int language = 0; language < 3; ++language) {
        currentLanguage = static_cast<Language>(language);
        DataModel document = parseDocument(currentToolTexts().sample);
        addLookalikes(document);
        const ToolRules& rules = currentToolRules();
        const std::string stem = key + "-" + languages[language];
        for (std::size_t table = 0; table < rules.tables.size(); ++table) {
            std::vector<bool> text(rules.tables[table].cellCount, true);
            for (const IntegerCell& integer : rules.tables[table].integers)
                text[integer.cell] = false;
            writeCase(
                folder, stem + "-input" + std::to_string(table),
                copyInputRows(document.tables[table], copiedColumns(buildShown().tables.at(table)),
                              -1),
                expectedCells(currentToolTexts().columns[table], document.tables[table], text));
        }
        const Report report = calculateReport(document);
        std::vector<ReportRow> rows;
        for (std::size_t r = 0; r < report.rowCount(); ++r) rows.push_back(report.row(r));
        std::vector<bool> text;
        for (CellKind kind : rules.reportKinds) text.push_back(kind != CellKind::Number);
        writeCase(folder, stem + "-report",
                  copyReportRows(report, copiedColumns(buildShown().report), -1),
                  expectedCells(currentToolTexts().resultHeaders, rows, text));
    }
    return 0;
}
