#include "ui/print/page.h"

#include <algorithm>
#include <array>

#include "files/text_conversion.h"
#include "model/helpers.h"
#include "texts/dictionary.h"
#include "ui/scale.h"

namespace {

// The type of the page, in the order of PrintFont.
constexpr std::array<PrintType, 6> types{{
    {95, 400},   // Body: the cells
    {85, 700},   // Header: the header rows, the safety days
    {120, 700},  // Heading: the tables' headings
    {170, 700},  // Title: the tool's title
    {130, 700},  // Value: the cards' values
    {80, 400},   // Small: the cards' labels, the caption, the legend, the footer
}};

// The margin kept on every side even where the printer could print closer to the edge.
constexpr int leastMarginTenthsMm = 120;

// Pixels in whole millimetres, as the refusals name the paper.
std::u16string millimetresText(int pixels, int dpi) {
    return toWide(std::to_string(mulDiv(pixels, 254, dpi * 10)));
}

}  // namespace

PrintType printType(PrintFont font) { return types.at(static_cast<std::size_t>(font)); }

int printFontHeight(PrintFont font, int dpiY) {
    return mulDiv(printType(font).tenthsPt, dpiY, 720);
}

PaperGeometry paperOf(int widthMm, int heightMm, int dpi) {
    const int width = tenthsMm(widthMm * 10, dpi);
    const int height = tenthsMm(heightMm * 10, dpi);
    return {dpi, dpi, width, height, 0, 0, width, height};
}

int tenthsMm(int tenths, int dpi) { return mulDiv(tenths, dpi, 254); }

PageFrame frameOf(const PaperGeometry& paper) {
    PageFrame frame{};
    frame.dpiX = paper.dpiX;
    frame.dpiY = paper.dpiY;
    frame.pageWidth = paper.pageWidth;
    frame.pageHeight = paper.pageHeight;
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

int centredBaseline(int top, int height, int fontHeight) {
    return top + (height + fontHeight * 72 / 100) / 2;
}

int lineStepOf(int fontHeight) { return fontHeight * 13 / 10; }

void refuseNarrowPaper(const PageFrame& f) {
    throw UserError{uiText("narrowPaper") + u"\n" + uiText("paperWidth") + u" " +
                    millimetresText(f.pageWidth, f.dpiX) + u" " + uiText("millimetres")};
}

void refuseShortPaper(const PageFrame& f) {
    throw UserError{uiText("shortPaper") + u"\n" + uiText("paperHeight") + u" " +
                    millimetresText(f.pageHeight, f.dpiY) + u" " + uiText("millimetres")};
}
