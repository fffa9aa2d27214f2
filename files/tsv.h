// The tab-separated data file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/document.h"

std::string formatDocument(const DataModel& document);
// The bytes of a data file: UTF-8, or UTF-16 little-endian behind its byte-order mark. Any
// other text, such as a code page's, is refused with "notUtf8".
DataModel parseDocument(std::string_view bytes);

// The longest line the reader takes, without its line end.
inline constexpr std::size_t maxLineBytes = 4096;

// A spreadsheet pads every line with TABs to its widest row: such a line is blank...
bool onlyTabs(std::string_view line);
// ...and trailing empty cells beyond the record's own cells are the same padding.
void dropPadding(Row& cells, std::size_t recordCells);
