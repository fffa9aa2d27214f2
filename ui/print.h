// The printed document: the committed document and its report laid out on pages, each page an
// ordered list of drawing steps in printer pixels; the printer binding only executes them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/shown.h"

// The fonts of the printed page, each with its size in points.
enum class PrintFont { Body, Header, Heading, Title, Value, Small };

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

// Every page of what is shown (the committed document and its report, in the current
// language), with the date and time of printing in the header: the report first, then the
// input tables. Every cell is
// printed whole, wrapped over lines where it must be; paper too narrow for the tables'
// columns raises the UserError of "narrowPaper", which names the paper's width.
std::vector<PrintPage> layoutPrintedDocument(const Shown& shown, const PaperGeometry& paper,
                                             const std::u16string& printedAt,
                                             const TextMeasure& measure);

// The date and time of printing as the header shows it.
std::u16string printedAtText(int year, int month, int day, int hour, int minute);

// "Page N of M" in the current language.
std::u16string pageNumberText(int page, int pages);

// The name of the print job: the tool's title and the document's caption.
std::u16string printJobName(const Shown& shown);

// The lines of a text in the width: broken at spaces, which the breaks take, and inside a word
// only where the word alone is wider than the width. Every other character is kept, in order.
std::vector<std::u16string> wrapText(std::u16string_view text, int width, PrintFont font,
                                     int height, const TextMeasure& measure);

// The longest start of the text that, followed by an ellipsis, fits the width; the whole text
// when it fits as it is. Sets cut, and the fitted text's width, when given.
std::u16string fitText(std::u16string_view text, int width, PrintFont font, int height,
                       const TextMeasure& measure, bool* cut = nullptr, int* fittedWidth = nullptr);
