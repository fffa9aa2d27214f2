// The main window: its creation, its window procedure and the command gate.
#include "ui/main_window_win32.h"

#include "files/file_access.h"
#include "model/document.h"
#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/accessible_win32.h"
#include "ui/binding_win32.h"
#include "ui/buttons_win32.h"
#include "ui/context_menu.h"
#include "ui/context_menu_win32.h"
#include "ui/file_commands_win32.h"
#include "ui/lists_win32.h"
#include "ui/main_window.h"
#include "ui/paint_win32.h"
#include "ui/palette_win32.h"
#include "ui/preview_win32.h"
#include "ui/print_win32.h"
#include "ui/recovery_win32.h"
#include "ui/refresh_win32.h"
#include "ui/row_dialog_win32.h"
#include "ui/row_operations_win32.h"
#include "ui/scale.h"
#include "ui/session.h"

// True while a command or another modal step runs: a box or dialog runs its own message loop,
// and a command, a close or a shortcut that arrives meanwhile must not start inside it.
static bool commandRunning = false;

// The one gate every command and modal step passes. For a window command, enabled is the
// record's decision, which its button shows; for a menu's item, the item's in the list's menu as
// it stands now.
static bool passesGate(int id, CommandSource source, HWND list = nullptr) {
    bool enabled = false;
    if (source == CommandSource::Window) {
        // As decided at the last refresh or change of the selection, which the buttons show.
        enabled = commandEnabled(ui->shown, id);
    } else if (source == CommandSource::ListMenu) {
        enabled = menuItemEnabled(listMenuItems(list), id);
    }
    return commandPassesGate(id, source, refreshing || commandRunning, enabled);
}

// The one road of a command's errors: a UserError is shown as its text, any other error as the
// text of "invalid", in a warning that keeps the gate closed while it shows.
static void runBehindGate(const std::function<void()>& step) {
    const FlagScope modal(commandRunning);
    try {
        step();
    } catch (const UserError& error) {
        showWarning(ui->mainWindow, error.message);
    } catch (...) {
        showWarning(ui->mainWindow, uiText("invalid"));
    }
}

// What fails outside a command (the window's creation) reaches the window procedure's handler;
// its warning is a modal loop too and keeps the gate closed while it shows.
static void warnInsideGate(HWND owner, const std::u16string& text) {
    const FlagScope modal(commandRunning);
    showWarning(owner, text);
}

void runModalStep(const std::function<void()>& step) {
    if (passesGate(0, CommandSource::Step)) runBehindGate(step);
}

static void createMainControls() {
    // Every control is made where the layout puts it: showing the window then moves nothing.
    RECT client{};
    GetClientRect(ui->mainWindow, &client);
    ui->layoutWidth = toLayout(client.right);
    ui->layoutHeight = toLayout(client.bottom);
    ui->layout = layoutMain(ui->layoutWidth, ui->layoutHeight);

    ui->fontUi = createUiFont(15, FW_NORMAL);
    ui->fontStrong = createUiFont(15, FW_SEMIBOLD);
    ui->fontSmall = createUiFont(14, FW_NORMAL);
    ui->fontTitle = createUiFont(26, FW_BOLD);
    ui->fontValue = createUiFont(23, FW_BOLD);

    createControlLabel(idLanguage);
    ui->languageCombo = createChild(ui->mainWindow, WC_COMBOBOXW, idLanguage,
                                    WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, L"", 0);
    for (Language language : {Language::Russian, Language::Kazakh, Language::English})
        SendMessageW(ui->languageCombo, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(wide(languageName(language))));
    SendMessageW(ui->languageCombo, CB_SETCURSEL, static_cast<WPARAM>(currentLanguage), 0);

    // Creation order is the Tab order.
    for (int id : {cmdNew, cmdOpen, cmdSave, cmdDemo, cmdExport, cmdTable1, cmdTable2, cmdSafety,
                   cmdAdd, cmdEdit, cmdDelete})
        if (controlExists(id)) {
            HWND button =
                createChild(ui->mainWindow, WC_BUTTONW, id, WS_TABSTOP | BS_OWNERDRAW, L"", 0);
            if (id == cmdTable1 || id == cmdTable2) watchTableButton(button);
        }

    ui->rowHeightImages = ImageList_Create(1, toDevice(27), ILC_COLOR32, 1, 1);
    createControlLabel(idInputList);
    ui->inputList = createListView(idInputList);
    createControlLabel(idReportList);
    ui->reportList = createListView(idReportList);
}

