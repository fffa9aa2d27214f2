// The lists' context menus, and Copy and Paste through the clipboard.
#include "ui/context_menu_win32.h"

#include "ui/binding_win32.h"
#include "ui/clipboard_win32.h"
#include "ui/explanation.h"
#include "ui/refresh_win32.h"
#include "ui/row_operations.h"
#include "ui/scale.h"

namespace {

// Searching from -1 starts at the first item; the result is -1 when nothing is selected.
int selectedRowOf(HWND list) {
    return static_cast<int>(
        SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void selectRow(HWND list, int row) {
    LVITEMW state{};
    state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
}

// Where the menu opens, in screen coordinates.
POINT menuPoint(HWND list, LPARAM point) {
    // The casts through short keep the sign on monitors left of or above the primary one: 0xFFF6
    // is -10, not 65526.
    POINT at{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
    if (point != -1) {
        LVHITTESTINFO hit{};
        hit.pt = at;
        // The hit test wants client coordinates, while the returned point stays in screen ones.
        ScreenToClient(list, &hit.pt);
        const int row = static_cast<int>(
            SendMessageW(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        // The menu acts on the row it was opened over.
        if (row >= 0 && row != selectedRowOf(list)) selectRow(list, row);
        return at;
    }
    at = {0, 0};
    if (const int row = selectedRowOf(list); row >= 0) {
        // Scrolled into view first, or the rectangle read next could lie outside the visible list.
        SendMessageW(list, LVM_ENSUREVISIBLE, row, FALSE);
        RECT bounds{};
        // The message reads the wanted kind of rectangle from left, then overwrites it with the
        // result.
        bounds.left = LVIR_BOUNDS;
        if (SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds)) != FALSE)
            at = {bounds.left + toDevice(12), bounds.bottom};
    }
    // The keyboard cases were worked out in client coordinates, including the top left corner used
    // when no row is selected.
    ClientToScreen(list, &at);
    return at;
}

// The caption as the menu shows it: a name's "&" is a letter, not a mnemonic, and Undo and Redo
// name their keys at the right.
std::u16string menuCaption(const MenuItem& item) {
    std::u16string caption;
    caption.reserve(item.caption.size() + 24);
    for (char16_t c : item.caption) {
        if (c == u'&') caption += u'&';
        caption += c;
    }
    if (item.command == cmdUndo) caption += u"\tAlt+Backspace";
    if (item.command == cmdRedo) caption += u"\tShift+Alt+Backspace";
    return caption;
}

}  // namespace

std::vector<MenuItem> listMenuItems(HWND list) {
    decideCommands(ui->shown, commandContext(true));
    return menuItems(ui->shown, list == ui->reportList);
}

int chooseMenuItem(HWND list, LPARAM point) {
    const POINT at = menuPoint(list, point);
    HMENU menu = CreatePopupMenu();
    require(menu != nullptr, "menu not created");
    const OnScopeExit destroy([menu] { DestroyMenu(menu); });
    for (const MenuItem& item : listMenuItems(list)) {
        if (item.command == 0) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        AppendMenuW(menu, MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED),
                    static_cast<UINT_PTR>(item.command), wide(menuCaption(item)));
    }
    // The chosen item comes back here: the menu sends no command to the window.
    return static_cast<int>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x,
        at.y, 0, ui->mainWindow, nullptr));
}

void runListItem(HWND list, int command) {
    const bool reportList = list == ui->reportList;
    switch (command) {
        case cmdCopyRow:
        case cmdCopyTable:
            putOnClipboard(
                copyFromList(ui->shown, reportList, command == cmdCopyTable, selectedRowOf(list)));
            break;
        case cmdExplain:
            // An information box, captioned as the warnings are; a screen reader reads it.
            MessageBoxW(ui->mainWindow,
                        wide(explainReportRow(*ui->shown.document, *ui->shown.report.report,
                                              static_cast<std::size_t>(selectedRowOf(list)))),
                        wide(ui->shown.title), MB_ICONINFORMATION | MB_OK);
            break;
        case cmdPasteRows:
            pasteRows(clipboardText(), selectedRowOf(ui->inputList));
            SetFocus(ui->inputList);
            break;
    }
}
