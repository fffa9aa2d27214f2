// The printed document's pages: what goes on which page, where, in which font, for each tool
// on several papers and resolutions.
#include <map>
#include <set>

#include "print_test_support.h"
#include "ui/paint.h"
#include "ui/print.h"
#include "ui_test_support.h"

namespace {

// A fixed-width font: every character is 0.55 em wide, 0.6 em in bold.
int fixedWidth(std::u16string_view text, PrintFont font, int height) {
    const int percent = font == PrintFont::Body || font == PrintFont::Small ? 55 : 60;
    return static_cast<int>(text.size()) * height * percent / 100;
}

const TextMeasure measure = fixedWidth;

struct Paper {
    const char* name;
    int widthMm, heightMm;
};
constexpr Paper a4Portrait{"A4 portrait", 210, 297};
constexpr Paper a4Landscape{"A4 landscape", 297, 210};
constexpr Paper letter{"Letter", 216, 279};

struct Placed {
    std::size_t page;
    const PrintStep* step;
};

std::vector<Placed> textsIn(const std::vector<PrintPage>& pages, PrintFont font) {
    std::vector<Placed> found;
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const PrintStep& step : pages[p].steps)
            if (step.kind == PrintStep::Text && step.font == font) found.push_back({p, &step});
    return found;
}

const PrintStep* findText(const PrintPage& page, const std::u16string& text) {
    for (const PrintStep& step : page.steps)
        if (step.kind == PrintStep::Text && step.text == text) return &step;
    return nullptr;
}

int countText(const PrintPage& page, const std::u16string& text) {
    int count = 0;
    for (const PrintStep& step : page.steps)
        if (step.kind == PrintStep::Text && step.text == text) ++count;
    return count;
}

// The column headers of the tables in the printed order: the report, then the input tables.
std::vector<std::vector<std::u16string>> tableHeaders() {
    std::vector<std::vector<std::u16string>> headers{columnHeaders(buildShown().report)};
    for (const std::vector<std::u16string>& columns : currentToolTexts().columns)
        headers.push_back(columns);
    return headers;
}

// The table, in the printed order, of each cell of printedCells().
std::vector<std::size_t> tableOfEachCell() {
    std::vector<std::size_t> tables;
    const Report& report = documentState.currentReport;
    for (std::size_t r = 0; r < report.rowCount(); ++r)
        tables.insert(tables.end(), report.row(r).size(), 0);
    const DataModel& document = documentState.currentDocument;
    for (std::size_t t = 0; t < currentToolRules().tables.size(); ++t)
        for (const Row& row : document.tables[t]) tables.insert(tables.end(), row.size(), t + 1);
    return tables;
}

// The headers appear in order, one after another, among the page's header texts before the
// given step.
bool headerRowBefore(const PrintPage& page, const std::vector<std::u16string>& headers,
                     const PrintStep* first) {
    std::vector<std::u16string> seen;
    for (const PrintStep& step : page.steps) {
        if (&step == first) break;
        if (step.kind == PrintStep::Text && step.font == PrintFont::Header)
            seen.push_back(step.text);
    }
    return std::search(seen.begin(), seen.end(), headers.begin(), headers.end()) != seen.end();
}

// A printed cell: the lines drawn in one cell's box, one after another.
struct PrintedCell {
    std::size_t page;
    PrintRect box;
    std::vector<std::u16string> lines;
    std::u16string joined() const {
        std::u16string text;
        for (const std::u16string& line : lines) text += (text.empty() ? u"" : u" ") + line;
        return text;
    }
};

std::vector<PrintedCell> printedCellsIn(const std::vector<PrintPage>& pages) {
    std::vector<PrintedCell> cells;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const PrintStep* previous = nullptr;
        for (const PrintStep& step : pages[p].steps) {
            if (step.kind != PrintStep::Text || step.font != PrintFont::Body) continue;
            if (previous == nullptr || !(previous->rect == step.rect) || cells.back().page != p)
                cells.push_back({p, step.rect, {}});
            cells.back().lines.push_back(step.text);
            previous = &step;
        }
    }
    return cells;
}

std::u16string withoutSpaces(std::u16string text) {
    std::erase(text, u' ');
    return text;
}

// Nothing on the pages is cut: no ellipsis in any text.
void expectNothingCut(const std::vector<PrintPage>& pages) {
    for (const PrintPage& page : pages)
        for (const PrintStep& step : page.steps) {
            EXPECT_FALSE(step.cut) << toUtf8(step.text);
            EXPECT_EQ(step.text.find(u'…'), std::u16string::npos) << toUtf8(step.text);
        }
}

struct Case {
    ToolKind tool;
    std::size_t rows;
    Paper paper;
    int dpi;
};

std::string nameOf(const Case& c) {
    return std::string(toolKey(c.tool)) + " " + std::to_string(c.rows) + " rows, " + c.paper.name +
           ", " + std::to_string(c.dpi) + " dpi";
}

}  // namespace

