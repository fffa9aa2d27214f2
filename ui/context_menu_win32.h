// The lists' context menus: shown where the user asked for them, and their own items' work.
#pragma once

#include <windows.h>

#include <vector>

#include "ui/context_menu.h"

// The menu of the list as it is now.
std::vector<MenuItem> listMenuItems(HWND list);

// Shows the list's menu for a WM_CONTEXTMENU at the screen point in lParam (-1, -1 from the
// keyboard: at the selected row, or the list's top left corner); a right click on a row
// selects it first. Returns the chosen item's command, 0 for none.
int chooseMenuItem(HWND list, LPARAM point);

// Copy row, Copy table, Paste rows or Explain of the list.
void runListItem(HWND list, int command);
