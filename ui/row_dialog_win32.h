// The modal row dialog of the main window.
#pragma once

#include <windows.h>

// Shows the dialog for a row of the current table (-1: a new row) or for the setting.
void openRowEditor(int rowIndex, bool settingMode);
INT_PTR CALLBACK rowEditDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
