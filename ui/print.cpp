#include "ui/print.h"

#include <algorithm>
#include <optional>

#include "files/text_conversion.h"
#include "model/helpers.h"
#include "texts/dictionary.h"
#include "ui/colours.h"
#include "ui/lists.h"
#include "ui/number_format.h"
#include "ui/scale.h"

namespace {

// Tenths of a millimetre in pixels at a resolution.
int tenthsMm(int tenths, int dpi) { return mulDiv(tenths, dpi, 254); }

// The margin kept on every side even where the printer could print closer to the edge.
constexpr int leastMarginTenthsMm = 120;

// What the page offers, in printer coordinates: the content box inside the margins, the body
// above the footer, and the sizes every part of the page shares.
struct PageFrame {
    int dpiX, dpiY;
    int pageWidth;
    PrintRect content;
    int bodyBottom;
    int footerTop;
    int body, header, heading, title, value, small;  // font pixel heights
    int rowHeight;
    int padding;  // inside a cell, left and right
};

PageFrame frameOf(const PaperGeometry& paper) {
    PageFrame frame{};
    frame.dpiX = paper.dpiX;
    frame.dpiY = paper.dpiY;
    frame.pageWidth = paper.pageWidth;
    // A narrow roll keeps a sixteenth of its width at each side, not the whole margin.
    const int leastX = std::min(tenthsMm(leastMarginTenthsMm, paper.dpiX), paper.pageWidth / 16);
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
    frame.rowHeight = frame.body * 19 / 10;
    frame.padding = tenthsMm(15, paper.dpiX);
    frame.footerTop = frame.content.bottom - frame.small * 3;
    frame.bodyBottom = frame.footerTop - tenthsMm(40, paper.dpiY);
    return frame;
}

// The baseline that centres a line of capitals of the font vertically in the box.
int centredBaseline(int top, int height, int fontHeight) {
    return top + (height + fontHeight * 72 / 100) / 2;
}

// The distance between the baselines of two lines of a wrapped text.
int lineStepOf(int fontHeight) { return fontHeight * 13 / 10; }

// The least width of a text column: four digits and the padding. A longer word breaks.
int textFloorOf(const PageFrame& f, const TextMeasure& measure) {
    return measure(u"0000", PrintFont::Body, f.body) + 2 * f.padding;
}

// The width of the paper in whole millimetres, as the refusal names it.
std::u16string paperWidthText(const PageFrame& f) {
    return toWide(std::to_string(mulDiv(f.pageWidth, 254, f.dpiX * 10)));
}

// The page cannot hold every cell: nothing is printed, and the message names the paper.
[[noreturn]] void refuseNarrowPaper(const PageFrame& f) {
    throw UserError{uiText("narrowPaper") + u"\n" + uiText("paperWidth") + u" " +
                    paperWidthText(f) + u" " + uiText("millimetres")};
}

enum class Align { Left, Right };

struct Column {
    std::u16string header;
    int left = 0, right = 0;
    Align align = Align::Left;
    bool timeline = false;
};

// The pages as they are filled, top to bottom.
struct Pager {
    const Shown& shown;
    const PageFrame& frame;
    const TextMeasure& measure;
    std::vector<PrintPage> pages;
    std::size_t current = 0;  // the page drawn on
    int y = 0;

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
    // The lines of a text in the box's width less the insets; knownWidth, when given, is the
    // whole text's width, so that a text that fits is not measured again.
    std::vector<std::u16string> wrap(std::u16string_view text, PrintRect box, PrintFont font,
                                     int inset = 0, int knownWidth = -1) const {
        const int width = box.width() - 2 * inset;
        if (text.empty()) return {};
        if (knownWidth >= 0 && knownWidth <= width) return {std::u16string(text)};
        return wrapText(text, width, font, printFontHeight(font, frame.dpiY), measure);
    }
    // Lines already wrapped to the box, left or right in it: the first centred vertically in
    // the band of firstHeight from top, each further one lineStep lower.
    void lines(const std::vector<std::u16string>& lines, PrintRect box, int top, PrintFont font,
               std::uint32_t rgb, Align align, int inset, int firstHeight, int lineStep,
               int knownWidth = -1) {
        const int height = printFontHeight(font, frame.dpiY);
        int baseline = centredBaseline(top, firstHeight, height);
        for (const std::u16string& line : lines) {
            PrintStep step;
            step.kind = PrintStep::Text;
            step.rect = box;
            step.rgb = rgb;
            step.font = font;
            step.fontHeight = height;
            step.text = line;
            step.rightAligned = align == Align::Right;
            if (step.rightAligned) {
                const int width =
                    lines.size() == 1 && knownWidth >= 0 ? knownWidth : measure(line, font, height);
                step.x = box.right - inset - width;
            } else {
                step.x = box.left + inset;
            }
            step.y = baseline;
            baseline += lineStep;
            pages[current].steps.push_back(std::move(step));
        }
    }
    // A text wrapped into the box from its top; returns the height its lines take.
    int paragraph(std::u16string_view text, PrintRect box, PrintFont font, std::uint32_t rgb,
                  int firstHeight, Align align = Align::Left, int inset = 0) {
        const std::vector<std::u16string> wrapped = wrap(text, box, font, inset);
        const int step = lineStepOf(printFontHeight(font, frame.dpiY));
        lines(wrapped, box, box.top, font, rgb, align, inset, firstHeight, step);
        return firstHeight + step * std::max(0, static_cast<int>(wrapped.size()) - 1);
    }
    // One line fitted into the box, cut with an ellipsis if it must be: only the footer's
    // name of the program, never a cell. Returns the width the text takes.
    int fitted(std::u16string_view text, PrintRect box, PrintFont font, std::uint32_t rgb,
               Align align = Align::Left) {
        const int height = printFontHeight(font, frame.dpiY);
        PrintStep step;
        step.kind = PrintStep::Text;
        step.rect = box;
        step.rgb = rgb;
        step.font = font;
        step.fontHeight = height;
        int width = 0;
        step.text = fitText(text, box.width(), font, height, measure, &step.cut, &width);
        step.rightAligned = align == Align::Right;
        step.x = align == Align::Right ? box.right - width : box.left;
        step.y = centredBaseline(box.top, box.height(), height);
        if (!step.text.empty()) pages[current].steps.push_back(std::move(step));
        return width;
    }
};

// The cards share the width as the window's do, with a gap between them; on paper too narrow
// for their values side by side they stand in rows of fewer cards.
void cardsBlock(Pager& pager) {
    const PageFrame& f = pager.frame;
    const std::vector<SummaryCard>& cards = pager.shown.cards;
    const int count = static_cast<int>(cards.size());
    if (count == 0) return;
    const int left = f.content.left;
    const int gap = tenthsMm(25, f.dpiX);
    const int inset = tenthsMm(35, f.dpiX);
    const int padTop = tenthsMm(25, f.dpiY);
    const int labelHeight = f.small * 2;
    const int valueHeight = f.value * 3 / 2;
    const int width = f.content.right - left + gap;
    std::vector<int> valueWidths;
    int widest = 0;
    for (const SummaryCard& card : cards) {
        valueWidths.push_back(pager.measure(card.value, PrintFont::Value, f.value));
        widest = std::max(widest, valueWidths.back());
    }
    int perRow = count;
    while (perRow > 1 && width / perRow - gap - inset - f.padding < widest) --perRow;
    for (int first = 0; first < count; first += perRow) {
        const int inRow = std::min(perRow, count - first);
        struct Placed {
            PrintRect box;
            std::vector<std::u16string> label, value;
        };
        std::vector<Placed> placed;
        std::size_t labelLines = 1, valueLines = 1;
        for (int n = 0; n < inRow; ++n) {
            const int x0 = left + n * width / perRow;
            const int x1 = left + (n + 1) * width / perRow - gap;
            const PrintRect text{x0 + inset, 0, x1 - f.padding, 0};
            const auto index = static_cast<std::size_t>(first + n);
            placed.push_back(
                {{x0, 0, x1, 0},
                 pager.wrap(cards[index].label, text, PrintFont::Small),
                 pager.wrap(cards[index].value, text, PrintFont::Value, 0, valueWidths[index])});
            labelLines = std::max(labelLines, placed.back().label.size());
            valueLines = std::max(valueLines, placed.back().value.size());
        }
        const int labelBlock = labelHeight + lineStepOf(f.small) * static_cast<int>(labelLines - 1);
        const int cardHeight = padTop * 2 + labelBlock + valueHeight +
                               lineStepOf(f.value) * static_cast<int>(valueLines - 1);
        for (int n = 0; n < inRow; ++n) {
            Placed& card = placed[static_cast<std::size_t>(n)];
            card.box.top = pager.y;
            card.box.bottom = pager.y + cardHeight;
            pager.fill(card.box, colours::card);
            pager.fill({card.box.left, card.box.top, card.box.left + tenthsMm(12, f.dpiX),
                        card.box.bottom},
                       first + n == 0 ? colours::firstCardMark : colours::cardMark);
            const int top = pager.y + padTop;
            const PrintRect text{card.box.left + inset, top, card.box.right - f.padding,
                                 card.box.bottom - padTop};
            pager.lines(card.label, text, top, PrintFont::Small, colours::labelText, Align::Left, 0,
                        labelHeight, lineStepOf(f.small));
            pager.lines(card.value, text, top + labelBlock, PrintFont::Value, colours::band,
                        Align::Left, 0, valueHeight, lineStepOf(f.value));
        }
        pager.y += cardHeight;
        if (first + perRow < count) pager.y += gap;
    }
}

void headerBlock(Pager& pager, const std::u16string& printedAt) {
    const PageFrame& f = pager.frame;
    const Shown& shown = pager.shown;
    const int left = f.content.left;
    const int right = f.content.right;

    pager.y += pager.paragraph(shown.title, {left, pager.y, right, pager.y}, PrintFont::Title,
                               colours::band, f.title * 3 / 2);
    const std::u16string& caption = shown.documentCaption;
    pager.y += pager.paragraph(caption.empty() ? printedAt : caption + captionSeparator + printedAt,
                               {left, pager.y, right, pager.y}, PrintFont::Small,
                               colours::labelText, f.small * 2);
    pager.y += tenthsMm(20, f.dpiY);
    pager.fill({left, pager.y, right, pager.y + std::max(1, tenthsMm(5, f.dpiY))},
               colours::firstCardMark);
    pager.y += tenthsMm(35, f.dpiY);
    cardsBlock(pager);

    if (!shown.safety.empty()) {
        pager.y += tenthsMm(20, f.dpiY);
        pager.y += pager.paragraph(shown.safety, {left, pager.y, right, pager.y}, PrintFont::Header,
                                   colours::headingText, f.rowHeight);
    }
    pager.y += tenthsMm(50, f.dpiY);
}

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

// The cells' texts and their widths on one line, measured once for the columns and the rows.
struct MeasuredTable {
    std::vector<std::vector<std::u16string>> texts;
    std::vector<std::vector<int>> widths;
};

MeasuredTable measureCells(const Pager& pager, const TableSection& section) {
    MeasuredTable table;
    table.texts.resize(section.rows);
    table.widths.resize(section.rows);
    for (std::size_t r = 0; r < section.rows; ++r)
        for (std::size_t c = 0; c < section.headers.size(); ++c) {
            std::u16string text = section.timeline == c ? std::u16string() : section.cell(r, c);
            table.widths[r].push_back(
                text.empty() ? 0 : pager.measure(text, PrintFont::Body, pager.frame.body));
            table.texts[r].push_back(std::move(text));
        }
    return table;
}

// The widest word of a text in a font.
int widestWord(const Pager& pager, std::u16string_view text, PrintFont font) {
    int widest = 0;
    const int height = printFontHeight(font, pager.frame.dpiY);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t space = std::min(text.find(u' ', start), text.size());
        if (space > start)
            widest =
                std::max(widest, pager.measure(text.substr(start, space - start), font, height));
        start = space + 1;
    }
    return widest;
}

