/*
 * Turns the window's tables into page sections and places their columns across the paper.
 * sections() gives each shown table a callback for its cell texts, measureCells() calls it once
 * per cell and keeps text and width together, and columnsOf() uses those widths to share out the
 * page. Its result depends on the two width sums: too little room shares the shortage, and spare
 * room goes to the timeline or stretches the table. The section and the measured cells passed to
 * columnsOf() must belong to the same table, since they are indexed alike.
 */
#include "ui/print/columns.h"

#include <algorithm>

#include "ui/print/text.h"

// The least width of a text column: four digits and the padding. A longer word breaks.
static int textFloorOf(const PageFrame& f, const TextMeasure& measure) {
    return measure(u"0000", PrintFont::Body, f.body) + 2 * f.padding;
}

MeasuredTable measureCells(const Pager& pager, const TableSection& section) {
    MeasuredTable table;
    table.texts.resize(section.rows);
    table.widths.resize(section.rows);
    for (std::size_t r = 0; r < section.rows; ++r)
        for (std::size_t c = 0; c < section.headers.size(); ++c) {
            // The timeline is drawn as bars, so its cell text is not asked for; the empty entry
            // keeps the column indexes aligned.
            std::u16string text = section.timeline == c ? std::u16string() : section.cell(r, c);
            table.widths[r].push_back(
                text.empty() ? 0 : pager.measure(text, PrintFont::Body, pager.frame.body));
            table.texts[r].push_back(std::move(text));
        }
    return table;
}

std::vector<Column> columnsOf(const Pager& pager, const TableSection& section,
                              const MeasuredTable& cells) {
    const PageFrame& f = pager.frame;
    const std::size_t count = section.headers.size();
    const int floor = textFloorOf(f, pager.measure);
    const int timelineLeast = tenthsMm(150, f.dpiX);
    std::vector<long long> natural(count, 0), least(count, 0);
    for (std::size_t c = 0; c < count; ++c) {
        if (section.timeline == c) {
            // Equal natural and least widths: the timeline lacks nothing when room is short and
            // stays at 15 mm.
            natural[c] = least[c] = timelineLeast;
            continue;
        }
        int widestCell = 0;
        for (std::size_t r = 0; r < section.rows; ++r)
            widestCell = std::max(widestCell, cells.widths[r][c]);
        const std::u16string& header = section.headers[c];
        const int headerWidth = pager.measure(header, PrintFont::Header, f.header);
        const int pad = 2 * f.padding;
        natural[c] = std::max(widestCell, headerWidth) + pad;
        // With padding 9 and a floor of 60, a widest cell of 80 needs 98 as a number but only 60
        // as text, which may wrap.
        const int cellLeast =
            section.numbers[c] ? widestCell + pad : std::min(widestCell + pad, floor);
        least[c] = std::max(
            {cellLeast,
             std::min(widestWord(header, PrintFont::Header, f.header, pager.measure) + pad, floor),
             2 * pad});
    }
    const long long page = f.content.right - f.content.left;
    long long leastSum = 0, naturalSum = 0;
    for (std::size_t c = 0; c < count; ++c) {
        leastSum += least[c];
        naturalSum += natural[c];
    }
    // Past this check page - leastSum cannot be negative, which the sharing below relies on.
    if (leastSum > page) refuseNarrowPaper(f);

    std::vector<long long> widths = natural;
    if (naturalSum > page) {
        // Short of room: from the least widths up, in proportion to what each column lacks.
        const long long lacking = naturalSum - leastSum;
        long long before = 0, given = 0;
        for (std::size_t c = 0; c < count; ++c) {
            before += natural[c] - least[c];
            // Running totals are rounded, not single shares, so the widths add up to the page
            // exactly. Page 100, least 20 and 30, natural 80 and 70: upTo is 30, then 50, and both
            // columns get 50.
            const long long upTo = lacking == 0 ? 0 : (page - leastSum) * before / lacking;
            widths[c] = least[c] + upTo - given;
            given = upTo;
        }
    } else if (section.timeline) {
        widths[*section.timeline] += page - naturalSum;
    } else {
        // Natural widths 80 and 120 on a page of 1000 give a table of 300, with columns of 120 and
        // 180.
        const long long table = std::min(page, naturalSum * 3 / 2);
        long long before = 0, placed = 0;
        for (std::size_t c = 0; c < count; ++c) {
            before += natural[c];
            const long long upTo = table * before / naturalSum;
            widths[c] = upTo - placed;
            placed = upTo;
        }
    }
    std::vector<Column> columns;
    int x = f.content.left;
    for (std::size_t c = 0; c < count; ++c) {
        const int right = x + static_cast<int>(widths[c]);
        columns.push_back({section.headers[c], x, right,
                           section.numbers[c] ? Align::Right : Align::Left, section.timeline == c});
        // Neighbours share an edge, so row fills leave no gap between columns.
        x = right;
    }
    return columns;
}

// A table as the page shows it, from what the window shows.
static TableSection sectionOf(const ShownTable& table, bool report, std::size_t rows) {
    TableSection section;
    section.heading = table.caption;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        const ShownColumn& column = table.columns[c];
        section.headers.push_back(column.header);
        section.numbers.push_back(column.rightAligned);
        if (column.timeline) section.timeline = c;
    }
    section.report = report;
    section.rows = rows;
    // The table is captured by reference: the Shown given to sections() must outlive the sections
    // and stay where it is.
    section.cell = [&table](std::size_t row, std::size_t column) {
        return cellText(table, row, column);
    };
    return section;
}

std::vector<TableSection> sections(const Shown& shown) {
    std::vector<TableSection> all;
    // An empty document gives the report no rows, whatever its rowCount; table() then prints the
    // status in their place.
    TableSection answer =
        sectionOf(shown.report, true, shown.documentEmpty ? 0 : shown.report.rowCount);
    answer.legend = shown.timeline.has_value();
    all.push_back(std::move(answer));
    for (const ShownTable& table : shown.tables)
        all.push_back(sectionOf(table, false, table.rowCount));
    return all;
}