// A command's work, once it has passed the gate; list is the list whose menu chose it.
static void doCommand(int id, int notificationCode, HWND list) {
    switch (id) {
        case cmdTable1:
        case cmdTable2:
            switchTable(id - cmdTable1);
            break;
        case idLanguage: {
            if (notificationCode != CBN_SELCHANGE) break;
            // Afterwards the selector shows the language in use: a refused switch keeps the old.
            const OnScopeExit showLanguage([] {
                SendMessageW(ui->languageCombo, CB_SETCURSEL, static_cast<WPARAM>(currentLanguage),
                             0);
            });
            switchLanguage(static_cast<int>(SendMessageW(ui->languageCombo, CB_GETCURSEL, 0, 0)),
                           selectedRowIndex());
            break;
        }
        case cmdNew:
            if (confirmDiscard()) loadDocument("", u"", false);
            break;
        case cmdOpen:
            if (confirmDiscard()) {
                const std::u16string path = chooseFile(false, false);
                if (!path.empty()) openDocumentFile(path);
            }
            break;
        case cmdSave:
            saveFile(false);
            break;
        case cmdExport:
            saveFile(true);
            break;
        case cmdDemo:
            if (confirmDiscard()) loadDocument(currentToolTexts().sample, u"", true);
            break;
        case cmdAdd:
            openRowEditor(-1, false);
            break;
        case cmdEdit:
            if (const int row = selectedRowIndex(); row >= 0) openRowEditor(row, false);
            break;
        case cmdDelete:
            deleteSelectedRow();
            break;
        case cmdSafety:
            openRowEditor(selectedRowIndex(), true);
            break;
        case cmdPrint:
            printDocument(ui->shown, ui->mainWindow);
            break;
        case cmdPreview:
            previewDocument(ui->shown, ui->mainWindow);
            break;
        case cmdUndo:
        case cmdRedo:
            undoChange(id == cmdRedo);
            break;
        case cmdCopyRow:
        case cmdCopyTable:
        case cmdPasteRows:
        case cmdExplain:
            runListItem(list, id);
            break;
    }
}

void runCommand(int id, int notificationCode, CommandSource source, HWND list) {
    if (!passesGate(id, source, list)) return;
    runBehindGate([&] { doCommand(id, notificationCode, list); });
}

// A list's context menu. Its modal loop counts as a command running; the chosen item then
// passes the gate as the menu stands once it has closed.
static void openContextMenu(HWND list, LPARAM point) {
    if (!passesGate(0, CommandSource::Step)) return;
    int command = 0;
    {
        const FlagScope running(commandRunning);
        command = chooseMenuItem(list, point);
    }
    runCommand(command, 0, CommandSource::ListMenu, list);
}

static LRESULT handleNotify(HWND window, WPARAM wParam, LPARAM lParam) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    const bool fromList = header->hwndFrom == ui->inputList || header->hwndFrom == ui->reportList;
    // The lists ask for what they draw at any time, during a refresh too. Drawing never opens a
    // box: a cell that cannot be given draws empty, and the paint completes.
    if (fromList && header->code == static_cast<UINT>(NM_CUSTOMDRAW)) {
        try {
            return customDrawList(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
        } catch (...) {
            return CDRF_DODEFAULT;
        }
    }
    if (fromList && header->code == static_cast<UINT>(LVN_GETDISPINFOW)) {
        auto* request = reinterpret_cast<NMLVDISPINFOW*>(lParam);
        try {
            giveCellText(request);
        } catch (...) {
            giveNoText(request);
        }
        return 0;
    }
    if (fromList && header->code == static_cast<UINT>(LVN_GETINFOTIPW)) {
        try {
            giveExplanationTip(reinterpret_cast<NMLVGETINFOTIPW*>(lParam));
        } catch (...) {
            // A tooltip opens no box: the list's own text stays.
        }
        return 0;
    }
    if (fromList && header->code == static_cast<UINT>(LVN_ODFINDITEMW)) {
        try {
            return findRow(reinterpret_cast<NMLVFINDITEMW*>(lParam));
        } catch (...) {
            return -1;
        }
    }
    if (fromList && header->code == static_cast<UINT>(NM_SETFOCUS) && !refreshing)
        focusRowOnEntry(header->hwndFrom);
    if (refreshing || header->hwndFrom != ui->inputList)
        return DefWindowProcW(window, WM_NOTIFY, wParam, lParam);
    if (header->code == static_cast<UINT>(LVN_ITEMCHANGED)) {
        updateCommandStates();
    } else if (header->code == static_cast<UINT>(NM_DBLCLK) &&
               reinterpret_cast<NMITEMACTIVATE*>(lParam)->iItem >= 0) {
        // Posted: the row editor must start after the list's notification has returned.
        PostMessageW(ui->mainWindow, WM_COMMAND, cmdEdit, 0);
    }
    return DefWindowProcW(window, WM_NOTIFY, wParam, lParam);
}

