/*
 * Turns the current document and its report into finished pages: lists of filled rectangles and
 * placed lines of text in printer coordinates, with no drawing done here. layoutPrintedDocument
 * works out a PageFrame from the paper, then lets headerBlock and table fill pages through one
 * Pager, whose y moves down as parts are placed. sections gathers the tables from documentState
 * and the tool's rules and texts, so none of these may change until the layout returns. Footers
 * come last, in a second pass. Widths come from the caller's TextMeasure, which has to match the
 * fonts the pages are drawn with.
 */
#include "ui/print_layout.h"

#include <algorithm>

#include "files/text_conversion.h"
#include "model/document.h"
#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/colours.h"
#include "ui/lists.h"
#include "ui/main_window.h"
#include "ui/number_format.h"
#include "ui/paint.h"
#include "ui/refresh.h"
#include "ui/scale.h"
#include "ui/shown.h"

namespace {

// Tenths of a millimetre in pixels at a resolution.
int tenthsMm(int tenths, int dpi) { return mulDiv(tenths, dpi, 254); }

// The margin kept on every side even where the printer could print closer to the edge.
constexpr int leastMarginTenthsMm = 120;

// What the page offers, in printer coordinates: the content box inside the margins, the body
// above the footer, and the sizes every part of the page shares.
struct PageFrame {
    int dpiX, dpiY;
    PrintRect content;
    int bodyBottom;
    int footerTop;
    int body, header, heading, title, value, small;  // font pixel heights
    int rowHeight;
    int padding;  // inside a cell, left and right
};

// Coordinates start at the corner of the printable area, not of the sheet, so the unprintable edge
// is taken off each position. With 12 mm worth 283 pixels and an unprintable left edge of 100, the
// content starts at 183; with an edge of 300 it starts at 0.
PageFrame frameOf(const PaperGeometry& paper) {
    PageFrame frame{};
    frame.dpiX = paper.dpiX;
    frame.dpiY = paper.dpiY;
    const int leastX = tenthsMm(leastMarginTenthsMm, paper.dpiX);
    const int leastY = tenthsMm(leastMarginTenthsMm, paper.dpiY);
    // The printable area's own margins count when they are wider than ours.
    const int rightPhysical = paper.pageWidth - paper.printableLeft - paper.printableWidth;
    const int bottomPhysical = paper.pageHeight - paper.printableTop - paper.printableHeight;
    frame.content.left = std::max(leastX, paper.printableLeft) - paper.printableLeft;
    frame.content.top = std::max(leastY, paper.printableTop) - paper.printableTop;
    frame.content.right = paper.pageWidth - std::max(leastX, rightPhysical) - paper.printableLeft;
    frame.content.bottom = paper.pageHeight - std::max(leastY, bottomPhysical) - paper.printableTop;

    frame.body = printFontHeight(PrintFont::Body, paper.dpiY);
    frame.header = printFontHeight(PrintFont::Header, paper.dpiY);
    frame.heading = printFontHeight(PrintFont::Heading, paper.dpiY);
    frame.title = printFontHeight(PrintFont::Title, paper.dpiY);
    frame.value = printFontHeight(PrintFont::Value, paper.dpiY);
    frame.small = printFontHeight(PrintFont::Small, paper.dpiY);
    // At 720 dpi the body font is 95 pixels high and a row 95 * 19 / 10 = 180.
    frame.rowHeight = frame.body * 19 / 10;
    frame.padding = tenthsMm(15, paper.dpiX);
    frame.footerTop = frame.content.bottom - frame.small * 3;
    // The body ends 4 mm above the footer, so a row that passes Pager::fits cannot touch the
    // footer's rule.
    frame.bodyBottom = frame.footerTop - tenthsMm(40, paper.dpiY);
    return frame;
}

// The baseline that centres a line of capitals of the font vertically in the box.
int centredBaseline(int top, int height, int fontHeight) {
    // Capitals are taken as 72 hundredths of the font height. In a row of 180 with a font of 95
    // they are 68 high, the baseline is (180 + 68) / 2 = 124 below the top, and 56 pixels stay
    // free above and below.
    return top + (height + fontHeight * 72 / 100) / 2;
}

enum class Align { Left, Right };

// left and right are page coordinates, and the cell padding is still to be taken off inside them.
// A column with timeline set is drawn by timelineCell, and table does not ask for its cell text.
struct Column {
    std::u16string header;
    int left, right;
    Align align;
    bool timeline;
};

// The pages as they are filled, top to bottom.
struct Pager {
    // Both are references: the frame and the measuring function must outlive the pager.
    const PageFrame& frame;
    const TextMeasure& measure;
    std::vector<PrintPage> pages;
    std::size_t current = 0;  // the page drawn on
    // The top of the free space on the page. fill and text leave it alone; whoever places a part
    // moves it down afterwards.
    int y = 0;

