// A document in, a report out: the one road from the document to the script and back.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calc/python_runtime.h"
#include "calc/report.h"
#include "model/document.h"

struct ScriptErrorKey {
    const char* prefix;
    const char* key;
};

// Message prefixes of the scripts' rejections and the dictionary keys they are shown as.
extern const std::array<ScriptErrorKey, 7> scriptErrorKeys;

// Calculates the document with pythonRuntime; fails with a UserError, never changes state.
Report calculateReport(const DataModel& document);

// The same with a given runtime.
Report calculateReportWith(const PythonRuntime& runtime, const DataModel& document);

// The script's input: the document's records, one line each, built in one reserved buffer.
std::string calculationInput(const DataModel& document);

// The report in the script's answer: its header line skipped, its rows, and the "TOTAL" line's
// totalCount values. A malformed answer is an internal error.
Report parseAnswer(std::string_view answer, std::size_t totalCount);

// One call of the script's calculate; a "!" answer or a failed call is an internal error.
std::string callCalculate(const PythonRuntime& runtime, const std::string& input);