// Every tool at 1, 40 and 500 rows on three papers at two resolutions: every cell once, in
// order, on whole rows inside the margins; the column headers on every page a table continues
// on; "Page N of M" on every page; a new page only when the next row does not fit.
TEST(PrintLayout, EveryCellOnceOnWholeRowsWithHeadersAndPageNumbers) {
    std::vector<Case> cases;
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan})
        for (std::size_t rows : {1u, 40u, 500u})
            for (const Paper& paper : {a4Portrait, a4Landscape, letter})
                for (int dpi : {300, 600}) cases.push_back({tool, rows, paper, dpi});
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(c));
        ToolScope tool(c.tool);
        StateScope state(printedDocument(c.tool, c.rows));
        const PaperGeometry paper = paperOf(c.paper.widthMm, c.paper.heightMm, c.dpi);
        const std::vector<PrintPage> pages = layoutPrintedDocument(
            buildShown(), paper, u"20.12.2026  16:42", measure, pagePalette());
        const int margin = c.dpi * 12 * 10 / 254;  // 12 mm
        const std::size_t count = pages.size();

        // The footer on every page; every step within the margins.
        std::vector<int> footerTop;
        for (std::size_t p = 0; p < count; ++p) {
            for (const PrintStep& step : pages[p].steps)
                EXPECT_FALSE(step.cut) << toUtf8(step.text);
            const std::u16string number =
                u"Page " + toWide(std::to_string(p + 1)) + u" of " + toWide(std::to_string(count));
            ASSERT_EQ(countText(pages[p], number), 1) << "page " << p + 1;
            EXPECT_EQ(countText(pages[p], u"Inventory and purchasing   —   Орвел-1"),
                      c.tool == ToolKind::Stock ? 1 : 0);
            footerTop.push_back(findText(pages[p], number)->rect.top);
            for (const PrintStep& step : pages[p].steps) {
                EXPECT_GE(step.rect.left, margin - 1);
                EXPECT_GE(step.rect.top, margin - 1);
                EXPECT_LE(step.rect.right, paper.pageWidth - margin + 1);
                EXPECT_LE(step.rect.bottom, paper.pageHeight - margin + 1);
                if (step.kind == PrintStep::Text) {
                    EXPECT_GE(step.x, step.rect.left);
                    EXPECT_LE(step.x + measure(step.text, step.font, step.fontHeight),
                              step.rect.right);
                }
            }
        }

        // Every cell once, in order, each row whole above the footer.
        const std::vector<Placed> body = textsIn(pages, PrintFont::Body);
        std::vector<std::u16string> texts;
        for (const Placed& cell : body) texts.push_back(cell.step->text);
        ASSERT_EQ(texts, printedCells());
        const int rowHeight = body.front().step->rect.height();
        for (const Placed& cell : body) {
            EXPECT_EQ(cell.step->rect.height(), rowHeight);
            EXPECT_LE(cell.step->rect.bottom, footerTop[cell.page]);
            EXPECT_FALSE(cell.step->cut);
        }

        // The header row above a table's first row on each page; a table goes on to the next
        // page only when the next row would not have fitted.
        const std::vector<std::size_t> tables = tableOfEachCell();
        const std::vector<std::vector<std::u16string>> headers = tableHeaders();
        std::map<std::pair<std::size_t, std::size_t>, bool> checked;
        for (std::size_t i = 0; i < body.size(); ++i) {
            const auto key = std::make_pair(body[i].page, tables[i]);
            if (!checked[key]) {
                EXPECT_TRUE(headerRowBefore(pages[body[i].page], headers[tables[i]], body[i].step))
                    << "page " << body[i].page + 1 << ", table " << tables[i];
            }
            checked[key] = true;
            if (i + 1 < body.size() && body[i + 1].page != body[i].page &&
                tables[i + 1] == tables[i]) {
                EXPECT_GT(body[i].step->rect.bottom + 2 * rowHeight, footerTop[body[i].page]);
            }
        }

        // A single row of each table fits on one page.
        if (c.rows == 1) {
            EXPECT_EQ(count, 1u);
        }
    }
}

// The number of pages and rows per page, worked out by hand for the stock tool on A4 portrait
// at 300 dpi: 12 mm margins leave y 142 to 3366; the footer takes three 8-point lines (99) and
// 4 mm (47) above it, so rows end by 3220. A 9.5-point row is 40 × 1.9 = 76 high: a page that
// continues a table holds its one-line header and 39 rows (3078 / 76 = 40.5).
TEST(PrintLayout, RowsPerPageOnA4At300Dpi) {
    ToolScope tool(ToolKind::Stock);
    StateScope state(printedDocument(ToolKind::Stock, 500));
    const std::vector<PrintPage> pages =
        layoutPrintedDocument(buildShown(), paperOf(210, 297, 300), u"now", measure, pagePalette());
    std::vector<int> rowsPerPage(pages.size(), 0);
    for (const Placed& cell : textsIn(pages, PrintFont::Body))
        if (cell.step->rect.left < 300) ++rowsPerPage[cell.page];  // first column
    ASSERT_GE(pages.size(), 4u);
    for (std::size_t p = 1; p + 1 < pages.size(); ++p)
        if (rowsPerPage[p] != 39) {
            // Only the page where the input table ends and the report begins holds fewer.
            EXPECT_LT(rowsPerPage[p], 39);
            EXPECT_EQ(rowsPerPage[p - 1], 39);
            EXPECT_EQ(rowsPerPage[p + 1], 39);
        }
    int total = 0;
    for (int rows : rowsPerPage) total += rows;
    EXPECT_EQ(total, 1000);
    // 30 rows under the header block, 12 pages of 39, the page where the report begins holds
    // 2 + 34 (its heading and header take three rows' height), 11 pages of 39, then 37.
    EXPECT_EQ(rowsPerPage.front(), 30);
    EXPECT_EQ(rowsPerPage[13], 36);
    EXPECT_EQ(rowsPerPage.back(), 37);
    EXPECT_EQ(pages.size(), 26u);
}

