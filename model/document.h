// The document being edited and the process-wide document state.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calc/report.h"
#include "model/helpers.h"

struct DataModel {
    std::array<std::vector<Row>, 2> tables;
    std::string safetyDays = "3";
    bool operator==(const DataModel&) const = default;
};

struct DocumentState {
    DataModel currentDocument;
    Report currentReport;
    std::u16string currentPath;
    bool dirty = false;
    bool showingSample = false;
    std::u16string statusText;
    int currentTable = 0;
};

extern DocumentState documentState;

// 100 rows per table for the planner, 500 otherwise.
int rowLimit();

// Validates the row and stores it at the position (negative: append). A changed invoice or
// task ID follows into the rows that name it. Fails with a UserError and changes nothing.
void setRow(DataModel& document, int table, int position, Row row);

// The document as records: the data file's lines and the calculation's input.
std::vector<Row> toRecords(const DataModel& document);