    // Has to run before anything is drawn or pageIsEmpty is asked, since pages starts without an
    // entry for current to point at.
    void newPage() {
        pages.emplace_back();
        current = pages.size() - 1;
        y = frame.content.top;
    }
    bool fits(int height) const { return y + height <= frame.bodyBottom; }
    bool pageIsEmpty() const { return pages[current].steps.empty(); }

    void fill(PrintRect rect, std::uint32_t rgb) {
        PrintStep step;
        step.kind = PrintStep::Fill;
        step.rect = rect;
        step.rgb = rgb;
        pages[current].steps.push_back(std::move(step));
    }
    // A line of text fitted into the box, left or right in it, centred vertically. Returns
    // the width the text takes.
    int text(std::u16string_view text, PrintRect box, PrintFont font, std::uint32_t rgb,
             Align align = Align::Left, int inset = 0) {
        const int height = printFontHeight(font, frame.dpiY);
        PrintStep step;
        step.kind = PrintStep::Text;
        step.rect = box;
        step.rgb = rgb;
        step.font = font;
        step.fontHeight = height;
        int width = 0;
        step.text =
            fitText(text, box.width() - 2 * inset, font, height, measure, &step.cut, &width);
        step.rightAligned = align == Align::Right;
        // x is the left end of the text in both cases, as right alignment is settled here from the
        // fitted width. In a box ending at 500, with an inset of 10 and a text 120 wide, x is 370.
        step.x = align == Align::Right ? box.right - inset - width : box.left + inset;
        step.y = centredBaseline(box.top, box.height(), height);
        // A text of which nothing fits adds no step, and the width returned is 0.
        if (!step.text.empty()) pages[current].steps.push_back(std::move(step));
        return width;
    }
};

void headerBlock(Pager& pager, const std::u16string& printedAt) {
    const PageFrame& f = pager.frame;
    const ToolTexts& texts = currentToolTexts();
    const int left = f.content.left;
    const int right = f.content.right;

    const int titleHeight = f.title * 3 / 2;
    pager.text(texts.title, {left, pager.y, right, pager.y + titleHeight}, PrintFont::Title,
               colours::band);
    pager.y += titleHeight;
    const std::u16string caption = documentCaption();
    const int captionHeight = f.small * 2;
    pager.text(caption.empty() ? printedAt : caption + captionSeparator + printedAt,
               {left, pager.y, right, pager.y + captionHeight}, PrintFont::Small,
               colours::labelText);
    pager.y += captionHeight + tenthsMm(20, f.dpiY);
    // At least one pixel, so that the rule does not vanish at a low resolution.
    pager.fill({left, pager.y, right, pager.y + std::max(1, tenthsMm(5, f.dpiY))},
               colours::firstCardMark);
    pager.y += tenthsMm(35, f.dpiY);

    // The cards share the width as the window's do, with a gap between them.
    const std::vector<SummaryCard> cards = buildShown().cards;
    const int count = static_cast<int>(cards.size());
    const int gap = tenthsMm(25, f.dpiX);
    const int labelHeight = f.small * 2;
    const int valueHeight = f.value * 3 / 2;
    const int cardHeight = tenthsMm(25, f.dpiY) * 2 + labelHeight + valueHeight;
    // One gap more than the content, because each card's share ends in a gap and the last one
    // falls outside. With content from 0 to 1000, a gap of 20 and three cards, the shares are 340
    // wide and the cards run 0 to 320, 340 to 660 and 680 to 1000.
    const int width = right - left + gap;
    for (int n = 0; n < count; ++n) {
        const int x0 = left + n * width / count;
        const int x1 = left + (n + 1) * width / count - gap;
        pager.fill({x0, pager.y, x1, pager.y + cardHeight}, colours::card);
        pager.fill({x0, pager.y, x0 + tenthsMm(12, f.dpiX), pager.y + cardHeight},
                   n == 0 ? colours::firstCardMark : colours::cardMark);
        const int inset = tenthsMm(35, f.dpiX);
        const int top = pager.y + tenthsMm(25, f.dpiY);
        const SummaryCard& card = cards[static_cast<std::size_t>(n)];
        pager.text(card.label, {x0 + inset, top, x1 - f.padding, top + labelHeight},
                   PrintFont::Small, colours::labelText);
        pager.text(card.value,
                   {x0 + inset, top + labelHeight, x1 - f.padding, top + labelHeight + valueHeight},
                   PrintFont::Value, colours::band);
    }
    pager.y += cardHeight;

    if (currentToolRules().safetyDays) {
        pager.y += tenthsMm(20, f.dpiY);
        pager.text(buildShown().safety, {left, pager.y, right, pager.y + f.rowHeight},
                   PrintFont::Header, colours::headingText);
        pager.y += f.rowHeight;
    }
    pager.y += tenthsMm(50, f.dpiY);
}

// The columns spread over the content width by the lists' weights.
std::vector<Column> columnsOf(const PageFrame& f, const std::vector<std::u16string>& headers,
                              const std::vector<int>& weights) {
    // A column without a weight counts as 1. The sum divides below, so with headers given the
    // weights must add up to more than zero.
    long long sum = 0;
    for (std::size_t i = 0; i < headers.size(); ++i) sum += i < weights.size() ? weights[i] : 1;
    const long long width = f.content.right - f.content.left;
    std::vector<Column> columns;
    long long before = 0;
    for (std::size_t i = 0; i < headers.size(); ++i) {
        // Edges come from running totals rather than rounded widths, so neighbours share an edge
        // and the last column ends exactly at the content's right. Weights 3 and 1 for three
        // headers over 1000 pixels give a sum of 5 and edges at 0, 600, 800 and 1000.
        const long long after = before + (i < weights.size() ? weights[i] : 1);
        columns.push_back({headers[i], f.content.left + static_cast<int>(width * before / sum),
                           f.content.left + static_cast<int>(width * after / sum), Align::Left,
                           false});
        before = after;
    }
    return columns;
}

// columns, rows and cell have to agree: table asks cell for each row below rows and each column
// that is not a timeline.
struct TableSection {
    std::u16string heading;
    std::vector<Column> columns;
    std::size_t rows;
    std::function<std::u16string(std::size_t row, std::size_t column)> cell;
    // Makes a table without rows print the empty text under its header.
    bool report = false;
    bool legend = false;  // the planner's report: the timeline's colours explained
};

void legend(Pager& pager, PrintRect box) {
    const PageFrame& f = pager.frame;
    const std::u16string& text = uiText("criticalKey");
    const int swatch = f.small;
    const int gap = swatch / 2;
    const int room = box.width() / 2;
    const int width = std::min(pager.measure(text, PrintFont::Small, f.small), room);
    const int textLeft = box.right - width;
    const int top = box.top + (box.height() - swatch) / 2;
    // Placed from right to left: with a right edge of 1000, a text 200 wide and swatches of 80,
    // the text starts at 800, the slack swatch at 680 and the critical one at 580.
    const int slackLeft = textLeft - gap - swatch;
    const int criticalLeft = slackLeft - gap / 2 - swatch;
    pager.fill({criticalLeft, top, criticalLeft + swatch, top + swatch}, colours::criticalBar);
    pager.fill({slackLeft, top, slackLeft + swatch, top + swatch}, colours::slackBar);
    pager.text(text, {textLeft, box.top, box.right, box.bottom}, PrintFont::Small,
               colours::labelText);
}

// A header that does not fit its column on one line breaks at the last space that lets the
// first line fit; the second line is cut if it must be.
std::vector<std::u16string> headerLines(const Pager& pager, const std::u16string& header,
                                        int width) {
    const int height = pager.frame.header;
    if (pager.measure(header, PrintFont::Header, height) <= width) return {header};
    // Goes from the last space to the first, so the first line is as long as it can be. A space at
    // index 0 ends the search: it would leave the first line empty, and space - 1 would wrap round
    // to npos and search from the end again.
    for (std::size_t space = header.rfind(u' '); space != std::u16string::npos && space > 0;
         space = header.rfind(u' ', space - 1)) {
        const std::u16string first = header.substr(0, space);
        if (pager.measure(first, PrintFont::Header, height) <= width)
            return {first, header.substr(space + 1)};
    }
    // No break helps, so the header stays on one line and Pager::text cuts it.
    return {header};
}

// The header row: one line high, or two when a header needs them.
void headerRow(Pager& pager, const std::vector<Column>& columns) {
    const PageFrame& f = pager.frame;
    std::vector<std::vector<std::u16string>> lines;
    std::size_t most = 1;
    for (const Column& column : columns) {
        lines.push_back(
            headerLines(pager, column.header, column.right - column.left - 2 * f.padding));
        most = std::max(most, lines.back().size());
    }
    const int lineHeight = f.header * 13 / 10;
    // At 720 dpi a header line is 110 pixels and the font 85, so one line gives 195 and two give
    // 305, against a row of 180.
    const int height = std::max(f.rowHeight, static_cast<int>(most) * lineHeight + f.header);
    const PrintRect row{f.content.left, pager.y, f.content.right, pager.y + height};
    pager.fill(row, colours::card);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const Column& column = columns[c];
        // The lines stand together in the middle of the row.
        int top = row.top + (height - static_cast<int>(lines[c].size()) * lineHeight) / 2;
        for (const std::u16string& line : lines[c]) {
            pager.text(line, {column.left, top, column.right, top + lineHeight}, PrintFont::Header,
                       colours::headingText, column.align, f.padding);
            top += lineHeight;
        }
    }
    pager.y = row.bottom;
}