// Each column as wide as its widest cell or header on one line; when the page is narrower,
// every column keeps at least its least width (a number's whole width, four digits of text)
// and the rest of the width goes to the columns in proportion to what they lack. A table whose
// columns need little grows by at most half; the timeline takes what is left.
std::vector<Column> columnsOf(const Pager& pager, const TableSection& section,
                              const MeasuredTable& cells) {
    const PageFrame& f = pager.frame;
    const std::size_t count = section.headers.size();
    const int floor = textFloorOf(f, pager.measure);
    const int timelineLeast = tenthsMm(150, f.dpiX);
    std::vector<long long> natural(count, 0), least(count, 0);
    for (std::size_t c = 0; c < count; ++c) {
        if (section.timeline == c) {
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
        const int cellLeast =
            section.numbers[c] ? widestCell + pad : std::min(widestCell + pad, floor);
        least[c] = std::max({cellLeast,
                             std::min(widestWord(pager, header, PrintFont::Header) + pad, floor),
                             2 * pad});
    }
    const long long page = f.content.right - f.content.left;
    long long leastSum = 0, naturalSum = 0;
    for (std::size_t c = 0; c < count; ++c) {
        leastSum += least[c];
        naturalSum += natural[c];
    }
    if (leastSum > page) refuseNarrowPaper(f);

    std::vector<long long> widths = natural;
    if (naturalSum > page) {
        // Short of room: from the least widths up, in proportion to what each column lacks.
        const long long lacking = naturalSum - leastSum;
        long long before = 0, given = 0;
        for (std::size_t c = 0; c < count; ++c) {
            before += natural[c] - least[c];
            const long long upTo = lacking == 0 ? 0 : (page - leastSum) * before / lacking;
            widths[c] = least[c] + upTo - given;
            given = upTo;
        }
    } else if (section.timeline) {
        widths[*section.timeline] += page - naturalSum;
    } else {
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
        x = right;
    }
    return columns;
}

// The legend of the timeline's colours: right of the heading when it fits there, else on
// lines of its own under it. Returns the height it adds under the heading.
int legend(Pager& pager, const std::u16string& text, PrintRect heading, int headingWidth) {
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
               colours::criticalBar);
    pager.fill({slackLeft, swatchTop, slackLeft + swatch, swatchTop + swatch}, colours::slackBar);
    pager.lines(lines, box, top, PrintFont::Small, colours::labelText, Align::Left, 0, firstHeight,
                lineStepOf(f.small), width);
    if (beside) return 0;
    return firstHeight + lineStepOf(f.small) * static_cast<int>(lines.size() - 1);
}

