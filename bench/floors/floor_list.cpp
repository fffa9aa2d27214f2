// The floor of a refresh: a window with one owner-data report list of six columns. The command
// 112 with CBN_SELCHANGE (what the product's language selector sends) sets its row count again
// and invalidates it; the rows' texts are made when the list asks. Benchmark support, never
// shipped.
#include <windows.h>

// After windows.h, which they need.
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

static HWND list = nullptr;
static int rows = 500;

static void refill() {
    SendMessageW(list, LVM_SETITEMCOUNT, rows, LVSICF_NOINVALIDATEALL);
    InvalidateRect(list, nullptr, TRUE);
}

static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                   WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, 20, 20, 1060,
                                   700, window, reinterpret_cast<HMENU>(INT_PTR{113}), nullptr,
                                   nullptr);
            SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                         LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
            for (int i = 0; i < 6; ++i) {
                LVCOLUMNW column{};
                column.mask = LVCF_WIDTH | LVCF_TEXT;
                column.cx = 170;
                column.pszText = const_cast<wchar_t*>(L"Column");
                SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
            }
            refill();
            return 0;
        }
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (header->code == static_cast<UINT>(LVN_GETDISPINFOW)) {
                LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(lParam)->item;
                if ((item.mask & LVIF_TEXT) != 0)
                    std::swprintf(item.pszText, item.cchTextMax, L"Item %d %d", item.iItem,
                                  item.iSubItem);
            }
            return 0;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == 112 && HIWORD(wParam) == CBN_SELCHANGE) refill();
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