// Draws the bar of one report row in place of text. index counts the rows of
// documentState.currentReport, so the section's rows must be in that same order.
void timelineCell(Pager& pager, const Column& column, PrintRect row, std::size_t index) {
    const PageFrame& f = pager.frame;
    const Report& report = documentState.currentReport;
    const int inset = row.height() * 3 / 10;
    const PrintRect track{column.left + f.padding, row.top + inset, column.right - f.padding,
                          row.bottom - inset};
    // A column too narrow for its padding gets neither track nor bar.
    if (track.left >= track.right || track.top >= track.bottom) return;
    pager.fill(track, colours::timelineTrack);
    // A row may have no bar, and the bare track is then all that shows.
    const std::optional<BarSpan> bar = timelineBar(track.left, track.right, report.row(index),
                                                   report.totals.empty() ? "" : report.totals[0]);
    if (bar)
        pager.fill({bar->left, track.top, bar->right, track.bottom},
                   bar->critical ? colours::criticalBar : colours::slackBar);
}

// Draws the heading, the header row and the rows from pager.y down, and leaves y 6 mm below the
// last row. That may lie past bodyBottom; the next table then finds that nothing fits and opens a
// page.
void table(Pager& pager, const TableSection& section) {
    const PageFrame& f = pager.frame;
    // Besides the heading, the check below asks for three rows: at 720 dpi that is 540 pixels,
    // enough for a two-line header of 305 and a row of 180. An empty page skips the check, as a
    // new one would offer no more room.
    const int headingHeight = f.heading * 2;
    // The heading never stands alone at the foot of a page: it keeps its header and a row.
    if (!pager.pageIsEmpty() && !pager.fits(headingHeight + 3 * f.rowHeight)) pager.newPage();
    const PrintRect headingBox{f.content.left, pager.y, f.content.right, pager.y + headingHeight};
    pager.text(section.heading,
               section.legend
                   ? PrintRect{headingBox.left, headingBox.top,
                               headingBox.left + headingBox.width() / 2, headingBox.bottom}
                   : headingBox,
               PrintFont::Heading, colours::headingText);
    if (section.legend) legend(pager, headingBox);
    pager.y = headingBox.bottom;
    headerRow(pager, section.columns);

    if (section.rows == 0 && section.report) {
        // The report of an empty document says what to do instead.
        pager.text(uiText("empty"),
                   {f.content.left, pager.y, f.content.right, pager.y + f.rowHeight},
                   PrintFont::Body, colours::labelText, Align::Left, f.padding);
        pager.y += f.rowHeight;
    }
    for (std::size_t r = 0; r < section.rows; ++r) {
        // Only the page change depends on the fit; the row is drawn either way, so the loop gets
        // through even on paper too short for a single row.
        if (!pager.fits(f.rowHeight)) {
            pager.newPage();
            headerRow(pager, section.columns);
        }
        const PrintRect row{f.content.left, pager.y, f.content.right, pager.y + f.rowHeight};
        // Goes by the row's index in the table, not by its place on the page. A row in the plain
        // colour adds no fill and shows the paper.
        const std::uint32_t background = rowBackground(static_cast<int>(r));
        if (background != colours::row) pager.fill(row, background);
        for (std::size_t c = 0; c < section.columns.size(); ++c) {
            const Column& column = section.columns[c];
            if (column.timeline) {
                timelineCell(pager, column, row, r);
                continue;
            }
            pager.text(section.cell(r, c), {column.left, row.top, column.right, row.bottom},
                       PrintFont::Body, colours::headingText, column.align, f.padding);
        }
        pager.y = row.bottom;
    }
    pager.y += tenthsMm(60, f.dpiY);
}

