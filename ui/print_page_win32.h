// A laid-out printed page drawn onto a device context with GDI: the one drawing that the
// printer and the tests' metafiles both get.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "ui/print_layout.h"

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
