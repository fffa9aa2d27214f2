// The printed document's cost under Wine: laying out 500 rows per table and drawing every page
// into an enhanced metafile (a page each, as a print job has), against a floor that draws the
// same texts and fills at the same places from a ready list, with no layout. Prints the
// median of each and their ratio per tool; the goal is at most 1.5. The print preview's opening
// (the same layout, and its first page drawn scaled into a window's bitmap) has the same floor
// and goal; its turn to the next page (that page drawn) takes at most 50 ms.
//
//   print_bench.exe [ROUNDS]      (default 15)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/calculation_steps.h"
#include "model/document.h"
#include "texts/tools.h"
#include "ui/preview.h"
#include "ui/preview_win32.h"
#include "ui/print.h"
#include "ui/print_win32.h"

namespace {

std::string numbered(const char* prefix, std::size_t value) {
    std::string text = prefix;
    text += std::to_string(value);
    return text;
}

// 500 rows per table and the report a calculation would give for them.
void load500(ToolKind tool) {
    // Built apart and moved into documentState at the end, so each tool starts from empty tables
    // and no rows of the tool before are left over.
    DocumentState state;
    // The answer is put together as text, a first line, one line per row and a TOTAL line, and
    // goes through parseAnswer to become the report.
    std::string answer = "header";
    auto line = [&answer](const Row& row) {
        answer += '\n';
        answer += joinCells(row);
    };
    for (std::size_t i = 1; i <= 500; ++i) {
        const std::string n = std::to_string(i);
        switch (tool) {
            case ToolKind::Stock:
                state.currentDocument.tables[0].push_back(
                    {numbered("Товар ", i), n, "2", "3", "5", "1200"});
                // The last cell is the digit 2 followed by the row number, so row 7 gives 27 and
                // row 500 gives 2500: the texts differ in width from row to row.
                line({numbered("Товар ", i), n, "4", "20", numbered("2", i)});
                break;
            case ToolKind::Payments:
                state.currentDocument.tables[0].push_back({numbered("INV", i), "50000"});
                state.currentDocument.tables[1].push_back(
                    {numbered("PAY", i), numbered("INV", i), "40000"});
                line({numbered("INV", i), "50000", "40000", "10000", "0", "0"});
                break;
            case ToolKind::Plan:
                // Each task names the one before it, T2 names T1 and so on, and the first has a
                // dash, so the 500 rows form one chain.
                state.currentDocument.tables[0].push_back({numbered("T", i), numbered("Задача ", i),
                                                           "1",
                                                           i == 1 ? "-" : numbered("T", i - 1)});
                line({numbered("T", i), numbered("Задача ", i), n, n, i % 3 == 0 ? "2" : "0"});
                break;
        }
    }
    // The TOTAL line must carry as many cells as parseAnswer is told to expect, so both take the
    // count from the tool's labels. Three labels would give TOTAL and three cells of 500.
    const std::size_t totals = toolTexts(tool, Language::Russian).totalLabels.size();
    answer += "\nTOTAL";
    for (std::size_t t = 0; t < totals; ++t) answer += "\t500";
    state.currentReport = parseAnswer(answer, totals);
    documentState = std::move(state);
}

// Seconds from an arbitrary start: only the difference of two calls means anything.
double now() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

HDC newPage(const PaperGeometry& paper) {
    // The frame is in hundredths of a millimetre, 2540 to the inch, while the paper is in dots:
    // 600 dots at 600 dpi become 2540, or 25.4 mm.
    const RECT frame{0, 0, MulDiv(paper.pageWidth, 2540, paper.dpiX),
                     MulDiv(paper.pageHeight, 2540, paper.dpiY)};
    return CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
}

// Closing ends the DC and hands back the metafile, which stays in memory until deleted; without
// this every drawn page of every round would pile up.
void endPage(HDC dc) { DeleteEnhMetaFile(CloseEnhMetaFile(dc)); }

// The product: layout, then each page drawn.
std::size_t layOutAndDraw(const PaperGeometry& paper, const PrintFonts& fonts, HDC measuring) {
    // buildShown runs inside the measured time, and the fixed date text keeps the layout's input
    // the same in every round.
    const std::vector<PrintPage> pages =
        layoutPages(buildShown(), measuring, fonts, paper, u"20.12.2026  16:42");
    for (const PrintPage& page : pages) {
        HDC dc = newPage(paper);
        drawPrintPage(dc, page, fonts);
        endPage(dc);
    }
    return pages.size();
}

// The print preview's view: a window's client area of a common size, the page centred whole.
struct PreviewView {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    RECT sheet{};
    PreviewView(const PaperGeometry& paper, HDC screen) {
        constexpr int width = 900, height = 1100;
        dc = CreateCompatibleDC(screen);
        // Made compatible with the screen, not with dc: a new memory DC holds a one-pixel
        // monochrome bitmap, and a bitmap made to match it would have no colours.
        bitmap = CreateCompatibleBitmap(screen, width, height);
        previous = SelectObject(dc, bitmap);
        PreviewState state;
        const PreviewPlacement place =
            placePreviewPage(state, width, height, 16, paper.pageWidth, paper.pageHeight);
        sheet = {place.left, place.top, place.left + place.width, place.top + place.height};
    }
    // The destructor deletes the handles, so a copy would delete them a second time.
    PreviewView(const PreviewView&) = delete;
    PreviewView& operator=(const PreviewView&) = delete;
    ~PreviewView() {
        // The order matters: a bitmap can't be deleted while it is selected into a DC, so the old
        // one goes back first.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    void draw(const PrintPage& page, const PrintFonts& fonts, const PaperGeometry& paper) const {
        // Wipes the page drawn before; the size must match the bitmap made in the constructor.
        PatBlt(dc, 0, 0, 900, 1100, WHITENESS);
        drawScaledPage(dc, page, fonts, paper, sheet);
        // GDI may hold drawing calls back in a batch; flushing makes them count in the time being
        // measured.
        GdiFlush();
    }
};

// The preview's opening: the layout, then its first page drawn.
std::vector<PrintPage> openPreview(const PaperGeometry& paper, const PrintFonts& fonts,
                                   HDC measuring, const PreviewView& view) {
    std::vector<PrintPage> pages =
        layoutPages(buildShown(), measuring, fonts, paper, u"20.12.2026  16:42");
    view.draw(pages.front(), fonts, paper);
    return pages;
}

// The floor: the same calls from a ready list.
struct Drawn {
    // For a text, x and y are where its baseline starts, and right and bottom stay 0; for a fill
    // the four are its rectangle and font is null. The font is borrowed from PrintFonts, which
    // must outlive the list.
    bool text;
    std::u16string string;
    int x, y, right, bottom;
    std::uint32_t rgb;
    HFONT font;
};

void drawFloor(const PaperGeometry& paper, const std::vector<std::vector<Drawn>>& pages) {
    for (const std::vector<Drawn>& page : pages) {
        HDC dc = newPage(paper);
        // Each page has a new DC with default settings, so these are set again per page.
        SetBkMode(dc, TRANSPARENT);
        SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
        std::vector<std::pair<std::uint32_t, HBRUSH>> brushes;
        HFONT font = nullptr;
        // No 0xRRGGBB colour equals this value, so the first text and the first fill of a page set
        // their colour.
        std::uint32_t colour = 0xFFFFFFFF, brushColour = 0xFFFFFFFF;
        for (const Drawn& item : page) {
            // The list keeps colours as 0xRRGGBB, but a COLORREF has red in the low byte: 0x112233
            // becomes 0x332211.
            const COLORREF rgb = RGB(item.rgb >> 16, (item.rgb >> 8) & 0xFF, item.rgb & 0xFF);
            if (!item.text) {
                if (item.rgb != brushColour) {
                    // One brush per colour and page, reused when the colour comes back after
                    // another.
                    auto found = std::find_if(brushes.begin(), brushes.end(),
                                              [&](const auto& b) { return b.first == item.rgb; });
                    if (found == brushes.end())
                        found = brushes.insert(brushes.end(), {item.rgb, CreateSolidBrush(rgb)});
                    SelectObject(dc, found->second);
                    brushColour = item.rgb;
                }
                PatBlt(dc, item.x, item.y, item.right - item.x, item.bottom - item.y, PATCOPY);
                continue;
            }
            if (item.font != font) SelectObject(dc, font = item.font);
            if (item.rgb != colour) SetTextColor(dc, rgb), colour = item.rgb;
            ExtTextOutW(dc, item.x, item.y, 0, nullptr,
                        reinterpret_cast<const wchar_t*>(item.string.c_str()),
                        static_cast<UINT>(item.string.size()), nullptr);
        }
        // The last brush is deselected before the brushes are deleted, since a selected one can't
        // be; the stock brush needs no deleting.
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        endPage(dc);
        for (const auto& brush : brushes) DeleteObject(brush.second);
    }
}

// Takes a copy, so the caller's order is kept. The list must not be empty; with an even count the
// upper middle is taken, the third of four.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // A word that is no number reads as 0 and is raised to 1, as is a negative one, so median has
    // at least one value.
    const int rounds = argc > 1 ? std::max(1, _wtoi(argv[1])) : 15;
    currentLanguage = Language::Russian;
    const PaperGeometry paper = paperOf(210, 297, 600);
    const PrintFonts fonts(paper.dpiY);
    HDC measuring = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    const PreviewView view(paper, screen);
    std::printf("%-10s %6s %14s %14s %8s %14s %8s %14s\n", "tool", "pages", "layout+draw", "floor",
                "ratio", "preview open", "ratio", "next page");
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        // buildShown takes no arguments, so the tool and its document must be in place before the
        // layout below.
        currentTool = tool;
        load500(tool);
        // The floor's list comes from the product's own layout, made once outside the measured
        // time, so both draw the same items in the same places.
        std::vector<std::vector<Drawn>> ready;
        for (const PrintPage& page :
             layoutPages(buildShown(), measuring, fonts, paper, u"20.12.2026  16:42")) {
            ready.emplace_back();
            for (const PrintStep& step : page.steps)
                ready.back().push_back(
                    step.kind == PrintStep::Text
                        ? Drawn{true, step.text, step.x, step.y, 0, 0, step.rgb, fonts[step.font]}
                        : Drawn{false,
                                {},
                                step.rect.left,
                                step.rect.top,
                                step.rect.right,
                                step.rect.bottom,
                                step.rgb,
                                nullptr});
        }
        std::vector<double> product, floor, opening, turning;
        std::size_t pages = 0;
        layOutAndDraw(paper, fonts, measuring);  // the fonts' glyphs cached for every measure
        openPreview(paper, fonts, measuring, view);
        for (int round = 0; round < rounds; ++round) {
            // Alternating, so that all see the same conditions.
            double start = now();
            pages = layOutAndDraw(paper, fonts, measuring);
            product.push_back(now() - start);
            start = now();
            drawFloor(paper, ready);
            floor.push_back(now() - start);
            start = now();
            const std::vector<PrintPage> shown = openPreview(paper, fonts, measuring, view);
            opening.push_back(now() - start);
            start = now();
            // The second page, from the pages just laid out, so only its drawing is timed; at
            // throws if the layout gave a single page.
            view.draw(shown.at(1), fonts, paper);
            turning.push_back(now() - start);
        }
        // Medians are in seconds and printed in milliseconds. Both ratios divide by the same
        // floor, which draws all pages: 0.030 s against 0.020 s prints as 1.50x.
        const double p = median(product), f = median(floor), o = median(opening);
        std::printf(
            "%-10s %6zu %11.1f ms %11.1f ms %7.2fx %11.1f ms %7.2fx %11.1f ms"
            "  (goals <= 1.5, <= 1.5, <= 50 ms)\n",
            toolKey(tool), pages, p * 1e3, f * 1e3, p / f, o * 1e3, o / f, median(turning) * 1e3);
    }
    // A DC from GetDC is released, while a created one is deleted. The view's own DC and bitmap go
    // when it leaves scope, after this.
    ReleaseDC(nullptr, screen);
    DeleteDC(measuring);
    // The goals are only printed beside the figures: missing one does not change the exit code.
    return 0;
}
