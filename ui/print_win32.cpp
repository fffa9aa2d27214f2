// The print command: the system's print dialog and the print job.
#include "ui/print_win32.h"

#include <algorithm>
#include <iterator>

#include "model/helpers.h"
#include "ui/binding_win32.h"
#include "ui/print_layout.h"
#include "ui/print_page_win32.h"

// After windows.h, which they need.
#include <objbase.h>
// After objbase.h: without the COM declarations there is no print dialog.
#include <cderr.h>
#include <commdlg.h>
#include <winspool.h>

namespace {

// Printing is rare: its libraries are loaded on the first print, from the system folder only,
// so that they cost the start of the program nothing.
struct PrintLibraries {
    HRESULT(WINAPI* printDialog)(PRINTDLGEXW*) = nullptr;
    DWORD(WINAPI* lastError)() = nullptr;
    BOOL(WINAPI* enumPrinters)(DWORD, LPWSTR, DWORD, LPBYTE, DWORD, LPDWORD, LPDWORD) = nullptr;
};

const PrintLibraries& printLibraries() {
    static const PrintLibraries loaded = [] {
        PrintLibraries libraries;
        HMODULE dialogs = LoadLibraryExW(L"comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        HMODULE spooler = LoadLibraryExW(L"winspool.drv", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (dialogs != nullptr) {
            libraries.printDialog =
                entryPoint<decltype(libraries.printDialog)>(dialogs, "PrintDlgExW");
            libraries.lastError =
                entryPoint<decltype(libraries.lastError)>(dialogs, "CommDlgExtendedError");
        }
        if (spooler != nullptr)
            libraries.enumPrinters =
                entryPoint<decltype(libraries.enumPrinters)>(spooler, "EnumPrintersW");
        return libraries;
    }();
    return loaded;
}

// Whether any printer, local or connected, is installed.
bool printerInstalled(const PrintLibraries& libraries) {
    DWORD needed = 0;
    DWORD count = 0;
    libraries.enumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0,
                           &needed, &count);
    return needed > 0;
}

std::u16string printedNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return printedAtText(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute);
}

}  // namespace

void printOnDevice(HDC printer, const std::vector<PageSpan>& spans) {
    const PaperGeometry paper = printerPaper(printer);
    // Only a printer has a sheet of paper.
    if (paper.dpiX <= 0 || paper.dpiY <= 0 || paper.pageWidth <= 0 || paper.pageHeight <= 0 ||
        paper.printableWidth <= 0 || paper.printableHeight <= 0)
        failWith("printFailed");
    const PrintFonts fonts(paper.dpiY);
    const std::vector<PrintPage> pages = layoutPages(printer, fonts, paper, printedNow());
    const int count = static_cast<int>(pages.size());

    const std::u16string name = printJobName();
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

void printDocument(HWND owner) {
    const PrintLibraries& libraries = printLibraries();
    if (libraries.printDialog == nullptr || libraries.lastError == nullptr ||
        libraries.enumPrinters == nullptr)
        failWith("printFailed");
    // Without a printer the dialog would only ask for one to be installed.
    if (!printerInstalled(libraries)) failWith("noPrinter");

    PRINTPAGERANGE ranges[16] = {};
    PRINTDLGEXW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOCURRENTPAGE | PD_USEDEVMODECOPIESANDCOLLATE;
    dialog.nPageRanges = 0;
    dialog.nMaxPageRanges = static_cast<DWORD>(std::size(ranges));
    dialog.lpPageRanges = ranges;
    dialog.nMinPage = 1;
    dialog.nMaxPage = 0xFFFF;  // the page count is known only once the printer's paper is
    dialog.nCopies = 1;
    dialog.nStartPage = START_PAGE_GENERAL;
    const HRESULT result = libraries.printDialog(&dialog);
    const OnScopeExit release([&dialog] {
        if (dialog.hDC != nullptr) DeleteDC(dialog.hDC);
        if (dialog.hDevMode != nullptr) GlobalFree(dialog.hDevMode);
        if (dialog.hDevNames != nullptr) GlobalFree(dialog.hDevNames);
    });
    if (result != S_OK) {
        const DWORD error = libraries.lastError();
        failWith(error == PDERR_NODEFAULTPRN || error == PDERR_NODEVICES ? "noPrinter"
                                                                         : "printFailed");
    }
    if (dialog.dwResultAction != PD_RESULT_PRINT) return;  // cancelled, or only applied
    if (dialog.hDC == nullptr) failWith("printFailed");

    std::vector<PageSpan> spans;
    if ((dialog.Flags & PD_PAGENUMS) != 0)
        for (DWORD i = 0; i < dialog.nPageRanges; ++i)
            spans.push_back(
                {static_cast<int>(ranges[i].nFromPage), static_cast<int>(ranges[i].nToPage)});
    printOnDevice(dialog.hDC, spans);
}