// Gives the document's tables in the order of the rules, then the report. The index t is shared by
// rules.tables, document.tables, texts.tableNames and texts.columns, so these must run in step,
// and document.tables needs a first entry for the report's row count.
std::vector<TableSection> sections(const PageFrame& f) {
    const ToolTexts& texts = currentToolTexts();
    const ToolRules& rules = currentToolRules();
    const DataModel& document = documentState.currentDocument;
    std::vector<TableSection> all;
    for (std::size_t t = 0; t < rules.tables.size(); ++t) {
        const std::vector<Row>& rows = document.tables[t];
        TableSection section;
        section.heading =
            texts.tableNames[t] + captionSeparator + toWide(std::to_string(rows.size()));
        section.columns = columnsOf(f, texts.columns[t], rules.tables[t].columnWeights);
        for (const IntegerCell& integer : rules.tables[t].integers)
            if (integer.cell < section.columns.size())
                section.columns[integer.cell].align = Align::Right;
        section.rows = rows.size();
        // The rows are captured by reference: the section reads the document's own table, which
        // must stay in place and unchanged while the section is in use. A row shorter than the
        // header gives empty text.
        section.cell = [&rows](std::size_t row, std::size_t column) -> std::u16string {
            return column < rows[row].size() ? toWide(rows[row][column]) : std::u16string();
        };
        all.push_back(std::move(section));
    }

    const Report& report = documentState.currentReport;
    TableSection section;
    section.heading = texts.reportTitle;
    section.columns = columnsOf(f, columnHeaders(buildShown().report), rules.reportWeights);
    // Columns from reportTextColumns on go to the right; the timeline, which is the last column,
    // is then set back to the left.
    for (std::size_t c = rules.reportTextColumns; c < section.columns.size(); ++c)
        section.columns[c].align = Align::Right;
    if (rules.timeline) {
        section.columns.back().timeline = true;
        section.columns.back().align = Align::Left;
    }
    section.report = true;
    section.legend = rules.timeline;
    // An empty first table counts as an empty report, whatever currentReport holds, and so leads
    // table to its empty text.
    section.rows = document.tables[0].empty() ? 0 : report.rowCount();
    // Captured by value, so the section keeps its own shown state for as long as table asks for
    // cells.
    section.cell = [shown = buildShown()](std::size_t row, std::size_t column) {
        return cellText(shown.report, row, column);
    };
    all.push_back(std::move(section));
    return all;
}

