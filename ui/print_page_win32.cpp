// A laid-out printed page drawn with GDI.
#include "ui/print_page_win32.h"

#include <map>

#include "ui/binding_win32.h"

// Makes one font for each entry of faces, stored at its enum value, so a new PrintFont needs an
// entry too. The height is negative because GDI then takes it as the character height; a positive
// one would count the whole cell with its internal leading and give smaller letters.
PrintFonts::PrintFonts(int dpiY) {
    struct Face {
        PrintFont font;
        int weight;
    };
    const Face faces[] = {{PrintFont::Body, FW_NORMAL},  {PrintFont::Header, FW_BOLD},
                          {PrintFont::Heading, FW_BOLD}, {PrintFont::Title, FW_BOLD},
                          {PrintFont::Value, FW_BOLD},   {PrintFont::Small, FW_NORMAL}};
    for (const Face& face : faces)
        fonts[static_cast<std::size_t>(face.font)] =
            CreateFontW(-printFontHeight(face.font, dpiY), 0, 0, 0, face.weight, FALSE, FALSE,
                        FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                        ANTIALIASED_QUALITY, 0, L"Segoe UI");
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
    // The DC's origin is the corner of the printable area, and frameOf uses these offsets to turn
    // distances from the sheet's edge into its coordinates.
    paper.printableLeft = GetDeviceCaps(dc, PHYSICALOFFSETX);
    paper.printableTop = GetDeviceCaps(dc, PHYSICALOFFSETY);
    paper.printableWidth = GetDeviceCaps(dc, HORZRES);
    paper.printableHeight = GetDeviceCaps(dc, VERTRES);
    return paper;
}

// The function returned holds the DC and a reference to fonts, so both must outlive it. It ignores
// the height it is given, because the font already has its size, and it leaves that font selected.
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
    return layoutPrintedDocument(shown, paper, printedAt, measureOn(dc, fonts));
}

void drawPrintPage(HDC dc, const PrintPage& page, const PrintFonts& fonts) {
    const SavedDc saved(dc);
    // Brushes of their own rather than the DC brush, which a metafile may not keep.
    std::map<std::uint32_t, HBRUSH> brushes;
    // A selected brush must not be deleted, so a stock brush takes its place first. Declared after
    // brushes, this is destroyed before the map it reads.
    const OnScopeExit releaseBrushes([&] {
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        for (const auto& [rgb, brush] : brushes) DeleteObject(brush);
    });
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    // No 24-bit colour has this value, just as -1 below is no font, so the first step sets its own
    // and later ones do so only on a change.
    std::uint32_t brushColour = 0xFFFFFFFF;
    std::uint32_t textColour = 0xFFFFFFFF;
    int font = -1;
    for (const PrintStep& step : page.steps) {
        if (step.kind == PrintStep::Fill) {
            if (step.rgb != brushColour) {
                // The map gives a null handle for a new colour, so a colour gets one brush for the
                // whole page.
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
        // x and y already are the left end and the baseline, matching the alignment set above, so
        // right-aligned text needs no other mode.
        ExtTextOutW(dc, step.x, step.y, 0, nullptr, wide(step.text),
                    static_cast<UINT>(step.text.size()), nullptr);
    }
}
