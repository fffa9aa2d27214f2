// The main window: the record of its handles and resources, its controls, their layout and
// its window procedure.
#pragma once

#include <windows.h>

// After windows.h, which it needs.
#include <commctrl.h>

#include "ui/main_window.h"

// The window handles, fonts, image list and icons of the program: one record, owned by
// start-up and filled by start-up and the main window. Its destructor releases what was made,
// on every way out of start-up.
struct WindowResources {
    HINSTANCE appInstance = nullptr;
    HICON appIcon = nullptr;       // 64 layout pixels: the window's large icon and the header's
    HICON appSmallIcon = nullptr;  // 16 layout pixels: the class's small icon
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

    // The client area in layout units and its layout, as last laid out.
    int layoutWidth = 0;
    int layoutHeight = 0;
    MainLayout layout;
    // The control that had the keyboard focus when the window was last deactivated.
    HWND focusedControl = nullptr;

    WindowResources() = default;
    WindowResources(const WindowResources&) = delete;
    WindowResources& operator=(const WindowResources&) = delete;
    ~WindowResources();
};

// Start-up's record, while it exists.
extern WindowResources* ui;

HFONT createUiFont(int size, int weight);
HWND createChild(HWND parent, const wchar_t* className, int id, DWORD style, const wchar_t* text,
                 DWORD extendedStyle);
void placeChild(HWND window, int x, int y, int width, int height);
void createMainControls();
// Every child moved at once for the current client size, and the lists' columns fitted.
void layoutMainWindow();
// Lays out only when the client size differs from the last layout; true when it did.
bool layoutIfResized();
LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void runCommand(int id, int notificationCode);
