// What the refresh derives from the document state: the title and the row to select.
#pragma once

#include <string>

std::u16string windowTitle();

// What the title shows after the tool's title: the file name, the sample's caption, or nothing
// for a new document.
std::u16string documentCaption();

// The row to select after a refresh: min(requested, count - 1), or -1 for none.
int rowToSelect(int requested, int rowCount);