// The header row: one line high, or as many as the longest header needs.
void headerRow(Pager& pager, const std::vector<Column>& columns) {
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
    pager.fill(row, colours::card);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const Column& column = columns[c];
        // The lines stand together in the middle of the row.
        const int top = row.top + (height - static_cast<int>(lines[c].size()) * lineHeight) / 2;
        pager.lines(lines[c], {column.left, row.top, column.right, row.bottom}, top,
                    PrintFont::Header, colours::headingText, column.align, f.padding, lineHeight,
                    lineHeight);
    }
    pager.y = row.bottom;
}

void timelineCell(Pager& pager, const Column& column, PrintRect row, std::size_t index) {
    const PageFrame& f = pager.frame;
    const Report& report = *pager.shown.report.report;
    const ShownTimeline& timeline = *pager.shown.timeline;
    // The track stands in the row's first line, as in a row of one line.
    const int inset = f.rowHeight * 3 / 10;
    const PrintRect track{column.left + f.padding, row.top + inset, column.right - f.padding,
                          row.top + f.rowHeight - inset};
    if (track.left >= track.right || track.top >= track.bottom) return;
    pager.fill(track, colours::timelineTrack);
    const std::optional<BarSpan> bar = timelineBar(track.left, track.right, report.row(index),
                                                   timeline.duration, timeline.critical.at(index));
    if (bar)
        pager.fill({bar->left, track.top, bar->right, track.bottom},
                   bar->critical ? colours::criticalBar : colours::slackBar);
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
    pager.lines(heading, headingBox, headingBox.top, PrintFont::Heading, colours::headingText,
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
                                   colours::labelText, f.rowHeight, Align::Left, f.padding);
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
        const std::uint32_t background = rowBackground(static_cast<int>(r));
        if (background != colours::row) pager.fill(row, background);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const Column& column = columns[c];
            if (column.timeline) {
                timelineCell(pager, column, row, r);
                continue;
            }
            pager.lines(lines[c], {column.left, row.top, column.right, row.bottom}, row.top,
                        PrintFont::Body, colours::headingText, column.align, f.padding, f.rowHeight,
                        lineStep, cells.widths[r][c]);
        }
        pager.y = row.bottom;
    }
    pager.y += tenthsMm(60, f.dpiY);
}

