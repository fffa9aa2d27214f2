#include "ui/print/tables.h"

#include <algorithm>
#include <optional>

#include "ui/lists.h"

// The legend of the timeline's colours: right of the heading when it fits there, else on
// lines of its own under it.
struct Legend {
    bool beside = false;
    int width = 0;  // of the text on one line
    int swatches = 0, swatch = 0, gap = 0;
    std::vector<std::u16string> lines;
    int firstHeight = 0;
    int height = 0;  // what it adds under the heading
};

static Legend legendOf(const Pager& pager, const std::u16string& text, int headingWidth,
                       int boxWidth) {
    const PageFrame& f = pager.frame;
    Legend legend;
    legend.swatch = f.small;
    legend.gap = legend.swatch / 2;
    legend.swatches = 2 * legend.swatch + legend.gap / 2 + legend.gap;
    legend.width = pager.measure(text, PrintFont::Small, f.small);
    legend.beside = headingWidth + 2 * f.heading + legend.swatches + legend.width <= boxWidth;
    legend.firstHeight = f.small * 2;
    const int textWidth = legend.beside ? legend.width : boxWidth - legend.swatches;
    legend.lines = pager.wrap(text, {0, 0, textWidth, 0}, PrintFont::Small, 0, legend.width);
    if (!legend.beside)
        legend.height = linesHeight(legend.lines.size(), legend.firstHeight, lineStepOf(f.small));
    return legend;
}

// The legend beside the heading's box or under it.
static void drawLegend(Pager& pager, const Legend& legend, PrintRect heading) {
    const int top = legend.beside ? heading.top : heading.bottom;
    const int firstHeight = legend.beside ? heading.height() : legend.firstHeight;
    const int textLeft =
        legend.beside ? heading.right - legend.width : heading.left + legend.swatches;
    const PrintRect box{textLeft, top, heading.right, top + firstHeight};
    const int swatch = legend.swatch;
    const int swatchTop = top + (firstHeight - swatch) / 2;
    const int slackLeft = textLeft - legend.gap - swatch;
    const int criticalLeft = slackLeft - legend.gap / 2 - swatch;
    pager.fill({criticalLeft, swatchTop, criticalLeft + swatch, swatchTop + swatch},
               pager.colours.criticalBar);
    pager.fill({slackLeft, swatchTop, slackLeft + swatch, swatchTop + swatch},
               pager.colours.slackBar);
    pager.lines(legend.lines, box, top, PrintFont::Small, pager.colours.labelText, Align::Left, 0,
                firstHeight, lineStepOf(pager.frame.small), legend.width);
}

// The heading's lines, the legend under or beside it, and the height of both.
struct Heading {
    std::vector<std::u16string> lines;
    std::optional<Legend> legend;
    int linesHeight = 0;
    int height = 0;
};

static Heading headingOf(const Pager& pager, const TableSection& section) {
    const PageFrame& f = pager.frame;
    const PrintRect box{f.content.left, 0, f.content.right, 0};
    Heading heading;
    heading.lines = pager.wrap(section.heading, box, PrintFont::Heading);
    heading.linesHeight = linesHeight(heading.lines.size(), f.heading * 2, lineStepOf(f.heading));
    heading.height = heading.linesHeight;
    if (section.legend && pager.shown.timeline) {
        const int width = heading.lines.size() == 1
                              ? pager.measure(heading.lines[0], PrintFont::Heading, f.heading)
                              : box.width();
        heading.legend = legendOf(pager, pager.shown.timeline->legend, width, box.width());
        heading.height += heading.legend->height;
    }
    return heading;
}

static void drawHeading(Pager& pager, const Heading& heading) {
    const PageFrame& f = pager.frame;
    const PrintRect box{f.content.left, pager.y, f.content.right, pager.y + f.heading * 2};
    pager.lines(heading.lines, box, box.top, PrintFont::Heading, pager.colours.headingText,
                Align::Left, 0, f.heading * 2, lineStepOf(f.heading));
    if (heading.legend)
        drawLegend(pager, *heading.legend,
                   {box.left, box.top, box.right, box.top + heading.linesHeight});
    pager.y += heading.height;
}

// The header row: one line high, or as many as the longest header needs.
struct HeaderRow {
    std::vector<std::vector<std::u16string>> lines;  // per column
    int height = 0;
};

static HeaderRow headerRowOf(const Pager& pager, const std::vector<Column>& columns) {
    const PageFrame& f = pager.frame;
    HeaderRow header;
    std::size_t most = 1;
    for (const Column& column : columns) {
        header.lines.push_back(pager.wrap(column.header, {column.left, 0, column.right, 0},
                                          PrintFont::Header, f.padding));
        most = std::max(most, header.lines.back().size());
    }
    header.height = std::max(f.rowHeight, static_cast<int>(most) * lineStepOf(f.header) + f.header);
    return header;
}

static void drawHeaderRow(Pager& pager, const std::vector<Column>& columns,
                          const HeaderRow& header) {
    const PageFrame& f = pager.frame;
    const int lineHeight = lineStepOf(f.header);
    const PrintRect row{columns.front().left, pager.y, columns.back().right,
                        pager.y + header.height};
    pager.fill(row, pager.colours.card);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const Column& column = columns[c];
        const std::vector<std::u16string>& lines = header.lines[c];
        // The lines stand together in the middle of the row.
        const int top = row.top + (header.height - static_cast<int>(lines.size()) * lineHeight) / 2;
        pager.lines(lines, {column.left, row.top, column.right, row.bottom}, top, PrintFont::Header,
                    pager.colours.headingText, column.align, f.padding, lineHeight, lineHeight);
    }
    pager.y = row.bottom;
}

