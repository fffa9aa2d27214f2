// The floor of a refresh: a window with one owner-data report list of six columns. The command
// 112 with CBN_SELCHANGE (what the product's language selector sends) sets its row count again
// and invalidates it; the rows' texts are made when the list asks. Benchmark support, never
// shipped.
#include <windows.h>

// After windows.h, which it needs.
#include <shellapi.h>

#include "floor_list_window.h"

static int rows = 500;

static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            createList(window);
            refillList(rows);
            return 0;
        case WM_NOTIFY:
            giveItemText(lParam);
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == 112 && HIWORD(wParam) == CBN_SELCHANGE) refillList(rows);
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
    int count = 0;
    if (wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count)) {
        if (count == 2) rows = _wtoi(arguments[1]);
        LocalFree(arguments);
    }
}
#define ORVEL_FLOOR_BEFORE_WINDOW productLibraries

#include "floor_main.h"
