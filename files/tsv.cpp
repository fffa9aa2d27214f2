#include "files/tsv.h"

#include "files/file_access.h"
#include "model/validation.h"
#include "texts/dictionary.h"
#include "texts/tools.h"

namespace {

constexpr std::size_t maxLineBytes = 4096;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void fail(std::string_view key) { throw UserError{uiText(key)}; }

}  // namespace

std::string formatDocument(const DataModel& document) {
    std::string text;
    for (const Row& record : toRecords(document)) {
        text += joinCells(record);
        text += "\r\n";
    }
    return text;
}

DataModel parseDocument(std::string_view text) {
    if (text.empty() || text.size() > maxFileBytes || text.find('\0') != std::string_view::npos)
        fail("read");

    DataModel document;
    bool firstLine = true;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;

        if (firstLine && line.starts_with(byteOrderMark)) line.remove_prefix(byteOrderMark.size());
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        if (line.size() > maxLineBytes) fail("invalid");
        if (currentTool == ToolKind::Stock && firstLine) {
            document.safetyDays = trim(line);
            firstLine = false;
            continue;
        }
        firstLine = false;

        Row cells = split(line, '\t');
        std::size_t table = 0;
        if (currentTool == ToolKind::Payments) {
            if (cells[0] == "I")
                table = 0;
            else if (cells[0] == "P")
                table = 1;
            else
                fail("invalid");
            cells.erase(cells.begin());
        }
        if (static_cast<int>(document.tables[table].size()) >= rowLimit()) fail("limit");
        validateRow(cells, static_cast<int>(table));
        document.tables[table].push_back(std::move(cells));
    }
    if (document.tables[0].empty())
        fail(currentTool == ToolKind::Payments ? "invoiceFirst" : "invalid");
    return document;
}
