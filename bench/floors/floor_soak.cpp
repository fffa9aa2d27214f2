// The floor of a day's work in one session: the refresh floor's owner-data list (command 112
// with CBN_SELCHANGE refills it), and command 106 opens a modal dialog from an in-memory
// template with the row dialog's controls, set up as the product's row dialog sets its own, which
// IDCANCEL closes. Benchmark support, never shipped.
#include "floor_list_window.h"

// The children of the product's row dialog for six fields: a label and an edit field each, a
// hint, and two buttons.
static void addControls(HWND dialog) {
    auto child = [dialog](const wchar_t* windowClass, int id, DWORD style, DWORD exStyle, int y) {
        CreateWindowExW(exStyle, windowClass, L"Text", WS_CHILD | WS_VISIBLE | style, 10, y, 200,
                        20, dialog, reinterpret_cast<HMENU>(INT_PTR{id}), nullptr, nullptr);
    };
    for (int i = 0; i < 6; ++i) {
        child(L"STATIC", 200 + i, SS_NOPREFIX | SS_CENTERIMAGE, 0, 10 + 30 * i);
        child(L"EDIT", 300 + i, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 10 + 30 * i);
    }
    child(L"STATIC", 400, SS_NOPREFIX, 0, 200);
    child(L"BUTTON", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 230);
    child(L"BUTTON", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 0, 260);
}

static INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        addControls(dialog);
        // What the row dialog does beside its controls: a small icon, a font for the labels,
        // margins in the edit fields, and the focus on the first.
        static HFONT font = CreateFontW(-15, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                        0, 0, 0, 0, L"Segoe UI");
        static HICON icon =
            static_cast<HICON>(LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON, 16, 16, LR_SHARED));
        SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        for (int i = 0; i < 6; ++i) {
            SendMessageW(GetDlgItem(dialog, 200 + i), WM_SETFONT, reinterpret_cast<WPARAM>(font),
                         TRUE);
            SendMessageW(GetDlgItem(dialog, 300 + i), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                         MAKELPARAM(6, 6));
        }
        SetFocus(GetDlgItem(dialog, 300));
        return FALSE;
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

// A captioned dialog, its template in memory (DWORD-aligned).
static void openDialog(HWND owner) {
    alignas(4) WORD words[64] = {};
    auto* header = reinterpret_cast<DLGTEMPLATE*>(words);
    header->style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    header->cx = 300;
    header->cy = 200;
    WORD* at = reinterpret_cast<WORD*>(header + 1);
    *at++ = 0;  // no menu
    *at++ = 0;  // the standard dialog class
    for (const wchar_t* c = L"Floor"; (*at++ = *c) != 0; ++c) {
    }
    *at++ = 9;  // the font's size, then its face
    for (const wchar_t* c = L"MS Shell Dlg"; (*at++ = *c) != 0; ++c) {
    }
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), header, owner, dialogProc, 0);
}

static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            createList(window);
            refillList(500);
            return 0;
        case WM_NOTIFY:
            giveItemText(lParam);
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == 112 && HIWORD(wParam) == CBN_SELCHANGE) refillList(500);
            if (LOWORD(wParam) == 106) openDialog(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

static void productLibraries() {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
}
#define ORVEL_FLOOR_BEFORE_WINDOW productLibraries

#include "floor_main.h"
