// The CSV export of a report, for spreadsheet programs.
#pragma once

#include <string>
#include <string_view>

#include "calc/report.h"

std::string formatReportCsv(const Report& report);
void writeCsvRow(std::string& output, const Row& cells);

// A spreadsheet would run a cell starting with "=", "+", "-" or "@" as a formula: such a cell
// is written behind an apostrophe.
bool startsLikeFormula(std::string_view cell);
