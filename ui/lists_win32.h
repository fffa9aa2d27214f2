// The two list views: creation, columns, rows and their custom drawing.
#pragma once

#include <windows.h>

// After windows.h, which it needs.
#include <commctrl.h>

#include <string>
#include <vector>

// A list that holds no texts of its own: it asks for those of the rows it draws.
HWND createListView(int id);
// Columns replaced, at their fitted widths, only when their number differs; otherwise only the
// header texts that differ are set.
void setListColumns(HWND list, const std::vector<std::u16string>& headers,
                    const std::vector<int>& weights);
// The list shows rowCount rows from the top, none selected, and repaints once.
void fillListView(HWND list, std::size_t rowCount);
// Both lists' columns spread over their widths by the tool's weights; only the widths that
// differ are set.
void fitListColumns();
LRESULT customDrawList(NMLVCUSTOMDRAW* draw);
// The text of a cell the list is about to draw, from the committed state.
void giveCellText(NMLVDISPINFOW* request);
// The answer of a cell that cannot be given: an empty text.
void giveNoText(NMLVDISPINFOW* request);
// The report row's explanation as its tooltip (a screen reader reads it too); the list's own
// text stays when the row has none.
void giveExplanationTip(NMLVGETINFOTIPW* request);
// Type-ahead in a list: the first row from the start row on whose first cell begins with the
// typed text, or -1.
int findRow(const NMLVFINDITEMW* request);
// NM_SETFOCUS: a list entered with no focused row focuses and selects one.
void focusRowOnEntry(HWND list);