// The first page begins with the title, the document's caption and the time of printing, the
// cards as the window shows them and the stock tool's safety days; later pages do not.
TEST(PrintLayout, HeaderBlockOnTheFirstPageOnly) {
    for (ToolKind kind : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        SCOPED_TRACE(toolKey(kind));
        ToolScope tool(kind, Language::Russian);
        DocumentState document = printedDocument(kind, 100);
        document.showingSample = false;
        document.currentPath = u"C:\\Данные\\закупки.tsv";
        StateScope state(std::move(document));
        const std::vector<PrintPage> pages = layoutPrintedDocument(
            buildShown(), paperOf(210, 297, 600), u"20.12.2026  16:42", measure, pagePalette());
        ASSERT_GE(pages.size(), 2u);
        const ToolTexts& texts = currentToolTexts();
        const std::vector<std::u16string> header{
            texts.title, u"закупки.tsv   ·   20.12.2026  16:42", u"Резерв, дней   ·   3"};
        for (std::size_t i = 0; i < header.size(); ++i) {
            const bool shown = i < 2 || kind == ToolKind::Stock;
            EXPECT_EQ(countText(pages[0], header[i]), shown ? 1 : 0) << i;
            EXPECT_EQ(countText(pages[1], header[i]), 0) << i;
        }
        std::vector<std::u16string> values;
        for (const Placed& value : textsIn(pages, PrintFont::Value)) {
            EXPECT_EQ(value.page, 0u);
            values.push_back(value.step->text);
        }
        std::vector<std::u16string> expected;
        std::vector<std::u16string> small;
        for (const Placed& text : textsIn(pages, PrintFont::Small))
            if (text.page == 0) small.push_back(text.step->text);
        for (const SummaryCard& card : buildShown().cards) {
            EXPECT_EQ(std::count(small.begin(), small.end(), card.label), 1);
            expected.push_back(card.value);
        }
        EXPECT_EQ(values, expected);
        EXPECT_EQ(countText(pages[1], u"Страница 2 из " + toWide(std::to_string(pages.size()))), 1);
    }
}

// The sample's caption stands where a file name would; a new document shows only the time.
TEST(PrintLayout, CaptionOfTheSampleAndOfANewDocument) {
    ToolScope tool(ToolKind::Plan, Language::Kazakh);
    DocumentState sample = printedDocument(ToolKind::Plan, 3);
    {
        StateScope state(sample);
        EXPECT_EQ(countText(layoutPrintedDocument(buildShown(), paperOf(210, 297, 300), u"T",
                                                  measure, pagePalette())[0],
                            u"Үлгі деректер   ·   T"),
                  1);
        EXPECT_EQ(printJobName(buildShown()), u"Жобаларды жоспарлау   ·   Үлгі деректер");
    }
    DocumentState fresh;
    fresh.currentReport.totals = {"0", "0", "0"};
    StateScope state(fresh);
    const std::vector<PrintPage> pages =
        layoutPrintedDocument(buildShown(), paperOf(210, 297, 300), u"T", measure, pagePalette());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(countText(pages[0], u"T"), 1);
    EXPECT_EQ(countText(pages[0], u"—"), 3);  // the cards of an empty document
    EXPECT_EQ(countText(pages[0], uiText("empty")), 1);
    EXPECT_EQ(countText(pages[0], u"Бет 1 / 1"), 1);
    EXPECT_EQ(printJobName(buildShown()), u"Жобаларды жоспарлау");
}

// Margins follow a printer whose physical margins are wider than 12 mm; the coordinates start
// at its printable area.
TEST(PrintLayout, WidePhysicalMarginsAreKept) {
    ToolScope tool(ToolKind::Payments);
    StateScope state(printedDocument(ToolKind::Payments, 40));
    PaperGeometry paper = paperOf(210, 297, 300);
    // 25 mm at the left and top, 3 mm at the right and 30 mm at the bottom.
    paper.printableLeft = 295;
    paper.printableTop = 295;
    paper.printableWidth = paper.pageWidth - 295 - 35;
    paper.printableHeight = paper.pageHeight - 295 - 354;
    const int margin = 142;  // 12 mm
    for (const PrintPage& page :
         layoutPrintedDocument(buildShown(), paper, u"T", measure, pagePalette()))
        for (const PrintStep& step : page.steps) {
            EXPECT_GE(step.rect.left, 0);
            EXPECT_GE(step.rect.top, 0);
            EXPECT_LE(step.rect.right, paper.printableWidth - (margin - 35));
            EXPECT_LE(step.rect.bottom, paper.printableHeight);
        }
}

