// The printed document's pages: what goes on which page, where, in which font, for each tool
// on several papers and resolutions.
#include <map>

#include "print_test_support.h"
#include "ui/paint.h"
#include "ui/print_layout.h"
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

// The column headers of the table that a cell of the printed order belongs to.
std::vector<std::vector<std::u16string>> tableHeaders() {
    std::vector<std::vector<std::u16string>> headers = currentToolTexts().columns;
    headers.push_back(columnHeaders(buildShown().report));
    return headers;
}

std::vector<std::size_t> tableOfEachCell() {
    std::vector<std::size_t> tables;
    const DataModel& document = documentState.currentDocument;
    std::size_t t = 0;
    for (; t < currentToolRules().tables.size(); ++t)
        for (const Row& row : document.tables[t]) tables.insert(tables.end(), row.size(), t);
    const Report& report = documentState.currentReport;
    for (std::size_t r = 0; r < report.rowCount(); ++r)
        tables.insert(tables.end(), report.row(r).size(), t);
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
        const std::vector<PrintPage> pages =
            layoutPrintedDocument(paper, u"20.12.2026  16:42", measure);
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
        layoutPrintedDocument(paperOf(210, 297, 300), u"now", measure);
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
        const std::vector<PrintPage> pages =
            layoutPrintedDocument(paperOf(210, 297, 600), u"20.12.2026  16:42", measure);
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
        for (const SummaryCard& card : buildShown().cards) {
            EXPECT_EQ(countText(pages[0], card.label), 1);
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
        EXPECT_EQ(countText(layoutPrintedDocument(paperOf(210, 297, 300), u"T", measure)[0],
                            u"Үлгі деректер   ·   T"),
                  1);
        EXPECT_EQ(printJobName(), u"Жобаларды жоспарлау   ·   Үлгі деректер");
    }
    DocumentState fresh;
    fresh.currentReport.totals = {"0", "0", "0"};
    StateScope state(fresh);
    const std::vector<PrintPage> pages =
        layoutPrintedDocument(paperOf(210, 297, 300), u"T", measure);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(countText(pages[0], u"T"), 1);
    EXPECT_EQ(countText(pages[0], u"—"), 3);  // the cards of an empty document
    EXPECT_EQ(countText(pages[0], uiText("empty")), 1);
    EXPECT_EQ(countText(pages[0], u"Бет 1 / 1"), 1);
    EXPECT_EQ(printJobName(), u"Жобаларды жоспарлау");
}

// A name longer than its column ends in an ellipsis within the column; the other cells stay.
TEST(PrintLayout, AnOverLongNameIsCutWithAnEllipsis) {
    ToolScope tool(ToolKind::Stock);
    DocumentState document = printedDocument(ToolKind::Stock, 2);
    const std::string name(48, 'W');
    document.currentDocument.tables[0][1][0] = name;
    StateScope state(std::move(document));
    for (const Paper& paper : {a4Portrait, a4Landscape}) {
        const std::vector<PrintPage> pages =
            layoutPrintedDocument(paperOf(paper.widthMm, paper.heightMm, 300), u"T", measure);
        const std::vector<Placed> body = textsIn(pages, PrintFont::Body);
        ASSERT_EQ(body.size(), 2 * 6 + 2 * 5u);
        const PrintStep& cut = *body[6].step;
        EXPECT_TRUE(cut.cut);
        ASSERT_GE(cut.text.size(), 2u);
        EXPECT_EQ(cut.text.back(), u'…');
        EXPECT_EQ(toUtf8(cut.text.substr(0, cut.text.size() - 1)),
                  name.substr(0, cut.text.size() - 1));
        EXPECT_LE(cut.x + fixedWidth(cut.text, cut.font, cut.fontHeight), cut.rect.right);
        // One more letter would not have fitted.
        EXPECT_GT(fixedWidth(cut.text + u"W", cut.font, cut.fontHeight),
                  cut.rect.right - cut.x - (cut.x - cut.rect.left));
        EXPECT_EQ(body[7].step->text, u"1002");
    }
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
    for (const PrintPage& page : layoutPrintedDocument(paper, u"T", measure))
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
        layoutPrintedDocument(paperOf(297, 210, 600), u"T", measure);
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

// Column widths follow the lists' weights across the content width.
TEST(PrintLayout, ColumnsFollowTheListWeights) {
    ToolScope tool(ToolKind::Payments);
    StateScope state(printedDocument(ToolKind::Payments, 1));
    const std::vector<PrintPage> pages =
        layoutPrintedDocument(paperOf(210, 297, 600), u"T", measure);
    std::vector<PrintRect> invoiceHeaders;
    for (const Placed& header : textsIn(pages, PrintFont::Header))
        if (header.step->text == u"Invoice ID" || header.step->text == u"Amount, ₸")
            invoiceHeaders.push_back(header.step->rect);
    ASSERT_GE(invoiceHeaders.size(), 2u);
    // Weights 400 and 420 over 210 - 24 mm = 4394 pixels at 600 dpi.
    const int width = invoiceHeaders[1].right - invoiceHeaders[0].left;
    EXPECT_NEAR(width, 4394, 2);
    EXPECT_NEAR(invoiceHeaders[0].width(), width * 400 / 820, 1);
    EXPECT_EQ(invoiceHeaders[0].right, invoiceHeaders[1].left);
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
    for (const char* key : {"print", "page", "pageOf", "noPrinter", "printFailed"})
        for (int language = 0; language < 3; ++language)
            EXPECT_FALSE(uiTextIn(key, language).empty()) << key;
    const std::u16string expected[] = {u"Страница 3 из 12", u"Бет 3 / 12", u"Page 3 of 12"};
    for (Language language : {Language::Russian, Language::Kazakh, Language::English}) {
        ToolScope tool(ToolKind::Stock, language);
        EXPECT_EQ(pageNumberText(3, 12), expected[static_cast<int>(language)]);
    }
    EXPECT_EQ(printedAtText(2026, 1, 5, 9, 7), u"05.01.2026  09:07");
}
