// Why a report row holds its numbers: the tool's rule, stated with the row's own cells.
#pragma once

#include <cstddef>
#include <string>

#include "calc/report.h"
#include "model/document.h"

// An invoice's explanation names at most this many payments of each kind; the rest are
// counted.
inline constexpr std::size_t listedPayments = 8;

// The explanation of report row `row`, in the current language: one line per step of the
// rule, joined by line feeds. Every number in it is an input cell, a report cell, a total or
// the safety days, grouped as the report list groups them; nothing is calculated here, so the
// text can never disagree with the report. The document and the report must belong together
// (one calculation); a row outside the report, or a report that does not fit the document, is
// an internal error.
std::u16string explainReportRow(const DataModel& document, const Report& report, std::size_t row);
