#include "ui/print/tables.h"

#include <algorithm>
#include <optional>

#include "ui/lists.h"

// The legend of the timeline's colours: right of the heading when it fits there, else on
// lines of its own under it. Returns the height it adds under the heading.
static int legend(Pager& pager, const std::u16string& text, PrintRect heading, int headingWidth) {
    const PageFrame& f = pager.frame;
    const int swatch = f.small;
    const int gap = swatch / 2;
    const int swatches = 2 * swatch + gap / 2 + gap;
    const int width = pager.measure(text, PrintFont::Small, f.small);
    const bool beside = headingWidth + 2 * f.heading + swatches + width <= heading.width();
    const int top = beside ? heading.top : heading.bottom;
    const int firstHeight = beside ? heading.height() : f.small * 2;
    const int textLeft = beside ? heading.right - width : heading.left + swatches;
    const PrintRect box{textLeft, top, heading.right, top + firstHeight};
    const std::vector<std::u16string> lines = pager.wrap(text, box, PrintFont::Small, 0, width);
    const int swatchTop = top + (firstHeight - swatch) / 2;
    const int slackLeft = textLeft - gap - swatch;
    const int criticalLeft = slackLeft - gap / 2 - swatch;
    pager.fill({criticalLeft, swatchTop, criticalLeft + swatch, swatchTop + swatch},
               pager.colours.criticalBar);
    pager.fill({slackLeft, swatchTop, slackLeft + swatch, swatchTop + swatch},
               pager.colours.slackBar);
    pager.lines(lines, box, top, PrintFont::Small, pager.colours.labelText, Align::Left, 0,
                firstHeight, lineStepOf(f.small), width);
    if (beside) return 0;
    return firstHeight + lineStepOf(f.small) * static_cast<int>(lines.size() - 1);
}

// The header row: one line high, or as many as the longest header needs.
static void headerRow(Pager& pager, const std::vector<Column>& columns) {
    const PageFrame& f = pager.frame;
    std::vector<std::vector<std::u16string>> lines;
    std::size_t most = 1;
    for (const Column& column : columns) {
        lines.push_back(pager.wrap(column.header, {column.left, 0, column.right, 0},
                                   PrintFont::Header, f.padding));
        most = std::max(most, lines.back().size());
    }
    const int lineHeight = lineStepOf(f.header);
    const int height = std::max(f.rowHeight, static_cast<int>(most) * lineHeight + f.header);
    const PrintRect row{columns.front().left, pager.y, columns.back().right, pager.y + height};
    pager.fill(row, pager.colours.card);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const Column& column = columns[c];
        // The lines stand together in the middle of the row.
        const int top = row.top + (height - static_cast<int>(lines[c].size()) * lineHeight) / 2;
        pager.lines(lines[c], {column.left, row.top, column.right, row.bottom}, top,
                    PrintFont::Header, pager.colours.headingText, column.align, f.padding,
                    lineHeight, lineHeight);
    }
    pager.y = row.bottom;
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
    const int headingHeight = f.heading * 2;
    // The heading never stands alone at the foot of a page: it keeps its header and a row.
    if (!pager.pageIsEmpty() && !pager.fits(headingHeight + 3 * f.rowHeight)) pager.newPage();
    const PrintRect headingBox{f.content.left, pager.y, f.content.right, pager.y + headingHeight};
    const std::vector<std::u16string> heading =
        pager.wrap(section.heading, headingBox, PrintFont::Heading);
    pager.lines(heading, headingBox, headingBox.top, PrintFont::Heading, pager.colours.headingText,
                Align::Left, 0, headingHeight, lineStepOf(f.heading));
    pager.y += headingHeight + lineStepOf(f.heading) * static_cast<int>(heading.size() - 1);
    if (section.legend && pager.shown.timeline) {
        const int headingWidth = heading.size() == 1
                                     ? pager.measure(heading[0], PrintFont::Heading, f.heading)
                                     : headingBox.width();
        pager.y +=
            legend(pager, pager.shown.timeline->legend,
                   {headingBox.left, headingBox.top, headingBox.right, pager.y}, headingWidth);
    }
    headerRow(pager, columns);

    const int tableLeft = columns.front().left;
    const int tableRight = columns.back().right;
    if (section.rows == 0 && section.report) {
        // The report of an empty document says what to do instead, as the status line does.
        pager.y += pager.paragraph(pager.shown.status,
                                   {tableLeft, pager.y, f.content.right, pager.y}, PrintFont::Body,
                                   pager.colours.labelText, f.rowHeight, Align::Left, f.padding);
    }
    const int lineStep = lineStepOf(f.body);
    std::vector<std::vector<std::u16string>> lines(columns.size());
    for (std::size_t r = 0; r < section.rows; ++r) {
        std::size_t most = 1;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const Column& column = columns[c];
            lines[c] = column.timeline
                           ? std::vector<std::u16string>()
                           : pager.wrap(cells.texts[r][c], {column.left, 0, column.right, 0},
                                        PrintFont::Body, f.padding, cells.widths[r][c]);
            most = std::max(most, lines[c].size());
        }
        // A row never splits across pages: it goes whole to the next one.
        const int height = f.rowHeight + lineStep * static_cast<int>(most - 1);
        if (!pager.fits(height)) {
            pager.newPage();
            headerRow(pager, columns);
            if (!pager.fits(height)) refuseNarrowPaper(f);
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
