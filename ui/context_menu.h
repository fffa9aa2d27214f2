// What Copy takes from the lists; their menus' items are the record's (ui/shown.h).
#pragma once

#include <string>
#include <vector>

#include "files/clipboard.h"
#include "ui/main_window.h"
#include "ui/shown.h"

// A table's columns as Copy writes them, the timeline left out.
CopiedColumns copiedColumns(const ShownTable& table);

// What Copy row (the selected row) or Copy table takes from the list.
CopiedRows copyFromList(const Shown& shown, bool reportList, bool wholeTable, int selectedRow);
