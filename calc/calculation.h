// A document in, a report out: the one road from the document to the script and back.
#pragma once

#include "calc/report.h"
#include "model/document.h"

// Calculates the document with pythonRuntime; fails with a UserError, never changes state.
Report calculateReport(const DataModel& document);