// The keyboard focus leaves with the window and comes back to the same control; the first
// time, to the input list.
static void keepFocus(HWND window, WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window, focus)) ui->focusedControl = focus;
        return;
    }
    if (HIWORD(wParam) != 0) return;  // minimised
    HWND target = ui->focusedControl;
    if (target == nullptr || !IsWindow(target)) target = ui->inputList;
    if (target != nullptr) SetFocus(target);
}

static LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            ui->mainWindow = window;
            createMainControls();
            loadDocument(currentToolTexts().sample, u"", true);
            acceptDroppedFiles(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_SIZE:
            // A hidden window is laid out when it is shown.
            if (wParam != SIZE_MINIMIZED && ui->reportList != nullptr && IsWindowVisible(window))
                layoutIfResized();
            return 0;
        case WM_SHOWWINDOW:
            if (wParam != FALSE && ui->reportList != nullptr) layoutIfResized();
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_ACTIVATE:
            keepFocus(window, wParam);
            return 0;
        case WM_PAINT: {
            const PaintScope paint(window);
            try {
                if (ui->reportList != nullptr) paintMainWindow(paint.dc);
            } catch (...) {
                // What was drawn stays; the paint is over either way, and no box opens in it.
            }
            return 0;
        }
        case WM_CLOSE:
            // The question is a modal loop: behind the gate, and a second close meanwhile is
            // dropped.
            runModalStep([window] {
                if (confirmDiscard()) DestroyWindow(window);
            });
            return 0;
        case WM_QUERYENDSESSION:
            return keepWorkAtSessionEnd() ? TRUE : FALSE;
        case WM_ENDSESSION:
            if (wParam == FALSE) sessionEndCancelled();
            return 0;
        case WM_SETTINGCHANGE:
        case WM_SYSCOLORCHANGE:
            displaySettingsChanged(window, message, wParam, lParam);
            return 0;
        case WM_GETOBJECT:
            return answerGetObject(window, wParam, lParam);
        case WM_ERASEBKGND:
            return 1;  // painting covers the whole client area
        case WM_GETMINMAXINFO: {
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMinTrackSize.x = toDevice(minimumTrackWidth);
            limits->ptMinTrackSize.y = toDevice(minimumTrackHeight);
            return 0;
        }
        case WM_DRAWITEM:
            try {
                drawOwnerButton(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            } catch (...) {
                // A button left undrawn is drawn again at its next change; no box opens here.
            }
            return 1;
        case WM_NOTIFY:
            return handleNotify(window, wParam, lParam);
        case WM_COMMAND:
            // Enter on a focused button comes from the dialog manager as IDOK.
            if (LOWORD(wParam) == IDOK && lParam == 0) {
                if (const int id = focusedButtonCommand(window))
                    runCommand(id, BN_CLICKED, CommandSource::Window, nullptr);
                return 0;
            }
            runCommand(LOWORD(wParam), HIWORD(wParam), CommandSource::Window, nullptr);
            return 0;
        case WM_DROPFILES: {
            // Taken from the drop at once and the drop released; opened only through the gate,
            // so that nothing is taken while a box or dialog shows.
            const std::vector<DroppedFile> files =
                takeDroppedFiles(reinterpret_cast<HDROP>(wParam));
            runModalStep([&files] { openDroppedFiles(files); });
            return 0;
        }
        case WM_CONTEXTMENU: {
            // A right click, Shift+F10 or the Menu key in a list; wParam is the window asked.
            HWND list = reinterpret_cast<HWND>(wParam);
            if (list != ui->inputList && list != ui->reportList)
                return DefWindowProcW(window, message, wParam, lParam);
            openContextMenu(list, lParam);
            return 0;
        }
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The one handler: nothing may unwind into the window system.
    try {
        return handleMessage(window, message, wParam, lParam);
    } catch (const UserError& error) {
        warnInsideGate(window, error.message);
    } catch (...) {
        warnInsideGate(window, uiText("invalid"));
    }
    return message == WM_CREATE ? -1 : 0;
}