// A row's lines in each column, and the row's height.
static int rowLines(const Pager& pager, const std::vector<Column>& columns,
                    const MeasuredTable& cells, std::size_t r,
                    std::vector<std::vector<std::u16string>>& lines) {
    const PageFrame& f = pager.frame;
    std::size_t most = 1;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const Column& column = columns[c];
        lines[c] = column.timeline
                       ? std::vector<std::u16string>()
                       : pager.wrap(cells.texts[r][c], {column.left, 0, column.right, 0},
                                    PrintFont::Body, f.padding, cells.widths[r][c]);
        most = std::max(most, lines[c].size());
    }
    return linesHeight(most, f.rowHeight, lineStepOf(f.body));
}

static void timelineCell(Pager& pager, const Column& column, PrintRect row, std::size_t index) {
    const PageFrame& f = pager.frame;
    const Report& report = *pager.shown.report.report;
    const ShownTimeline& timeline = *pager.shown.timeline;
    // The track stands in the row's first line, as in a row of one line.
    const int inset = f.rowHeight * 3 / 10;
    const PrintRect track{column.left + f.padding, row.top + inset, column.right - f.padding,
                          row.top + f.rowHeight - inset};
    if (track.left >= track.right || track.top >= track.bottom) return;
    pager.fill(track, pager.colours.timelineTrack);
    const std::optional<BarSpan> bar =
        timelineBar(track.left, track.right, report.row(index), timeline.duration);
    if (!bar) return;
    const int outline = std::max(1, tenthsMm(3, f.dpiX));
    for (const BarFill& part : barFills(*bar, track.top, track.bottom, outline, pager.colours))
        pager.fill({part.left, part.top, part.right, part.bottom}, part.rgb);
}

void table(Pager& pager, const TableSection& section) {
    const PageFrame& f = pager.frame;
    const MeasuredTable cells = measureCells(pager, section);
    const std::vector<Column> columns = columnsOf(pager, section, cells);
    const Heading heading = headingOf(pager, section);
    const HeaderRow header = headerRowOf(pager, columns);
    const int tableLeft = columns.front().left;
    const int tableRight = columns.back().right;
    const PrintRect statusBox{tableLeft, 0, f.content.right, 0};
    const bool status = section.rows == 0 && section.report;
    std::vector<std::vector<std::u16string>> lines(columns.size());
    // What stands under the header first: the first row, or the empty report's status.
    int first = 0;
    if (section.rows > 0)
        first = rowLines(pager, columns, cells, 0, lines);
    else if (status)
        first = linesHeight(
            pager.wrap(pager.shown.status, statusBox, PrintFont::Body, f.padding).size(),
            f.rowHeight, lineStepOf(f.body));
    if (first > f.bodyBottom - f.content.top) refuseNarrowPaper(f);
    // The heading never ends a page: it keeps its legend, its header row and the first row,
    // as they wrap on this paper, and never less than a line of heading and three rows of one
    // line, so that a short table does not begin with a lone row at a page's foot.
    const int room = heading.height + header.height + first;
    if (!pager.pageIsEmpty() && !pager.fits(std::max(room, f.heading * 2 + 3 * f.rowHeight)))
        pager.newPage();
    if (!pager.fits(room)) refuseShortPaper(f);
    drawHeading(pager, heading);
    drawHeaderRow(pager, columns, header);

    if (status) {
        // The report of an empty document says what to do instead, as the status line does.
        pager.y += pager.paragraph(pager.shown.status,
                                   {tableLeft, pager.y, f.content.right, pager.y}, PrintFont::Body,
                                   pager.colours.labelText, f.rowHeight, Align::Left, f.padding);
    }
    const int lineStep = lineStepOf(f.body);
    for (std::size_t r = 0; r < section.rows; ++r) {
        const int height = r == 0 ? first : rowLines(pager, columns, cells, r, lines);
        // A row never splits across pages: it goes whole to the next one, under the header.
        if (!pager.fits(height)) {
            if (height > f.bodyBottom - f.content.top) refuseNarrowPaper(f);
            pager.newPage();
            if (!pager.fits(header.height + height)) refuseShortPaper(f);
            drawHeaderRow(pager, columns, header);
        }
        const PrintRect row{tableLeft, pager.y, tableRight, pager.y + height};
        const std::uint32_t background = rowBackground(static_cast<int>(r), pager.colours);
        if (background != pager.colours.row) pager.fill(row, background);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const Column& column = columns[c];
            if (column.timeline) {
                timelineCell(pager, column, row, r);
                continue;
            }
            pager.lines(lines[c], {column.left, row.top, column.right, row.bottom}, row.top,
                        PrintFont::Body, pager.colours.listText, column.align, f.padding,
                        f.rowHeight, lineStep, cells.widths[r][c]);
        }
        pager.y = row.bottom;
    }
    pager.y += tenthsMm(60, f.dpiY);
}