void footer(Pager& pager, int number, int count) {
    const PageFrame& f = pager.frame;
    const int rule = std::max(1, tenthsMm(3, f.dpiY));
    pager.fill({f.content.left, f.footerTop, f.content.right, f.footerTop + rule}, colours::rule);
    const PrintRect line{f.content.left, f.footerTop + rule, f.content.right, f.content.bottom};
    // The number goes first, because its width decides how much of the line is left: a long title
    // is cut instead of running into it.
    const int numberWidth = pager.text(pageNumberText(number, count), line, PrintFont::Small,
                                       colours::labelText, Align::Right);
    pager.text(currentToolTexts().title + u"   —   Орвел-1",
               {line.left, line.top, line.right - numberWidth - f.padding * 2, line.bottom},
               PrintFont::Small, colours::labelText);
}

}  // namespace

// A tenth of a point is 1/720 inch, so 95 at 600 dpi is 95 * 600 / 720, about 79 pixels. The
// layout and PrintFonts both take their sizes from here, which keeps measured and drawn text
// alike.
int printFontHeight(PrintFont font, int dpiY) {
    int tenthsPt = 95;
    switch (font) {
        case PrintFont::Body:
            tenthsPt = 95;
            break;
        case PrintFont::Header:
            tenthsPt = 85;
            break;
        case PrintFont::Heading:
            tenthsPt = 120;
            break;
        case PrintFont::Title:
            tenthsPt = 170;
            break;
        case PrintFont::Value:
            tenthsPt = 130;
            break;
        case PrintFont::Small:
            tenthsPt = 80;
            break;
    }
    return mulDiv(tenthsPt, dpiY, 720);
}

