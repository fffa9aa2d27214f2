// What the window tests and their probe inside a program (window_probe.cpp) share.
#pragma once

#include <windows.h>

// After windows.h, which it needs.
#include <commctrl.h>

// Posted to the program's main window with the request's address in the program as lParam.
inline constexpr const wchar_t* probeMessage = L"OrvelWindowProbe";

enum class ProbeQuestion : LONG {
    InfoTip,    // a list item's tooltip, as the list asks its parent for it
    MenuItems,  // the items of the popup menu that shows
};

struct ProbeRequest {
    ProbeQuestion question;
    HWND list;           // InfoTip: the list view
    int item;            // InfoTip: the row
    volatile LONG done;  // set once text holds the answer
    // InfoTip: the tip. MenuItems: each item's caption and a line feed; a separator is an empty
    // line.
    wchar_t text[INFOTIPSIZE];
};
