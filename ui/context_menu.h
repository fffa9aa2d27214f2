// The lists' context menus: their items, which of them can act, and what Copy takes.
#pragma once

#include <string>
#include <vector>

#include "files/clipboard.h"
#include "ui/main_window.h"
#include "ui/shown.h"

struct MenuItem {
    int command;  // a CommandId; 0: a separator
    std::u16string caption;
    bool enabled;
    bool operator==(const MenuItem&) const = default;
};

// The input list's menu (copy, paste, then the row commands as their buttons are) or the
// report list's (copy, then Explain), both ending in Print and Print preview, for the state now.
// An item is disabled when it cannot act: no row selected, an empty list, no text on the
// clipboard, a table at its row limit; Print and Print preview while table 0 is empty, as
// Export is.
std::vector<MenuItem> contextMenuItems(bool reportList, int selectedRow, bool clipboardHasText);

// Whether the menu as it stands holds the item, enabled.
bool menuItemEnabled(const std::vector<MenuItem>& items, int command);

// A table's columns as Copy writes them, the timeline left out.
CopiedColumns copiedColumns(const ShownTable& table);

// What Copy row (the selected row) or Copy table takes from the list.
CopiedRows copyFromList(const Shown& shown, bool reportList, bool wholeTable, int selectedRow);