// A table as the page shows it, from what the window shows.
TableSection sectionOf(const ShownTable& table, bool report, std::size_t rows) {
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
    section.cell = [&table](std::size_t row, std::size_t column) {
        return cellText(table, row, column);
    };
    return section;
}

// The report, the answer, comes first; the input tables follow it.
std::vector<TableSection> sections(const Shown& shown) {
    std::vector<TableSection> all;
    TableSection answer =
        sectionOf(shown.report, true, shown.documentEmpty ? 0 : shown.report.rowCount);
    answer.legend = shown.timeline.has_value();
    all.push_back(std::move(answer));
    for (const ShownTable& table : shown.tables)
        all.push_back(sectionOf(table, false, table.rowCount));
    return all;
}

// The page's number at the right and the program's name at the left of the footer's line;
// on paper too narrow for both, the name stands on a second line.
void footer(Pager& pager, int number, int count) {
    const PageFrame& f = pager.frame;
    const int rule = std::max(1, tenthsMm(3, f.dpiY));
    pager.fill({f.content.left, f.footerTop, f.content.right, f.footerTop + rule}, colours::rule);
    const PrintRect line{f.content.left, f.footerTop + rule, f.content.right, f.content.bottom};
    const std::u16string page = pageNumberText(number, count);
    const std::u16string name = pager.shown.title + u"   —   Орвел-1";
    const int pageWidth = pager.measure(page, PrintFont::Small, f.small);
    const int nameWidth = pager.measure(name, PrintFont::Small, f.small);
    if (pageWidth + 2 * f.padding + nameWidth <= line.width()) {
        pager.fitted(page, line, PrintFont::Small, colours::labelText, Align::Right);
        pager.fitted(name,
                     {line.left, line.top, line.right - pageWidth - f.padding * 2, line.bottom},
                     PrintFont::Small, colours::labelText);
        return;
    }
    const int middle = line.top + line.height() / 2;
    pager.fitted(page, {line.left, line.top, line.right, middle}, PrintFont::Small,
                 colours::labelText, Align::Right);
    pager.fitted(name, {line.left, middle, line.right, line.bottom}, PrintFont::Small,
                 colours::labelText);
}

}  // namespace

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