// The planner's report draws each task's bar on a track in the timeline column, green when the
// task is critical and gold when it has slack, under the legend's two swatches.
TEST(PrintLayout, PlanTimelineBarsAndLegend) {
    ToolScope tool(ToolKind::Plan);
    StateScope state(printedDocument(ToolKind::Plan, 6));
    const std::vector<PrintPage> pages =
        layoutPrintedDocument(buildShown(), paperOf(297, 210, 600), u"T", measure, pagePalette());
    ASSERT_EQ(pages.size(), 1u);
    // Each bar follows its track; the legend's two swatches come just before its text.
    std::vector<const PrintStep*> tracks, bars, swatches;
    const std::vector<PrintStep>& steps = pages[0].steps;
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        if (steps[i].kind == PrintStep::Fill && steps[i].rgb == 0xE3ECE1) {
            tracks.push_back(&steps[i]);
            bars.push_back(&steps[i + 1]);
        }
        if (steps[i + 1].text == uiText("criticalKey") && i >= 1) {
            swatches.push_back(&steps[i - 1]);
            swatches.push_back(&steps[i]);
        }
    }
    ASSERT_EQ(tracks.size(), 6u);
    ASSERT_EQ(swatches.size(), 2u);
    EXPECT_EQ(swatches[0]->rgb, 0x13654DU);
    EXPECT_EQ(swatches[1]->rgb, 0xC18225U);
    EXPECT_EQ(countText(pages[0], uiText("criticalKey")), 1);
    for (std::size_t r = 0; r < 6; ++r) {
        const PrintStep& track = *tracks[r];
        const PrintStep& bar = *bars[r];
        EXPECT_EQ(bar.rgb, r % 3 == 2 ? 0xC18225U : 0x13654DU) << r;
        // Task r + 1 of a 6-day project takes the (r + 1)th sixth of the track.
        const int width = track.rect.width();
        EXPECT_NEAR(bar.rect.left, track.rect.left + width * static_cast<int>(r) / 6, 1);
        EXPECT_NEAR(bar.rect.right, track.rect.left + width * static_cast<int>(r + 1) / 6, 1);
        EXPECT_EQ(bar.rect.top, track.rect.top);
        EXPECT_EQ(bar.rect.bottom, track.rect.bottom);
    }
}

// Long names, as a shop or a project names things, come out whole on A4 both ways in Russian
// and Kazakh: each wraps at its spaces onto more lines of its row, no word is broken and no
// text ends in an ellipsis; the row grows and the next row starts below it. The planner's
// legend wraps too.
TEST(PrintLayout, LongNamesAndTheLegendComeOutWhole) {
    const std::string names[] = {"Картридж для лазерного принтера 12A, чёрный",
                                 "Ручки шариковые синие, упаковка 50 штук",
                                 "Согласование договора с подрядчиком и заказчиком"};
    for (ToolKind kind : {ToolKind::Stock, ToolKind::Plan})
        for (Language language : {Language::Russian, Language::Kazakh})
            for (const Paper& paper : {a4Portrait, a4Landscape}) {
                SCOPED_TRACE(std::string(toolKey(kind)) + ", " + paper.name + ", language " +
                             std::to_string(static_cast<int>(language)));
                ToolScope tool(kind, language);
                DocumentState document = printedDocument(kind, 6);
                const std::size_t name = kind == ToolKind::Plan ? 1 : 0;
                for (std::size_t r = 0; r < 3; ++r) {
                    const std::string& longName = names[r];
                    document.currentDocument.tables[0][r * 2][name] = longName;
                    document.currentReport = [&] {
                        std::vector<Row> rows = reportRows(document.currentReport);
                        rows[r * 2][name] = longName;
                        return reportOf(rows, document.currentReport.totals);
                    }();
                }
                StateScope state(std::move(document));
                const std::vector<PrintPage> pages =
                    layoutPrintedDocument(buildShown(), paperOf(paper.widthMm, paper.heightMm, 300),
                                          u"T", measure, pagePalette());
                expectNothingCut(pages);
                const std::vector<PrintedCell> cells = printedCellsIn(pages);
                const std::vector<std::u16string> expected = printedCells();
                ASSERT_EQ(cells.size(), expected.size());
                bool wrapped = false;
                for (std::size_t i = 0; i < cells.size(); ++i) {
                    EXPECT_EQ(cells[i].joined(), expected[i]);
                    for (const std::u16string& line : cells[i].lines)
                        EXPECT_LE(
                            measure(line, PrintFont::Body, printFontHeight(PrintFont::Body, 300)),
                            cells[i].box.width());
                    if (cells[i].lines.size() < 2) continue;
                    wrapped = true;
                    // The row holds its lines; the next row of the table starts below it.
                    const int lines = static_cast<int>(cells[i].lines.size());
                    EXPECT_GE(cells[i].box.height(), lines * printFontHeight(PrintFont::Body, 300));
                    for (std::size_t j = i + 1; j < cells.size(); ++j)
                        if (cells[j].box.left == cells[i].box.left &&
                            cells[j].page == cells[i].page) {
                            EXPECT_GE(cells[j].box.top, cells[i].box.bottom);
                            break;
                        }
                }
                // Names of 48 letters need two lines on portrait A4 at least in the input table.
                if (paper.widthMm == 210) {
                    EXPECT_TRUE(wrapped);
                }
                if (kind == ToolKind::Plan) {
                    std::u16string legend;
                    for (const Placed& text : textsIn(pages, PrintFont::Small))
                        if (uiText("criticalKey").find(text.step->text) != std::u16string::npos)
                            legend += (legend.empty() ? u"" : u" ") + text.step->text;
                    EXPECT_EQ(legend, uiText("criticalKey"));
                }
            }
}

// The report, the answer, comes right after the cards, on the first page; the input tables
// follow it.
TEST(PrintLayout, TheReportComesFirst) {
    for (ToolKind kind : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        SCOPED_TRACE(toolKey(kind));
        ToolScope tool(kind, Language::English);
        StateScope state(printedDocument(kind, 300));
        const std::vector<PrintPage> pages = layoutPrintedDocument(
            buildShown(), paperOf(210, 297, 300), u"T", measure, pagePalette());
        const std::vector<Placed> headings = textsIn(pages, PrintFont::Heading);
        ASSERT_EQ(headings.size(), currentToolRules().tables.size() + 1);
        EXPECT_EQ(headings[0].step->text, currentToolTexts().reportTitle);
        EXPECT_EQ(headings[0].page, 0u);
        EXPECT_TRUE(headings[1].step->text.starts_with(currentToolTexts().tableNames[0]));
        EXPECT_GT(headings[1].page, 0u);  // after the 300 rows of the report
    }
}

