// The parts of the page around the tables: the header block with the cards on the first page,
// and the footer of every page.
#pragma once

#include <string>

#include "ui/print/pager.h"

// The tool's title, the document's caption with the time of printing, the cards and the stock
// tool's safety days, from the top of the first page.
void headerBlock(Pager& pager, const std::u16string& printedAt);

// The footer of the page being drawn: page number of count, and the program's name.
void footer(Pager& pager, int number, int count);

// "Page N of M" in the current language.
std::u16string pageNumberText(int page, int pages);
