#include "model/document.h"

#include "model/validation.h"
#include "texts/dictionary.h"
#include "texts/tools.h"

DocumentState documentState;

int rowLimit() { return currentTool == ToolKind::Plan ? 100 : 500; }

namespace {

// A changed invoice or task ID follows into the rows that name it.
void followChangedId(DataModel& document, const std::string& oldId, const std::string& newId) {
    if (currentTool == ToolKind::Payments) {
        for (Row& payment : document.tables[1])
            if (payment[1] == oldId) payment[1] = newId;
    } else if (currentTool == ToolKind::Plan) {
        for (Row& task : document.tables[0]) {
            std::string& predecessors = task[3];
            if (predecessors == "-") continue;
            std::string joined;
            for (const std::string& piece : split(predecessors, ',')) {
                if (!joined.empty()) joined += ',';
                joined += piece == oldId ? newId : piece;
            }
            predecessors = std::move(joined);
        }
    }
}

}  // namespace

void setRow(DataModel& document, int table, int position, Row row) {
    validateRow(row, table);
    std::vector<Row>& rows = document.tables.at(static_cast<std::size_t>(table));
    if (position < 0) {
        if (static_cast<int>(rows.size()) >= rowLimit()) throw UserError{uiText("limit")};
        rows.push_back(std::move(row));
        return;
    }
    require(static_cast<std::size_t>(position) < rows.size(), "no row at this position");
    const std::string oldId = rows[static_cast<std::size_t>(position)][0];
    if (table == 0 && row[0] != oldId) followChangedId(document, oldId, row[0]);
    rows[static_cast<std::size_t>(position)] = std::move(row);
}

std::vector<Row> toRecords(const DataModel& document) {
    std::vector<Row> records;
    records.reserve(document.tables[0].size() + document.tables[1].size() + 1);
    if (currentTool == ToolKind::Stock) records.push_back(Row{document.safetyDays});
    const bool marked = currentTool == ToolKind::Payments;
    for (int table = 0; table < 2; ++table) {
        for (const Row& row : document.tables[table]) {
            Row record;
            record.reserve(row.size() + 1);
            if (marked) record.emplace_back(table == 0 ? "I" : "P");
            record.insert(record.end(), row.begin(), row.end());
            records.push_back(std::move(record));
        }
    }
    return records;
}
