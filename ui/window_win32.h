// What the Win32 binding files share: the process-wide window handles, fonts and helpers.
#pragma once

#include <windows.h>

// After windows.h, which it needs.
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/helpers.h"

// wchar_t is 16 bits on Windows: UTF-16 text crosses the API boundary by reinterpretation.
inline const wchar_t* wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}
inline const wchar_t* wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

inline COLORREF colourOf(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Start-up (app/main_win32.cpp).
extern HINSTANCE appInstance;
extern HICON appIcon;       // 64 layout pixels: the window's large icon and the header's
extern HICON appSmallIcon;  // 16 layout pixels: the class's small icon

// The main window and what it creates; the fonts and the image list live until the message
// loop ends.
extern HWND mainWindow;
extern HWND inputList;
extern HWND reportList;
extern HWND languageCombo;
extern HFONT fontUi;
extern HFONT fontStrong;
extern HFONT fontSmall;
extern HFONT fontTitle;
extern HFONT fontValue;
extern HIMAGELIST rowHeightImages;

// The client area in layout units and the top of the report list, as last laid out.
extern int layoutWidth;
extern int layoutHeight;
extern int reportTop;

// Controls and layout (ui/main_window_win32.cpp).
HFONT createUiFont(int size, int weight);
HWND createChild(HWND parent, const wchar_t* className, int id, DWORD style, const wchar_t* text,
                 DWORD extendedStyle);
void placeChild(HWND window, int x, int y, int width, int height);
HWND createListView(int id);
void fitColumnWidths(HWND list, const std::vector<int>& weights);
void createMainControls();
void layoutMainWindow();
LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void runCommand(int id, int notificationCode);

// Painting (ui/paint_win32.cpp).
void fillSolid(HDC dc, const RECT& rect, std::uint32_t rgb);
void fillLayoutRect(HDC dc, int x, int y, int width, int height, std::uint32_t rgb);
void drawLabel(HDC dc, const std::u16string& text, int x, int y, int width, int height, HFONT font,
               std::uint32_t rgb, UINT alignment);
void paintMainWindow(HDC dc);

// List views and buttons (ui/lists_win32.cpp).
void setListColumns(HWND list, const std::vector<std::u16string>& headers);
void fillListView(HWND list, const std::vector<Row>& rows, bool numbers);
LRESULT customDrawList(NMLVCUSTOMDRAW* draw);
void drawOwnerButton(const DRAWITEMSTRUCT* item);

// View refresh (ui/refresh_win32.cpp).
extern bool refreshing;  // set only while refreshWindow runs
void refreshWindow(int rowToSelect);
void updateCommandStates();
void updateWindowTitle();
int selectedRowIndex();
void showWarning(HWND owner, const std::u16string& text);

// The row dialog and the delete command (ui/row_dialog_win32.cpp).
void openRowEditor(int rowIndex, bool settingMode);
INT_PTR CALLBACK rowEditDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void deleteSelectedRow();

// File dialogs and saving (ui/file_dialogs_win32.cpp).
std::u16string chooseFile(bool save, bool csv);  // empty when cancelled
bool saveFile(bool csv);                         // true when a file was written
bool confirmDiscard();                           // true when the document may be dropped
