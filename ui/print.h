// The printed document: the committed document and its report laid out on pages, each page an
// ordered list of drawing steps in printer pixels; the printer binding only executes them. Its
// parts are in ui/print/, read from the bottom up: the page and its type (page), fitting and
// wrapping text (text), the pager (pager), the header, cards and footer (blocks), the tables'
// columns (columns) and the tables (tables); this is the entry point.
#pragma once

#include <string>
#include <vector>

#include "ui/palette.h"
#include "ui/print/blocks.h"
#include "ui/print/page.h"
#include "ui/print/text.h"
#include "ui/shown.h"

// Every page of what is shown (the committed document and its report, in the current
// language), with the date and time of printing in the header, in the colours given (the
// page's own: pagePalette): the report first, then the input tables. Every cell is printed
// whole, wrapped over lines where it must be. A table's heading never ends a page: it goes to
// the next with its legend, header row and first row; a row, a header row or a row of cards
// that does not fit what is left of a page starts the next. Paper too narrow for the tables'
// columns raises the UserError of "narrowPaper", which names the paper's width; paper too short
// for what must stand together, that of "shortPaper", which names its height.
std::vector<PrintPage> layoutPrintedDocument(const Shown& shown, const PaperGeometry& paper,
                                             const std::u16string& printedAt,
                                             const TextMeasure& measure, const Palette& colours);

// The date and time of printing as the header shows it.
std::u16string printedAtText(int year, int month, int day, int hour, int minute);

// The name of the print job: the tool's title and the document's caption.
std::u16string printJobName(const Shown& shown);
