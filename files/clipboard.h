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
#include "texts/tools.h"

// The two forms a copy puts on the clipboard.
struct CopiedRows {
    // Cells split by TAB, each line ended by CR LF; UTF-16, without a terminating NUL.
    std::u16string text;
    // The registered "HTML Format": its header of byte offsets, then a UTF-8 page whose
    // fragment is the table.
    std::string html;
};

// The columns of a table as Copy writes them: their names, and what each holds. A text or an
// ID stays text in a spreadsheet ("0101" is no number), a number is a number.
struct CopiedColumns {
    std::vector<std::u16string> names;
    std::vector<CellKind> kinds;
};

// The rows of an input table as the data file holds them. With a row index, that row alone;
// with a negative one, every row under a line of the column names.
CopiedRows copyInputRows(const std::vector<Row>& rows, const CopiedColumns& columns, int row);

// The report's rows as the CSV export holds them, in the same way; the timeline is drawn, not
// a column of the data.
CopiedRows copyReportRows(const Report& report, const CopiedColumns& columns, int row);

// The rows a paste adds to each input table, in their order, and the line of the copied text
// that each came from.
struct PastedRows {
    std::array<std::vector<Row>, 2> tables;
    std::array<std::vector<std::size_t>, 2> lines;
    std::size_t count() const { return tables[0].size() + tables[1].size(); }
};

// Reads copied text into rows of the shown table, each passed by validateRow. Only when the
// lines cannot all be rows of the shown table, and all carry the payments data file's "I" and
// "P" marks, do they go to the tables their marks name: what Copy wrote is always read back as
// it was. A first line of the table's column names in any language is skipped. All or
// nothing: fails with a UserError that names the faulty line, or that gives the row limit and
// the rows the paste would make.
PastedRows parsePastedRows(std::u16string_view text, const DataModel& document, int shownTable);

// A paste refused at a line of the copied text: "pasteLine", its number, a line feed, the
// message.
[[noreturn]] void failAtPastedLine(std::size_t line, const std::u16string& message);
