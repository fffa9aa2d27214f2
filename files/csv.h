// The CSV export of a report, for spreadsheet programs.
#pragma once

#include <string>

#include "calc/report.h"

std::string formatReportCsv(const Report& report);
void writeCsvRow(std::string& output, const Row& cells);
