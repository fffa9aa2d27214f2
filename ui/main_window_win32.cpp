// The main window: its controls, their placement and its window procedure.
#include "files/file_access.h"
#include "model/document.h"
#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/commands.h"
#include "ui/layout.h"
#include "ui/scale.h"
#include "ui/session.h"
#include "ui/window_win32.h"

HWND mainWindow = nullptr;
HWND inputList = nullptr;
HWND reportList = nullptr;
HWND languageCombo = nullptr;
HFONT fontUi = nullptr;
HFONT fontStrong = nullptr;
HFONT fontSmall = nullptr;
HFONT fontTitle = nullptr;
HFONT fontValue = nullptr;
HIMAGELIST rowHeightImages = nullptr;
int layoutWidth = 0;
int layoutHeight = 0;
int reportTop = 0;

HFONT createUiFont(int size, int weight) {
    return CreateFontW(-toDevice(size), 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, 0, L"Segoe UI");
}

HWND createChild(HWND parent, const wchar_t* className, int id, DWORD style, const wchar_t* text,
                 DWORD extendedStyle) {
    HWND window =
        CreateWindowExW(extendedStyle, className, text, style | WS_CHILD | WS_VISIBLE, 0, 0, 1, 1,
                        parent, reinterpret_cast<HMENU>(INT_PTR{id}), appInstance, nullptr);
    require(window != nullptr, "child window not created");
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(fontUi), TRUE);
    return window;
}

void placeChild(HWND window, int x, int y, int width, int height) {
    MoveWindow(window, toDevice(x), toDevice(y), toDevice(width), toDevice(height), TRUE);
}

HWND createListView(int id) {
    HWND list = createChild(mainWindow, WC_LISTVIEWW, id,
                            WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                LVS_SHAREIMAGELISTS | LVS_NOSORTHEADER,
                            L"", WS_EX_CLIENTEDGE);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP | LVS_EX_DOUBLEBUFFER);
    // The 1-pixel images only give every row its height.
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(rowHeightImages));
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    SendMessageW(header, WM_SETFONT, reinterpret_cast<WPARAM>(fontStrong), TRUE);
    return list;
}

