// Rows on the clipboard: the table text and HTML table that Copy writes, and the rows that a
// paste of copied text brings.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calc/report.h"
#include "model/document.h"

// The two forms a copy puts on the clipboard.
struct CopiedRows {
    // Cells split by TAB, each line ended by CR LF; UTF-16, without a terminating NUL.
    std::u16string text;
    // The registered "HTML Format": its header of byte offsets, then a UTF-8 page whose
    // fragment is the table.
    std::string html;
};

// The rows of an input table as the data file holds them. With a row index, that row alone;
// with a negative one, every row under a line of the table's column names.
CopiedRows copyInputRows(const std::vector<Row>& rows, int table, int row);

// The report's rows as the CSV export holds them, in the same way; the timeline is drawn, not
// a column of the data.
CopiedRows copyReportRows(const Report& report, int row);

// The rows a paste adds to each input table, in their order.
struct PastedRows {
    std::array<std::vector<Row>, 2> tables;
    std::size_t count() const { return tables[0].size() + tables[1].size(); }
};

// Reads copied text into rows of the shown table, each passed by validateRow; for payments,
// lines that all carry the data file's "I" and "P" marks go to their tables. A first line of
// the table's column names in any language is skipped. All or nothing: fails with a UserError
// that names the faulty line, or with "limit" when the tables would pass the row limit.
PastedRows parsePastedRows(std::u16string_view text, const DataModel& document, int shownTable);
