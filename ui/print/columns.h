// The tables of the printed page as the page sees them: their headings, headers and cells from
// what the window shows, measured once, and the columns' places on the paper.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/print/pager.h"
#include "ui/shown.h"

struct TableSection {
    std::u16string heading;
    std::vector<std::u16string> headers;
    std::vector<bool> numbers;  // right-aligned, and never broken over lines
    std::optional<std::size_t> timeline;
    std::size_t rows = 0;
    std::function<std::u16string(std::size_t row, std::size_t column)> cell;
    bool report = false;
    bool legend = false;  // the planner's report: the timeline's colours explained
};

// The report, the answer, comes first; the input tables follow it.
std::vector<TableSection> sections(const Shown& shown);

// The cells' texts and their widths on one line, measured once for the columns and the rows.
struct MeasuredTable {
    std::vector<std::vector<std::u16string>> texts;
    std::vector<std::vector<int>> widths;
};

MeasuredTable measureCells(const Pager& pager, const TableSection& section);

struct Column {
    std::u16string header;
    int left = 0, right = 0;
    Align align = Align::Left;
    bool timeline = false;
};

// Each column as wide as its widest cell or header on one line; when the page is narrower,
// every column keeps at least its least width (a number's whole width, four digits of text)
// and the rest of the width goes to the columns in proportion to what they lack. A table whose
// columns need little grows by at most half; the timeline takes what is left. Paper narrower
// than the least widths is refused.
std::vector<Column> columnsOf(const Pager& pager, const TableSection& section,
                              const MeasuredTable& cells);
