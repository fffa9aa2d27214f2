// The result of one calculation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/helpers.h"

// Where a cell lies in its report's text.
struct CellBounds {
    std::uint32_t offset, length;
    bool operator==(const CellBounds&) const = default;
};

// One report row: views of its cells in the report's text, valid while the report lives and
// is not changed.
struct ReportRow {
    const char* text = nullptr;
    const CellBounds* cells = nullptr;
    std::size_t count = 0;

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    std::string_view operator[](std::size_t cell) const {
        return {text + cells[cell].offset, cells[cell].length};
    }
};

// The rows are kept as the script wrote them, in one text, with the bounds of every cell: a
// report of any size is three allocations (the text and two arrays), not one per row and per
// long cell.
struct Report {
    std::string text;                     // the rows' lines of the answer, TABs and line feeds kept
    std::vector<CellBounds> cells;        // every row's cells, row after row
    std::vector<std::uint32_t> rowFirst;  // each row's first cell in cells
    Row totals;  // values in the order of the tool's total labels, without "TOTAL"

    std::size_t rowCount() const { return rowFirst.size(); }
    ReportRow row(std::size_t index) const {
        const std::size_t end = index + 1 < rowFirst.size() ? rowFirst[index + 1] : cells.size();
        return {text.data(), cells.data() + rowFirst[index], end - rowFirst[index]};
    }
    bool operator==(const Report&) const = default;
};
