// What the window tests and their tooltip probe (tip_probe.cpp) share.
#pragma once

#include <windows.h>

// After windows.h, which it needs.
#include <commctrl.h>

// Posted to the program's window with the request's address in the program as lParam.
inline constexpr const wchar_t* tipProbeMessage = L"OrvelTipProbe";

struct TipProbeRequest {
    HWND list;
    int item;
    volatile LONG done;  // set once text holds the answer
    wchar_t text[INFOTIPSIZE];
};
