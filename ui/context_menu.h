// The lists' context menus: their items, which of them can act, and what Copy takes.
#pragma once

#include <string>
#include <vector>

#include "files/clipboard.h"
#include "ui/shown.h"

// The menu's own ids: the menu returns the chosen one to the code that opened it, so they are
// never window commands that a posted message could start.
enum MenuCommand : int {
    menuCopyRow = 1,
    menuCopyTable = 2,
    menuPasteRows = 3,
    menuAdd = 4,
    menuEdit = 5,
    menuDelete = 6,
    // Items of both menus, at their ends.
    menuPrint = 7,
    // The report list's: why the selected row holds its numbers.
    menuExplain = 8,
};

struct MenuItem {
    int command;  // 0: a separator
    std::u16string caption;
    bool enabled;
    bool operator==(const MenuItem&) const = default;
};

// The input list's menu (copy, paste, then the row commands as their buttons are) or the
// report list's (copy, then Explain), both ending in Print, for the state now. An item is disabled
// when it cannot act: no row selected, an empty list, no text on the clipboard, a table at its row
// limit; Print while table 0 is empty, as Export is.
std::vector<MenuItem> contextMenuItems(bool reportList, int selectedRow, bool clipboardHasText);

// The gate of a chosen item: nothing else may be running, and the item must be in the menu as
// it is now, enabled.
bool menuCommandPasses(int command, const std::vector<MenuItem>& items, bool busy);

// The window command (Add, Edit, Delete) an item stands for; 0 for the menus' own items.
int windowCommandOf(int command);

// A table's columns as Copy writes them, the timeline left out.
CopiedColumns copiedColumns(const ShownTable& table);

// What Copy row (the selected row) or Copy table takes from the list.
CopiedRows copyFromList(const Shown& shown, bool reportList, bool wholeTable, int selectedRow);
