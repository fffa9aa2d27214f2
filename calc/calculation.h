// A document in, a report out: the one road from the document to the script and back.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "calc/report.h"
#include "model/document.h"

// A refusal of the script, shown as its text; its dictionary key and the names and IDs its
// message names, in its order, tell a caller which rows it concerns.
struct CalculationRefusal : UserError {
    std::string key;
    std::vector<std::string> items;
};

// Calculates the document with pythonRuntime; fails with a UserError (a CalculationRefusal when
// the script refuses the document), never changes state.
Report calculateReport(const DataModel& document);

// Where a row stands in a document.
struct RowPlace {
    std::size_t table;
    std::size_t row;
};

// The rows of the document that the refusal concerns, the one the script refused first: of a
// repeated name or ID and of a conflicting payment, the later row, then the earlier one; of a
// faulty ID or predecessor list, the first row that holds it; of a cycle, its tasks in order.
std::vector<RowPlace> refusedRows(const CalculationRefusal& refusal, const DataModel& document);