// Describes a sheet printable to its edges, so the margins come wholly from leastMarginTenthsMm.
// 210 by 297 mm at 254 dpi is 2100 by 2970 pixels, with the content from 120 to 1980 across.
PaperGeometry paperOf(int widthMm, int heightMm, int dpi) {
    const int width = tenthsMm(widthMm * 10, dpi);
    const int height = tenthsMm(heightMm * 10, dpi);
    return {dpi, dpi, width, height, 0, 0, width, height};
}

std::u16string fitText(std::u16string_view text, int width, PrintFont font, int height,
                       const TextMeasure& measure, bool* cut, int* fittedWidth) {
    if (cut != nullptr) *cut = false;
    if (fittedWidth != nullptr) *fittedWidth = 0;
    if (text.empty()) return {};
    const int whole = measure(text, font, height);
    if (whole <= width) {
        if (fittedWidth != nullptr) *fittedWidth = whole;
        return std::u16string(text);
    }
    if (cut != nullptr) *cut = true;
    // The longest start that fits with the ellipsis: widths grow with the length.
    std::size_t low = 0;
    std::size_t high = text.size() - 1;
    std::u16string candidate;
    // With 10 pixels a character, "planning" in a width of 50 starts with low 0 and high 7. Length
    // 4 measures 50 with the ellipsis and fits, 6 gives 70 and 5 gives 60, both too wide, so low
    // ends at 4 and the result is "plan…".
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        candidate.assign(text.substr(0, middle));
        candidate += u'…';
        if (measure(candidate, font, height) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    std::size_t length = low;
    // Never half a surrogate pair, and no space left before the ellipsis.
    if (length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF) --length;
    while (length > 0 && text[length - 1] == u' ') --length;
    std::u16string fitted(text.substr(0, length));
    fitted += u'…';
    const int fittedSize = measure(fitted, font, height);
    if (fittedSize > width) return {};
    if (fittedWidth != nullptr) *fittedWidth = fittedSize;
    return fitted;
}

std::u16string printedAtText(int year, int month, int day, int hour, int minute) {
    return dateTimeText(year, month, day, hour, minute);
}

std::u16string pageNumberText(int page, int pages) {
    return uiText("page") + u" " + toWide(std::to_string(page)) + u" " + uiText("pageOf") + u" " +
           toWide(std::to_string(pages));
}

std::u16string printJobName() {
    const std::u16string caption = documentCaption();
    // A document without a caption gives the title alone, with no separator left hanging.
    return currentToolTexts().title + (caption.empty() ? u"" : captionSeparator + caption);
}

std::vector<PrintPage> layoutPrintedDocument(const PaperGeometry& paper,
                                             const std::u16string& printedAt,
                                             const TextMeasure& measure) {
    const PageFrame frame = frameOf(paper);
    Pager pager{frame, measure, {}, 0};
    pager.newPage();
    headerBlock(pager, printedAt);
    for (const TableSection& section : sections(frame)) table(pager, section);

    // "Page N of M" needs M: the footers are added once every page is known.
    const int count = static_cast<int>(pager.pages.size());
    for (int n = 0; n < count; ++n) {
        pager.current = static_cast<std::size_t>(n);
        footer(pager, n + 1, count);
    }
    // pages is a member of a local, which a plain return would copy; the move hands the vector
    // over.
    return std::move(pager.pages);
}
