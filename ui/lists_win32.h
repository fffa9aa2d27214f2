// The two list views: creation, columns, rows and their custom drawing.
#pragma once

#include <windows.h>

// After windows.h, which it needs.
#include <commctrl.h>

#include <string>
#include <vector>

#include "model/helpers.h"

HWND createListView(int id);
void setListColumns(HWND list, const std::vector<std::u16string>& headers);
void fillListView(HWND list, const std::vector<Row>& rows, bool numbers);
// Both lists' columns spread over their widths by the tool's weights.
void fitListColumns();
LRESULT customDrawList(NMLVCUSTOMDRAW* draw);
