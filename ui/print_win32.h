// Printing what is shown: the laid-out pages drawn with GDI (the one drawing that the printer
// and the tests' metafiles both get), the print dialog, and one print job of the pages asked
// for.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/print.h"
#include "ui/shown.h"

// The fonts of the printed page at a printer's vertical resolution.
struct PrintFonts {
    std::array<HFONT, 6> fonts{};

    explicit PrintFonts(int dpiY);
    PrintFonts(const PrintFonts&) = delete;
    PrintFonts& operator=(const PrintFonts&) = delete;
    ~PrintFonts();
    HFONT operator[](PrintFont font) const { return fonts[static_cast<std::size_t>(font)]; }
};

// The paper of a printer's device context.
PaperGeometry printerPaper(HDC dc);

// Widths measured on the device context in the fonts; it keeps the last font selected.
TextMeasure measureOn(HDC dc, const PrintFonts& fonts);

// The pages of what is shown for this device context and paper.
std::vector<PrintPage> layoutPages(const Shown& shown, HDC dc, const PrintFonts& fonts,
                                   const PaperGeometry& paper, const std::u16string& printedAt);

// Draws one page; the device context's font, colours and brush are put back afterwards.
void drawPrintPage(HDC dc, const PrintPage& page, const PrintFonts& fonts);

// The date and time now, as the header shows it.
std::u16string printedNow();

// The pages of the document on the printer's paper; a device that is no printer, or reports no
// paper, raises the UserError of "printFailed", paper the layout refuses its own.
std::vector<PrintPage> pagesOn(const Shown& shown, HDC printer, const PrintFonts& fonts,
                               const std::u16string& printedAt);

// The default printer's device context as the print dialog gives it without showing itself
// (owner: a real window); null when no printer is installed or none is the default.
HDC defaultPrinterDc(HWND owner);

struct tagPDEXW;  // PRINTDLGEXW of the common dialogs

// The print dialog's call: the system's, or a test's that watches it.
using PrintDialogCall = std::function<HRESULT(tagPDEXW*)>;

// Pages first to last, counted from 1.
struct PageSpan {
    int first, last;
};

// Asks for the printer, copies and pages (owner: the main window) and prints them; Cancel
// prints nothing. The dialog offers the pages the document has on the default printer's paper;
// when the paper chosen in it gives another number of pages and pages were asked for, the
// dialog asks again with the new number. No printer, paper too narrow for the tables, or a
// printer that fails, is a UserError; the document is never changed. True when it printed.
bool printDocument(const Shown& shown, HWND owner);
bool printDocument(const Shown& shown, HWND owner, const PrintDialogCall& dialog);

// Prints the spans of the document's pages (all when there are none) as one job on the
// printer's device context. A failing page aborts the job and raises the UserError of
// "printFailed".
void printOnDevice(const Shown& shown, HDC printer, const std::vector<PageSpan>& spans);
