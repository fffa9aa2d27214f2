// The refresh floor's list, shared by the floors that refill one: an owner-data report list of
// six columns whose rows' texts are made when the list asks for them.
#pragma once

#include <windows.h>

// After windows.h, which they need.
#include <commctrl.h>

#include <cwchar>

static HWND list = nullptr;

// The list shows that many rows again and is marked for one repaint.
static void refillList(int rows) {
    SendMessageW(list, LVM_SETITEMCOUNT, rows, LVSICF_NOINVALIDATEALL);
    InvalidateRect(list, nullptr, TRUE);
}

// The list as the product's lists are made, with its six columns.
static void createList(HWND window) {
    list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                           WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, 20, 20, 1060, 700,
                           window, reinterpret_cast<HMENU>(INT_PTR{113}), nullptr, nullptr);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    for (int i = 0; i < 6; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH | LVCF_TEXT;
        column.cx = 170;
        column.pszText = const_cast<wchar_t*>(L"Column");
        SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
}

// A WM_NOTIFY of the list: the text of the cell it is about to draw.
static void giveItemText(LPARAM lParam) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code != static_cast<UINT>(LVN_GETDISPINFOW)) return;
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(lParam)->item;
    if ((item.mask & LVIF_TEXT) != 0)
        std::swprintf(item.pszText, item.cchTextMax, L"Item %d %d", item.iItem, item.iSubItem);
}
