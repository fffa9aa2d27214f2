// Printing: the laid-out pages drawn with GDI, the system's print dialog and the print job.
#include "ui/print_win32.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

#include "model/helpers.h"
#include "texts/dictionary.h"
#include "ui/binding_win32.h"

PrintFonts::PrintFonts(int dpiY) {
    for (std::size_t font = 0; font < fonts.size(); ++font) {
        const PrintType type = printType(static_cast<PrintFont>(font));
        fonts[font] = CreateFontW(-printFontHeight(static_cast<PrintFont>(font), dpiY), 0, 0, 0,
                                  type.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0, L"Segoe UI");
    }
}

PrintFonts::~PrintFonts() {
    for (HFONT font : fonts)
        if (font != nullptr) DeleteObject(font);
}

PaperGeometry printerPaper(HDC dc) {
    PaperGeometry paper;
    paper.dpiX = GetDeviceCaps(dc, LOGPIXELSX);
    paper.dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    paper.pageWidth = GetDeviceCaps(dc, PHYSICALWIDTH);
    paper.pageHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
    paper.printableLeft = GetDeviceCaps(dc, PHYSICALOFFSETX);
    paper.printableTop = GetDeviceCaps(dc, PHYSICALOFFSETY);
    paper.printableWidth = GetDeviceCaps(dc, HORZRES);
    paper.printableHeight = GetDeviceCaps(dc, VERTRES);
    return paper;
}

TextMeasure measureOn(HDC dc, const PrintFonts& fonts) {
    return [dc, &fonts](std::u16string_view text, PrintFont font, int) {
        SelectObject(dc, fonts[font]);
        SIZE size{};
        GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text.data()),
                              static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
}

std::vector<PrintPage> layoutPages(const Shown& shown, HDC dc, const PrintFonts& fonts,
                                   const PaperGeometry& paper, const std::u16string& printedAt) {
    const SavedDc saved(dc);
    return layoutPrintedDocument(shown, paper, printedAt, measureOn(dc, fonts), pagePalette());
}

void drawPrintPage(HDC dc, const PrintPage& page, const PrintFonts& fonts) {
    const SavedDc saved(dc);
    // Brushes of their own rather than the DC brush, which a metafile may not keep.
    std::map<std::uint32_t, HBRUSH> brushes;
    const OnScopeExit releaseBrushes([&] {
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        for (const auto& [rgb, brush] : brushes) DeleteObject(brush);
    });
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    std::uint32_t brushColour = 0xFFFFFFFF;
    std::uint32_t textColour = 0xFFFFFFFF;
    int font = -1;
    for (const PrintStep& step : page.steps) {
        if (step.kind == PrintStep::Fill) {
            if (step.rgb != brushColour) {
                HBRUSH& brush = brushes[step.rgb];
                if (brush == nullptr) brush = CreateSolidBrush(colourOf(step.rgb));
                SelectObject(dc, brush);
                brushColour = step.rgb;
            }
            PatBlt(dc, step.rect.left, step.rect.top, step.rect.width(), step.rect.height(),
                   PATCOPY);
            continue;
        }
        if (static_cast<int>(step.font) != font) {
            SelectObject(dc, fonts[step.font]);
            font = static_cast<int>(step.font);
        }
        if (step.rgb != textColour) {
            SetTextColor(dc, colourOf(step.rgb));
            textColour = step.rgb;
        }
        ExtTextOutW(dc, step.x, step.y, 0, nullptr, wide(step.text),
                    static_cast<UINT>(step.text.size()), nullptr);
    }
}

std::u16string printedNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return printedAtText(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute);
}

std::vector<PrintPage> pagesOn(const Shown& shown, HDC printer, const PrintFonts& fonts,
                               const std::u16string& printedAt) {
    const PaperGeometry paper = printerPaper(printer);
    // Only a printer has a sheet of paper.
    if (paper.dpiX <= 0 || paper.dpiY <= 0 || paper.pageWidth <= 0 || paper.pageHeight <= 0 ||
        paper.printableWidth <= 0 || paper.printableHeight <= 0)
        failWith("printFailed");
    return layoutPages(shown, printer, fonts, paper, printedAt);
}

