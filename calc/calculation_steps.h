// The steps of a calculation one by one, for the engine's tests and benchmarks; the program
// itself calls only calculateReport (calculation.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "calc/python_runtime.h"
#include "calc/report.h"
#include "model/document.h"

// calculateReport with a given runtime.
Report calculateReportWith(const PythonRuntime& runtime, const DataModel& document);

// The script's input: the document's records, one line each, built in one reserved buffer.
std::string calculationInput(const DataModel& document);

// The report in the script's answer: its header line skipped, its rows, and the "TOTAL" line's
// totalCount values. A malformed answer is an internal error.
Report parseAnswer(std::string_view answer, std::size_t totalCount);

// One call of the script's calculate; a "!" answer or a failed call is an internal error.
std::string callCalculate(const PythonRuntime& runtime, const std::string& input);
