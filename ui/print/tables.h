// A table on the pages: its heading (with the planner's legend), its header row on every page
// it is printed on, and its rows, each whole on one page.
#pragma once

#include "ui/print/columns.h"
#include "ui/print/pager.h"

void table(Pager& pager, const TableSection& section);