namespace {

// Whether any printer, local or connected, is installed.
bool printerInstalled() {
    DWORD needed = 0;
    DWORD count = 0;
    printSpooler().EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr,
                                 0, &needed, &count);
    return needed > 0;
}

// The number of pages on the printer's paper; none when the paper cannot hold the tables.
std::optional<int> pageCountOn(const Shown& shown, HDC printer, const std::u16string& printedAt) {
    try {
        const PrintFonts fonts(GetDeviceCaps(printer, LOGPIXELSY));
        return static_cast<int>(pagesOn(shown, printer, fonts, printedAt).size());
    } catch (const UserError&) {
        return std::nullopt;  // the dialog may still offer other paper
    }
}

// One job of the pages asked for; a failing page aborts it.
void printPages(const Shown& shown, HDC printer, const std::vector<PrintPage>& pages,
                const PrintFonts& fonts, const std::vector<PageSpan>& spans) {
    const int count = static_cast<int>(pages.size());
    const std::u16string name = printJobName(shown);
    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = wide(name);
    if (StartDocW(printer, &document) <= 0) failWith("printFailed");
    // From here on a failure must not leave half a job in the queue.
    bool ended = false;
    const OnScopeExit abortUnlessEnded([&] {
        if (!ended) AbortDoc(printer);
    });
    const std::vector<PageSpan> all{{1, count}};
    for (const PageSpan& span : spans.empty() ? all : spans)
        for (int page = std::max(span.first, 1); page <= std::min(span.last, count); ++page) {
            if (StartPage(printer) <= 0) failWith("printFailed");
            drawPrintPage(printer, pages[static_cast<std::size_t>(page - 1)], fonts);
            if (EndPage(printer) <= 0) failWith("printFailed");
        }
    if (EndDoc(printer) <= 0) failWith("printFailed");
    ended = true;
}

// The default printer as the dialog gives it without showing itself: its device context and
// settings, which the dialog then starts from.
struct DefaultPrinter {
    HDC dc = nullptr;
    HGLOBAL devMode = nullptr, devNames = nullptr;
};

DefaultPrinter defaultPrinter(HWND owner, const PrintDialogCall& dialog) {
    PRINTDLGEXW query{};
    query.lStructSize = sizeof query;
    query.hwndOwner = owner;
    query.Flags = PD_RETURNDC | PD_RETURNDEFAULT | PD_NOPAGENUMS;
    query.nStartPage = START_PAGE_GENERAL;
    if (dialog(&query) != S_OK) return {};
    return {query.hDC, query.hDevMode, query.hDevNames};
}

}  // namespace

HDC defaultPrinterDc(HWND owner) {
    const auto dialog = commonDialogs().PrintDlgExW;
    if (dialog == nullptr || printSpooler().EnumPrintersW == nullptr || !printerInstalled())
        return nullptr;
    const DefaultPrinter printer = defaultPrinter(owner, dialog);
    if (printer.devMode != nullptr) GlobalFree(printer.devMode);
    if (printer.devNames != nullptr) GlobalFree(printer.devNames);
    return printer.dc;
}

void printOnDevice(const Shown& shown, HDC printer, const std::vector<PageSpan>& spans) {
    const PrintFonts fonts(GetDeviceCaps(printer, LOGPIXELSY));
    const std::vector<PrintPage> pages = pagesOn(shown, printer, fonts, printedNow());
    printPages(shown, printer, pages, fonts, spans);
}

bool printDocument(const Shown& shown, HWND owner) {
    // Printing is rare: its libraries are loaded on the first print.
    const auto dialog = commonDialogs().PrintDlgExW;
    if (dialog == nullptr) failWith("printFailed");
    return printDocument(shown, owner, dialog);
}