namespace {

// The longest start of the text, at least one character and never half a surrogate pair, that
// fits the width.
std::size_t fittingStart(std::u16string_view text, int width, PrintFont font, int height,
                         const TextMeasure& measure) {
    std::size_t low = 1;
    std::size_t high = text.size();
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (measure(text.substr(0, middle), font, height) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    const auto highSurrogate = [&text](std::size_t at) {
        return text[at] >= 0xD800 && text[at] <= 0xDBFF;
    };
    if (highSurrogate(low - 1)) {
        if (low > 1)
            --low;
        else if (text.size() > 1)
            ++low;
    }
    return low;
}

}  // namespace

std::vector<std::u16string> wrapText(std::u16string_view text, int width, PrintFont font,
                                     int height, const TextMeasure& measure) {
    std::vector<std::u16string> lines;
    if (text.empty()) return lines;
    if (measure(text, font, height) <= width) return {std::u16string(text)};
    std::u16string line;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t space = std::min(text.find(u' ', start), text.size());
        std::u16string_view word = text.substr(start, space - start);
        start = space + 1;
        if (!line.empty()) {
            std::u16string longer = line + u' ';
            longer += word;
            if (measure(longer, font, height) <= width) {
                line = std::move(longer);
                continue;
            }
            lines.push_back(std::move(line));
            line.clear();
        }
        // A word wider than the whole line breaks where the width ends.
        while (word.size() > 1 && measure(word, font, height) > width) {
            const std::size_t length = fittingStart(word, width, font, height, measure);
            lines.emplace_back(word.substr(0, length));
            word.remove_prefix(length);
        }
        line.assign(word);
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

std::u16string printedAtText(int year, int month, int day, int hour, int minute) {
    return dateTimeText(year, month, day, hour, minute);
}

std::u16string pageNumberText(int page, int pages) {
    return uiText("page") + u" " + toWide(std::to_string(page)) + u" " + uiText("pageOf") + u" " +
           toWide(std::to_string(pages));
}

std::u16string printJobName(const Shown& shown) {
    const std::u16string& caption = shown.documentCaption;
    return shown.title + (caption.empty() ? u"" : captionSeparator + caption);
}

std::vector<PrintPage> layoutPrintedDocument(const Shown& shown, const PaperGeometry& paper,
                                             const std::u16string& printedAt,
                                             const TextMeasure& measure) {
    const PageFrame frame = frameOf(paper);
    Pager pager{shown, frame, measure, {}, 0};
    pager.newPage();
    headerBlock(pager, printedAt);
    for (const TableSection& section : sections(shown)) table(pager, section);

    // "Page N of M" needs M: the footers are added once every page is known.
    const int count = static_cast<int>(pager.pages.size());
    for (int n = 0; n < count; ++n) {
        pager.current = static_cast<std::size_t>(n);
        footer(pager, n + 1, count);
    }
    return std::move(pager.pages);
}
