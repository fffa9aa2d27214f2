#include "model/document.h"

#include <utility>

#include "model/validation.h"
#include "texts/dictionary.h"
#include "texts/tools.h"

DocumentState documentState;

void commitDocument(DataModel document, Report report) {
    documentState.currentDocument = std::move(document);
    documentState.currentReport = std::move(report);
}

void markLoaded(std::u16string path, bool sample) {
    documentState.currentPath = std::move(path);
    documentState.dirty = false;
    documentState.showingSample = sample;
    documentState.currentTable = 0;
}

void markChanged() {
    documentState.dirty = true;
    documentState.showingSample = false;
}

void markSaved(std::u16string path) {
    documentState.currentPath = std::move(path);
    documentState.dirty = false;
    documentState.showingSample = false;
}

void setStatus(std::u16string text) { documentState.statusText = std::move(text); }

void setCurrentTable(int table) {
    require(table >= 0 && static_cast<std::size_t>(table) < currentToolRules().tables.size(),
            "no such table");
    documentState.currentTable = table;
}

int rowLimit() { return currentToolRules().rowLimit; }

namespace {

// A changed invoice or task ID follows into the rows that name it: a payment's invoice, a
// task's predecessors.
void followChangedId(DataModel& document, const std::string& oldId, const std::string& newId) {
    const ToolRules& rules = currentToolRules();
    for (std::size_t table = 0; table < rules.tables.size(); ++table) {
        const TableRules& cells = rules.tables[table];
        for (Row& row : document.tables[table]) {
            if (cells.invoiceCell != noCell && row[cells.invoiceCell] == oldId)
                row[cells.invoiceCell] = newId;
            if (cells.predecessorsCell == noCell || row[cells.predecessorsCell] == "-") continue;
            std::string joined;
            for (const std::string& piece : split(row[cells.predecessorsCell], ',')) {
                if (!joined.empty()) joined += ',';
                joined += piece == oldId ? newId : piece;
            }
            row[cells.predecessorsCell] = std::move(joined);
        }
    }
}

}  // namespace

void setRow(DataModel& document, int table, int position, Row row) {
    validateRow(row, table);
    std::vector<Row>& rows = document.tables.at(static_cast<std::size_t>(table));
    if (position < 0) {
        if (static_cast<int>(rows.size()) >= rowLimit()) failWith("limit");
        rows.push_back(std::move(row));
        return;
    }
    require(static_cast<std::size_t>(position) < rows.size(), "no row at this position");
    const std::string oldId = rows[static_cast<std::size_t>(position)][0];
    if (table == 0 && row[0] != oldId) followChangedId(document, oldId, row[0]);
    rows[static_cast<std::size_t>(position)] = std::move(row);
}

std::vector<Row> toRecords(const DataModel& document) {
    const ToolRules& rules = currentToolRules();
    std::vector<Row> records;
    records.reserve(document.tables[0].size() + document.tables[1].size() + 1);
    if (rules.safetyDays) records.push_back(Row{document.safetyDays});
    for (std::size_t table = 0; table < rules.tables.size(); ++table) {
        const char* mark = rules.tables[table].recordMark;
        for (const Row& row : document.tables[table]) {
            Row record;
            record.reserve(row.size() + 1);
            if (mark != nullptr) record.emplace_back(mark);
            record.insert(record.end(), row.begin(), row.end());
            records.push_back(std::move(record));
        }
    }
    return records;
}
