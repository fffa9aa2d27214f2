// Why a report row holds its numbers: the tool's rule, stated with the row's own cells.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "calc/report.h"
#include "model/document.h"
#include "ui/main_window.h"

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

// A task of the plan's report as the script's rule reads it: critical or not, the predecessors
// that end last (which set its first day; several when they end on the same day, in the order
// the task lists them) and the successors that leave it the least room (their first day − 1 +
// their slack, which bounds its slack; several when they leave the same, in table order; none
// when the project's end bounds it). The document and the report must belong together.
struct TaskFacts {
    bool critical = false;
    std::vector<std::size_t> latest, tightest;  // report rows
};
TaskFacts taskFacts(const DataModel& document, const Report& report, std::size_t row);

// The box that shows an explanation, in layout units: the information icon, the text as wide
// as its longest line (up to widest, where lines wrap), and OK under it at the right.
struct ExplanationBoxLayout {
    int clientWidth = 0, clientHeight = 0;
    LayoutRect icon, text, ok;
};
ExplanationBoxLayout explanationBoxLayout(int textWidth, int textHeight, int widest);