// A table takes the width its content needs: the invoices' two short columns stay narrow (at
// most half as wide again as their texts) rather than spreading over the page, a wider column
// holds its widest text on one line, and the planner's timeline takes the rest of the width.
TEST(PrintLayout, ColumnsTakeTheWidthTheirContentNeeds) {
    const PaperGeometry paper = paperOf(210, 297, 600);
    const int left = 283, right = paper.pageWidth - 283;  // 12 mm at 600 dpi
    const int padding = 35;                               // 1.5 mm
    const int body = printFontHeight(PrintFont::Body, 600);
    const int header = printFontHeight(PrintFont::Header, 600);
    {
        ToolScope tool(ToolKind::Payments, Language::English);
        StateScope state(printedDocument(ToolKind::Payments, 3));
        const std::vector<PrintPage> pages =
            layoutPrintedDocument(buildShown(), paper, u"T", measure, pagePalette());
        // The invoice table's header: "Invoice ID" just before "Amount, ₸".
        const std::vector<Placed> headers = textsIn(pages, PrintFont::Header);
        std::size_t at = 0;
        while (at + 1 < headers.size() && !(headers[at].step->text == u"Invoice ID" &&
                                            headers[at + 1].step->text == u"Amount, ₸"))
            ++at;
        ASSERT_LT(at + 1, headers.size());
        const PrintRect id = headers[at].step->rect, amount = headers[at + 1].step->rect;
        EXPECT_EQ(id.left, left);
        EXPECT_EQ(id.right, amount.left);
        const int idNeeds = measure(u"Invoice ID", PrintFont::Header, header) + 2 * padding;
        const int amountNeeds = measure(u"Amount, ₸", PrintFont::Header, header) + 2 * padding;
        EXPECT_GE(id.width(), idNeeds);
        EXPECT_LE(id.width(), idNeeds * 3 / 2 + 1);
        EXPECT_LE(amount.right - left, (idNeeds + amountNeeds) * 3 / 2 + 1);
        EXPECT_LT(amount.right, right - (right - left) / 2);
    }
    {
        ToolScope tool(ToolKind::Plan, Language::English);
        DocumentState document = printedDocument(ToolKind::Plan, 3);
        const std::string name = "Development of the second stage";
        document.currentDocument.tables[0][1][1] = name;
        StateScope state(std::move(document));
        const std::vector<PrintPage> pages =
            layoutPrintedDocument(buildShown(), paper, u"T", measure, pagePalette());
        for (const PrintedCell& cell : printedCellsIn(pages))
            if (cell.joined() == toWide(name)) {
                EXPECT_EQ(cell.lines.size(), 1u);
                EXPECT_GE(cell.box.width(), measure(toWide(name), PrintFont::Body, body));
            }
        // The timeline's track ends a padding short of the content's right edge.
        int trackRight = 0;
        for (const PrintStep& step : pages[0].steps)
            if (step.kind == PrintStep::Fill && step.rgb == 0xE3ECE1) trackRight = step.rect.right;
        EXPECT_EQ(trackRight, right - padding);
    }
}

// The page keeps its own colours: with a dark high-contrast scheme on the screen, every fill
// and text of the printed pages has the colour it has without high contrast, one of the
// product's, the rows alternating white and #F4F8F4 and the bars green and gold.
TEST(PrintLayout, ThePageKeepsItsColoursUnderHighContrast) {
    const SystemColours dark{.window = 0x000000,
                             .windowText = 0xFFFFFF,
                             .buttonFace = 0x000000,
                             .buttonText = 0xFFFFFF,
                             .highlight = 0x1AEBFF,
                             .highlightText = 0x000000,
                             .grayText = 0x3FF23F,
                             .hotLight = 0xFFFF00};
    const std::set<std::uint32_t> productColours{0x0C3A2E, 0xD7E2D9, 0xE1EFE7, 0x13654D, 0x8FB79E,
                                                 0x48625A, 0x16352D, 0xF4F8F4, 0xE3ECE1, 0xC18225};
    for (ToolKind kind : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        SCOPED_TRACE(toolKey(kind));
        ToolScope tool(kind);
        StateScope state(printedDocument(kind, 60));
        const PaperGeometry paper = paperOf(210, 297, 300);
        const std::vector<PrintPage> normal =
            layoutPrintedDocument(buildShown(), paper, u"T", measure, pagePalette());
        const PaletteScope contrast(highContrastPalette(dark));
        const std::vector<PrintPage> pages =
            layoutPrintedDocument(buildShown(), paper, u"T", measure, pagePalette());
        ASSERT_EQ(pages.size(), normal.size());
        std::size_t alternateRows = 0, bars = 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            ASSERT_EQ(pages[p].steps.size(), normal[p].steps.size()) << "page " << p + 1;
            for (std::size_t i = 0; i < pages[p].steps.size(); ++i) {
                const PrintStep& step = pages[p].steps[i];
                EXPECT_EQ(step.kind, normal[p].steps[i].kind);
                EXPECT_EQ(step.rect, normal[p].steps[i].rect);
                EXPECT_EQ(step.rgb, normal[p].steps[i].rgb) << toUtf8(step.text);
                EXPECT_EQ(productColours.count(step.rgb), 1u) << std::hex << step.rgb;
                if (step.kind != PrintStep::Fill) continue;
                if (step.rgb == 0xF4F8F4) ++alternateRows;
                if (i > 0 && pages[p].steps[i - 1].rgb == 0xE3ECE1) ++bars;
            }
        }
        // Every second row of every table is filled, and the planner's report has its bars.
        const std::size_t tables = currentToolRules().tables.size() + 1;
        EXPECT_EQ(alternateRows, tables * 30);
        EXPECT_EQ(bars, kind == ToolKind::Plan ? 60u : 0u);
    }
}

