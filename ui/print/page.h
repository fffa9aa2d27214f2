// The printed page at the bottom of its parts: the paper a printer reports, the type of every
// text, the steps a page is drawn in, and the frame (margins, body, footer and the sizes the
// page's parts share) that the paper gives.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The fonts of the printed page.
enum class PrintFont { Body, Header, Heading, Title, Value, Small };

// Each font's size and weight; one face, the window's.
struct PrintType {
    int tenthsPt;  // the em's height in tenths of a point
    int weight;    // 400 normal, 700 bold
};
PrintType printType(PrintFont font);

// The pixel height of a font's em on a printer of this vertical resolution.
int printFontHeight(PrintFont font, int dpiY);

// The page as the printer reports it, in printer pixels: the whole sheet, and the printable
// area (where the printer's coordinates start) inside it.
struct PaperGeometry {
    int dpiX = 0, dpiY = 0;
    int pageWidth = 0, pageHeight = 0;
    int printableLeft = 0, printableTop = 0;  // the physical margins at the left and top
    int printableWidth = 0, printableHeight = 0;
};

// Paper of width x height millimetres with no physical margins, at a resolution.
PaperGeometry paperOf(int widthMm, int heightMm, int dpi);

// A rectangle in the printer's coordinates; right and bottom are excluded.
struct PrintRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const PrintRect&) const = default;
};

struct PrintStep {
    enum Kind { Fill, Text } kind = Fill;
    PrintRect rect;         // Fill: the area; Text: the box the text was fitted into
    std::uint32_t rgb = 0;  // 0xRRGGBB
    // Text only: already cut to fit the box, drawn with its left end at x and its baseline
    // at y in the font at its pixel height.
    std::u16string text;
    PrintFont font = PrintFont::Body;
    int fontHeight = 0;
    int x = 0, y = 0;
    bool rightAligned = false;
    bool cut = false;  // the text ends in an ellipsis in place of what did not fit
};

struct PrintPage {
    std::vector<PrintStep> steps;
};

// The width in printer pixels of a text in a font of that pixel height.
using TextMeasure = std::function<int(std::u16string_view text, PrintFont font, int height)>;

// Tenths of a millimetre in pixels at a resolution.
int tenthsMm(int tenths, int dpi);

// What the page offers, in printer coordinates: the content box inside the margins, the body
// above the footer, and the sizes every part of the page shares.
struct PageFrame {
    int dpiX, dpiY;
    int pageWidth, pageHeight;
    PrintRect content;
    int bodyBottom;
    int footerTop;
    int body, header, heading, title, value, small;  // font pixel heights
    int rowHeight;
    int padding;  // inside a cell, left and right
};

PageFrame frameOf(const PaperGeometry& paper);

// The baseline that centres a line of capitals of the font vertically in the box.
int centredBaseline(int top, int height, int fontHeight);

// The distance between the baselines of two lines of a wrapped text.
int lineStepOf(int fontHeight);

// The page cannot hold every cell: nothing is printed, and the message names the paper's
// width; or, when a row is narrow enough but a part of the page that must stand together
// (a card block, a heading with its header row and first row) is taller than a whole page's
// body, its height.
[[noreturn]] void refuseNarrowPaper(const PageFrame& frame);
[[noreturn]] void refuseShortPaper(const PageFrame& frame);