void fitColumnWidths(HWND list, const std::vector<int>& weights) {
    RECT client{};
    GetClientRect(list, &client);
    const std::vector<int> widths = columnWidths(client.right, weights);
    // One repaint for all columns, not one per column.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    for (std::size_t i = 0; i < widths.size(); ++i)
        SendMessageW(list, LVM_SETCOLUMNWIDTH, i, widths[i]);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

void createMainControls() {
    fontUi = createUiFont(15, FW_NORMAL);
    fontStrong = createUiFont(15, FW_SEMIBOLD);
    fontSmall = createUiFont(14, FW_NORMAL);
    fontTitle = createUiFont(26, FW_BOLD);
    fontValue = createUiFont(23, FW_BOLD);

    languageCombo = createChild(mainWindow, WC_COMBOBOXW, idLanguage,
                                WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, L"", 0);
    for (Language language : {Language::Russian, Language::Kazakh, Language::English})
        SendMessageW(languageCombo, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(wide(languageName(language))));
    SendMessageW(languageCombo, CB_SETCURSEL, static_cast<WPARAM>(currentLanguage), 0);

    // Creation order is the Tab order.
    for (int id : {cmdNew, cmdOpen, cmdSave, cmdDemo, cmdExport, cmdTable1, cmdTable2, cmdSafety,
                   cmdAdd, cmdEdit, cmdDelete})
        if (controlExists(id))
            createChild(mainWindow, WC_BUTTONW, id, WS_TABSTOP | BS_OWNERDRAW, L"", 0);

    rowHeightImages = ImageList_Create(1, toDevice(27), ILC_COLOR32, 1, 1);
    inputList = createListView(idInputList);
    reportList = createListView(idReportList);
}

void layoutMainWindow() {
    RECT client{};
    GetClientRect(mainWindow, &client);
    layoutWidth = toLayout(client.right);
    layoutHeight = toLayout(client.bottom);
    const MainLayout layout = layoutMain(layoutWidth, layoutHeight);
    reportTop = layout.reportTop;
    for (const ControlPlacement& control : layout.controls)
        placeChild(GetDlgItem(mainWindow, control.id), control.rect.x, control.rect.y,
                   control.rect.width, control.rect.height);
    fitColumnWidths(inputList, columnWeights(false, documentState.currentTable));
    fitColumnWidths(reportList, columnWeights(true, documentState.currentTable));
    InvalidateRect(mainWindow, nullptr, FALSE);
}

void runCommand(int id, int notificationCode) {
    HWND control = GetDlgItem(mainWindow, id);
    const bool enabled = control != nullptr && IsWindowEnabled(control);
    if (!commandPassesGate(id, refreshing, enabled)) return;
    switch (id) {
        case cmdTable1:
        case cmdTable2:
            switchTable(id - cmdTable1);
            break;
        case idLanguage:
            if (notificationCode != CBN_SELCHANGE) break;
            try {
                switchLanguage(static_cast<int>(SendMessageW(languageCombo, CB_GETCURSEL, 0, 0)),
                               selectedRowIndex());
            } catch (...) {
                // A refused switch keeps the old language; the selector shows it again.
                SendMessageW(languageCombo, CB_SETCURSEL, static_cast<WPARAM>(currentLanguage), 0);
                throw;
            }
            break;
        case cmdNew:
            if (confirmDiscard()) loadDocument("", u"", false);
            break;
        case cmdOpen:
            if (confirmDiscard()) {
                const std::u16string path = chooseFile(false, false);
                if (!path.empty()) loadDocument(readFileBytes(path), path, false);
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
            if (currentTool == ToolKind::Stock) openRowEditor(selectedRowIndex(), true);
            break;
    }
}

static LRESULT handleNotify(HWND window, WPARAM wParam, LPARAM lParam) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code == static_cast<UINT>(NM_CUSTOMDRAW) &&
        (header->hwndFrom == inputList || header->hwndFrom == reportList))
        return customDrawList(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
    if (refreshing || header->hwndFrom != inputList)
        return DefWindowProcW(window, WM_NOTIFY, wParam, lParam);
    if (header->code == static_cast<UINT>(LVN_ITEMCHANGED)) {
        updateCommandStates();
    } else if (header->code == static_cast<UINT>(NM_DBLCLK) &&
               reinterpret_cast<NMITEMACTIVATE*>(lParam)->iItem >= 0) {
        // Posted: the row editor must start after the list's notification has returned.
        PostMessageW(mainWindow, WM_COMMAND, cmdEdit, 0);
    }
    return DefWindowProcW(window, WM_NOTIFY, wParam, lParam);
}

static LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            mainWindow = window;
            createMainControls();
            loadDocument(currentToolTexts().sample, u"", true);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED && reportList != nullptr) layoutMainWindow();
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            try {
                if (reportList != nullptr) paintMainWindow(dc);
            } catch (...) {
                EndPaint(window, &paint);
                throw;
            }
            EndPaint(window, &paint);
            return 0;
        }
        case WM_CLOSE:
            if (confirmDiscard()) DestroyWindow(window);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // painting covers the whole client area
        case WM_GETMINMAXINFO: {
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMinTrackSize.x = toDevice(minimumTrackWidth);
            limits->ptMinTrackSize.y = toDevice(minimumTrackHeight);
            return 0;
        }
        case WM_DRAWITEM:
            drawOwnerButton(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return 1;
        case WM_NOTIFY:
            return handleNotify(window, wParam, lParam);
        case WM_COMMAND:
            runCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The one handler: nothing may unwind into the window system.
    try {
        return handleMessage(window, message, wParam, lParam);
    } catch (const UserError& error) {
        showWarning(window, error.message);
    } catch (...) {
        showWarning(window, uiText("invalid"));
    }
    return message == WM_CREATE ? -1 : 0;
}