// A bar on the last day of a project of more days than its track has pixels ends at the
// track's end, not past it.
TEST(PrintLayout, BarsStayInTheirTracks) {
    ToolScope tool(ToolKind::Plan);
    DocumentState document = printedDocument(ToolKind::Plan, 3);
    document.currentReport = reportOf({{"T1", "Task 1", "1", "9000", "0"},
                                       {"T2", "Task 2", "9000", "9000", "0"},
                                       {"T3", "Task 3", "8999", "9000", "5"}},
                                      {"9000", "3", "3"});
    StateScope state(std::move(document));
    const std::vector<PrintPage> pages =
        layoutPrintedDocument(buildShown(), paperOf(210, 297, 300), u"T", measure, pagePalette());
    const std::vector<PrintStep>& steps = pages[0].steps;
    int tracks = 0;
    for (std::size_t i = 0; i + 1 < steps.size(); ++i)
        if (steps[i].kind == PrintStep::Fill && steps[i].rgb == 0xE3ECE1) {
            ++tracks;
            const PrintRect track = steps[i].rect, bar = steps[i + 1].rect;
            EXPECT_GE(bar.left, track.left);
            EXPECT_EQ(bar.right, track.right);
            EXPECT_GE(bar.width(), 2);
        }
    EXPECT_EQ(tracks, 3);
}

// The planner's sample as the window shows it.
DocumentState planSample() {
    DocumentState state;
    state.showingSample = true;
    for (const std::string& line : split(currentToolTexts().sample, '\n'))
        if (!line.empty()) state.currentDocument.tables[0].push_back(split(line, '\t'));
    const auto& tasks = state.currentDocument.tables[0];
    const char* days[][3] = {
        {"1", "2", "0"}, {"3", "6", "0"}, {"3", "5", "6"}, {"7", "11", "0"}, {"12", "12", "0"}};
    std::vector<Row> report;
    for (std::size_t r = 0; r < tasks.size(); ++r)
        report.push_back({tasks[r][0], tasks[r][1], days[r][0], days[r][1], days[r][2]});
    state.currentReport = reportOf(report, {"12", "5", "4"});
    return state;
}

// On a shop's receipt roll at 203 dpi every cell is printed whole, wrapped where it must be,
// inside the paper; or, when the columns cannot fit at their least widths, nothing is laid out
// and the message names the paper's width.
TEST(PrintLayout, ReceiptRollsPrintEveryCellOrRefuse) {
    enum Outcome { Prints, Refuses, Either };
    struct Roll {
        ToolKind tool;
        int widthMm;
        Outcome outcome;
    };
    // The payments' report of six columns fits 80 mm in some languages' headers only.
    const Roll rolls[] = {{ToolKind::Stock, 58, Refuses},    {ToolKind::Stock, 80, Prints},
                          {ToolKind::Payments, 58, Refuses}, {ToolKind::Payments, 80, Either},
                          {ToolKind::Plan, 58, Refuses},     {ToolKind::Plan, 80, Prints}};
    const std::string refusal[] = {
        "Таблицы не помещаются на бумаге такой ширины, поэтому печать не начата. Выберите в "
        "окне печати бумагу шире, например A4.\nШирина бумаги: ",
        "Кестелер мұндай енді қағазға сыймайды, сондықтан басып шығару басталмады. Басып шығару "
        "терезесінде кеңірек қағазды, мысалы A4, таңдаңыз.\nҚағаз ені: ",
        "The tables do not fit on paper this narrow, so nothing was printed. Choose wider paper, "
        "such as A4, in the print dialog.\nPaper width: "};
    const char* millimetres[] = {" мм", " мм", " mm"};
    for (Language language : {Language::Russian, Language::Kazakh, Language::English})
        for (const Roll& roll : rolls) {
            SCOPED_TRACE(std::string(toolKey(roll.tool)) + " on " + std::to_string(roll.widthMm) +
                         " mm, language " + std::to_string(static_cast<int>(language)));
            ToolScope tool(roll.tool, language);
            StateScope state(roll.tool == ToolKind::Plan ? planSample()
                                                         : printedDocument(roll.tool, 3));
            const PaperGeometry paper = paperOf(roll.widthMm, 297, 203);
            const std::optional<std::string> refused = raisedUserError(
                [&] { layoutPrintedDocument(buildShown(), paper, u"T", measure, pagePalette()); });
            if (refused || roll.outcome == Refuses) {
                const int l = static_cast<int>(language);
                EXPECT_NE(roll.outcome, Prints);
                EXPECT_EQ(refused, refusal[l] + std::to_string(roll.widthMm) + millimetres[l]);
                continue;
            }
            const std::vector<PrintPage> pages =
                layoutPrintedDocument(buildShown(), paper, u"T", measure, pagePalette());
            expectNothingCut(pages);
            const std::vector<std::u16string> expected = printedCells();
            const std::vector<PrintedCell> cells = printedCellsIn(pages);
            ASSERT_EQ(cells.size(), expected.size());
            for (std::size_t i = 0; i < cells.size(); ++i) {
                // Every letter in order; a word breaks only when its column is narrower.
                std::u16string drawn;
                for (const std::u16string& line : cells[i].lines) drawn += line;
                EXPECT_EQ(withoutSpaces(drawn), withoutSpaces(expected[i]));
            }
            for (const PrintPage& page : pages)
                for (const PrintStep& step : page.steps) {
                    EXPECT_GE(step.rect.left, 0);
                    EXPECT_LE(step.rect.right, paper.pageWidth);
                    if (step.kind == PrintStep::Text) {
                        EXPECT_LE(step.x + measure(step.text, step.font, step.fontHeight),
                                  step.rect.right);
                    }
                }
        }
}