bool printDocument(const Shown& shown, HWND owner, const PrintDialogCall& call) {
    const auto lastError = commonDialogs().CommDlgExtendedError;
    if (lastError == nullptr || printSpooler().EnumPrintersW == nullptr) failWith("printFailed");
    // Without a printer the dialog would only ask for one to be installed.
    if (!printerInstalled()) failWith("noPrinter");
    const std::u16string printedAt = printedNow();

    PRINTPAGERANGE ranges[16] = {};
    PRINTDLGEXW dialog{};
    const OnScopeExit release([&dialog] {
        if (dialog.hDC != nullptr) DeleteDC(dialog.hDC);
        if (dialog.hDevMode != nullptr) GlobalFree(dialog.hDevMode);
        if (dialog.hDevNames != nullptr) GlobalFree(dialog.hDevNames);
    });
    // The pages the dialog offers are those of the default printer's paper.
    const DefaultPrinter initial = defaultPrinter(owner, call);
    dialog.hDevMode = initial.devMode;
    dialog.hDevNames = initial.devNames;
    std::optional<int> offered;
    if (initial.dc != nullptr) {
        offered = pageCountOn(shown, initial.dc, printedAt);
        DeleteDC(initial.dc);
    }
    for (;;) {
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = owner;
        dialog.Flags = (dialog.Flags & PD_PAGENUMS) | PD_RETURNDC | PD_NOSELECTION |
                       PD_NOCURRENTPAGE | PD_USEDEVMODECOPIESANDCOLLATE;
        // Paper that cannot hold the tables has no pages to choose from; other paper chosen in
        // the dialog prints them all.
        if (!offered) dialog.Flags = (dialog.Flags & ~PD_PAGENUMS) | PD_NOPAGENUMS;
        dialog.nMaxPageRanges = static_cast<DWORD>(std::size(ranges));
        dialog.lpPageRanges = ranges;
        dialog.nMinPage = 1;
        dialog.nMaxPage = static_cast<DWORD>(offered.value_or(1));
        // Ranges kept from a dialog that offered more pages end at the last page there is.
        DWORD kept = 0;
        for (DWORD i = 0; i < dialog.nPageRanges; ++i)
            if (ranges[i].nFromPage <= dialog.nMaxPage)
                ranges[kept++] = {ranges[i].nFromPage,
                                  std::min(ranges[i].nToPage, dialog.nMaxPage)};
        dialog.nPageRanges = kept;
        if (kept == 0) dialog.Flags &= ~PD_PAGENUMS;
        dialog.nCopies = 1;
        dialog.nStartPage = START_PAGE_GENERAL;
        if (dialog.hDC != nullptr) {
            DeleteDC(dialog.hDC);
            dialog.hDC = nullptr;
        }
        if (call(&dialog) != S_OK) {
            const DWORD error = lastError();
            failWith(error == PDERR_NODEFAULTPRN || error == PDERR_NODEVICES ? "noPrinter"
                                                                             : "printFailed");
        }
        if (dialog.dwResultAction != PD_RESULT_PRINT) return false;  // cancelled, or only applied
        if (dialog.hDC == nullptr) failWith("printFailed");

        // The paper chosen in the dialog decides the pages; too narrow paper prints nothing.
        const PrintFonts fonts(GetDeviceCaps(dialog.hDC, LOGPIXELSY));
        const std::vector<PrintPage> pages = pagesOn(shown, dialog.hDC, fonts, printedAt);
        const int count = static_cast<int>(pages.size());
        const bool someOnly = (dialog.Flags & PD_PAGENUMS) != 0;
        if (someOnly && offered != count) {
            // The numbers asked for were those of other paper: ask again with the right count.
            showWarning(owner, uiText("pagesChanged"));
            offered = count;
            continue;
        }
        std::vector<PageSpan> spans;
        if (someOnly)
            for (DWORD i = 0; i < dialog.nPageRanges; ++i)
                spans.push_back(
                    {static_cast<int>(ranges[i].nFromPage), static_cast<int>(ranges[i].nToPage)});
        printPages(shown, dialog.hDC, pages, fonts, spans);
        return true;
    }
}