// What is shown with long Kazakh headings: every table's heading, and every column's header,
// made longer, so that on small paper they wrap over several lines; the first row of every
// table is long too.
Shown withLongHeadings(Shown shown) {
    const std::u16string more = u" — есеп беру кезеңіндегі барлық қоймалар мен бөлімшелер бойынша";
    auto lengthen = [&](ShownTable& table) {
        table.caption += more;
        for (ShownColumn& column : table.columns)
            if (!column.timeline) column.header += u" (жиынтық)";
    };
    lengthen(shown.report);
    for (ShownTable& table : shown.tables) lengthen(table);
    return shown;
}

// On A5, B5, A6 and A6 landscape, with long Kazakh headings and a table's boundary at every
// height of the page: a table's heading, legend and header row never end a page but always
// have the table's first row under them; a header row or card block goes whole to the next
// page when it does not fit; nothing stands below the body or outside the content box; every
// cell is printed once.
TEST(PrintLayout, EveryHeadingKeepsItsRowsOnSmallPaper) {
    const Paper small[] = {
        {"A5", 148, 210}, {"B5", 176, 250}, {"A6", 105, 148}, {"A6 landscape", 148, 105}};
    for (ToolKind kind : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan})
        for (const Paper& paper : small) {
            const PaperGeometry geometry = paperOf(paper.widthMm, paper.heightMm, 300);
            const PageFrame frame = frameOf(geometry);
            int laidOut = 0;
            for (std::size_t rows = 1; rows <= 40; ++rows) {
                SCOPED_TRACE(std::string(toolKey(kind)) + ", " + paper.name + ", " +
                             std::to_string(rows) + " rows");
                ToolScope tool(kind, Language::Kazakh);
                DocumentState document = printedDocument(kind, rows);
                const std::size_t name = kind == ToolKind::Plan ? 1 : 0;
                const std::string longName = "Жеткізушімен келісілген ұзақ атауы бар тауар";
                document.currentDocument.tables[0][0][name] = longName;
                std::vector<Row> reportRows_ = reportRows(document.currentReport);
                reportRows_[0][name] = longName;
                document.currentReport = reportOf(reportRows_, document.currentReport.totals);
                StateScope state(std::move(document));
                std::vector<PrintPage> pages;
                const std::optional<std::string> refused = raisedUserError([&] {
                    pages = layoutPrintedDocument(withLongHeadings(buildShown()), geometry, u"T",
                                                  measure, pagePalette());
                });
                if (refused) {
                    // Only paper too narrow for a table's columns is refused.
                    EXPECT_TRUE(refused->starts_with(toUtf8(uiText("narrowPaper")))) << *refused;
                    continue;
                }
                ++laidOut;
                expectNothingCut(pages);
                std::size_t cells = 0;
                for (std::size_t p = 0; p < pages.size(); ++p) {
                    SCOPED_TRACE("page " + std::to_string(p + 1));
                    const std::vector<PrintStep>& steps = pages[p].steps;
                    // The last heading and the last header text of the page have a row's
                    // cell after them on the page.
                    std::optional<std::size_t> lastHeading, lastHeader, lastCell;
                    for (std::size_t i = 0; i < steps.size(); ++i) {
                        const PrintStep& step = steps[i];
                        if (step.rect.top >= frame.footerTop) continue;  // the footer
                        EXPECT_GE(step.rect.left, frame.content.left);
                        EXPECT_LE(step.rect.right, frame.content.right);
                        if (step.kind == PrintStep::Fill) {
                            EXPECT_GE(step.rect.top, frame.content.top);
                            EXPECT_LE(step.rect.bottom, frame.bodyBottom);
                            continue;
                        }
                        // The line's ink: from its capitals' top to its descenders.
                        EXPECT_GE(step.y - step.fontHeight * 3 / 4, frame.content.top);
                        EXPECT_LE(step.y + step.fontHeight / 4, frame.bodyBottom)
                            << toUtf8(step.text);
                        EXPECT_GE(step.x, frame.content.left);
                        EXPECT_LE(step.x + measure(step.text, step.font, step.fontHeight),
                                  frame.content.right);
                        if (step.font == PrintFont::Heading) lastHeading = i;
                        if (step.font == PrintFont::Header) lastHeader = i;
                        if (step.font == PrintFont::Body) {
                            lastCell = i;
                            ++cells;
                        }
                    }
                    if (lastHeading) {
                        EXPECT_TRUE(lastCell && *lastCell > *lastHeading)
                            << "the heading " << toUtf8(steps[*lastHeading].text)
                            << " ends the page";
                    }
                    if (lastHeader && p > 0) {
                        EXPECT_TRUE(lastCell && *lastCell > *lastHeader)
                            << "a header row ends the page";
                    }
                }
                EXPECT_GE(cells, printedCells().size());
            }
            // Payments' six report columns may not fit A6's width; everything else does.
            if (kind != ToolKind::Payments || paper.widthMm > 105) {
                EXPECT_EQ(laidOut, 40) << paper.name;
            }
        }
}

// Paper wide enough but too short for what must stand together (the cards, or a heading with
// its header row and first row) is refused with its height, and the document stays as it was.
TEST(PrintLayout, PaperTooShortIsRefusedWithItsHeight) {
    for (ToolKind kind : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        SCOPED_TRACE(toolKey(kind));
        ToolScope tool(kind, Language::English);
        StateScope state(printedDocument(kind, 3));
        const Snapshot before = snapshot();
        for (int heightMm : {40, 45}) {
            const std::optional<std::string> refused = raisedUserError([&] {
                layoutPrintedDocument(buildShown(), paperOf(210, heightMm, 300), u"T", measure,
                                      pagePalette());
            });
            EXPECT_EQ(refused,
                      "The tables do not fit on paper this short, so nothing was "
                      "printed. Choose larger paper, such as A4, in the print dialog.\n"
                      "Paper height: " +
                          std::to_string(heightMm) + " mm");
        }
        EXPECT_EQ(snapshot(), before);
    }
}

TEST(PrintLayout, WrapText) {
    struct Wrap {
        std::u16string text;
        int width;
        std::vector<std::u16string> lines;
    };
    // 10-pixel characters.
    const TextMeasure tens = [](std::u16string_view text, PrintFont, int) {
        return static_cast<int>(text.size()) * 10;
    };
    const Wrap wraps[] = {
        {u"abc def", 70, {u"abc def"}},
        {u"abc def", 60, {u"abc", u"def"}},
        {u"ab cd ef gh", 50, {u"ab cd", u"ef gh"}},
        {u"abcdefgh", 30, {u"abc", u"def", u"gh"}},            // a word wider than the line
        {u"ab cdefgh i", 40, {u"ab", u"cdef", u"gh i"}},       // the broken word's end goes on
        {u"a\U0001F600bc", 20, {u"a", u"\U0001F600", u"bc"}},  // never half a pair
        {u"x", 5, {u"x"}},                                     // one character at the least
        {u"", 50, {}},
    };
    for (const Wrap& wrap : wraps)
        EXPECT_EQ(wrapText(wrap.text, wrap.width, PrintFont::Body, 10, tens), wrap.lines)
            << toUtf8(wrap.text) << " in " << wrap.width;
}

// The fonts are points scaled to the printer's resolution: the body is 9.5 points.
TEST(PrintLayout, FontSizesScaleWithTheResolution) {
    struct Size {
        PrintFont font;
        int dpi, pixels;
    };
    for (const Size& size : {Size{PrintFont::Body, 300, 40}, Size{PrintFont::Body, 600, 79},
                             Size{PrintFont::Small, 600, 67}, Size{PrintFont::Title, 300, 71}})
        EXPECT_EQ(printFontHeight(size.font, size.dpi), size.pixels);
}

TEST(PrintLayout, FitText) {
    struct Fit {
        std::u16string text;
        int width;
        std::u16string fitted;
        bool cut;
    };
    // 10-pixel characters.
    const TextMeasure tens = [](std::u16string_view text, PrintFont, int) {
        return static_cast<int>(text.size()) * 10;
    };
    const Fit fits[] = {
        {u"abcdef", 60, u"abcdef", false},
        {u"abcdef", 59, u"abcd…", true},
        {u"ab cdef", 40, u"ab…", true},
        {u"abc", 9, u"", true},
        {u"", 0, u"", false},
        {u"a\U0001F600b", 30, u"a…", true},
    };
    for (const Fit& fit : fits) {
        bool cut = !fit.cut;
        int width = -1;
        EXPECT_EQ(fitText(fit.text, fit.width, PrintFont::Body, 10, tens, &cut, &width), fit.fitted)
            << fit.width;
        EXPECT_EQ(cut, fit.cut) << fit.width;
        EXPECT_EQ(width, static_cast<int>(fit.fitted.size()) * 10) << fit.width;
    }
}

// The command's and the footer's texts in the three languages.
TEST(PrintLayout, TextsInThreeLanguages) {
    for (const char* key :
         {"print", "page", "pageOf", "noPrinter", "printFailed", "narrowPaper", "paperWidth",
          "millimetres", "pagesChanged", "shortPaper", "paperHeight"})
        for (int language = 0; language < 3; ++language)
            EXPECT_FALSE(uiTextIn(key, language).empty()) << key;
    const std::u16string expected[] = {u"Страница 3 из 12", u"Бет 3 / 12", u"Page 3 of 12"};
    for (Language language : {Language::Russian, Language::Kazakh, Language::English}) {
        ToolScope tool(ToolKind::Stock, language);
        EXPECT_EQ(pageNumberText(3, 12), expected[static_cast<int>(language)]);
    }
    EXPECT_EQ(printedAtText(2026, 1, 5, 9, 7), u"05.01.2026  09:07");
}
