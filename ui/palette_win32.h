// The display settings the palette follows: high contrast and the system colours.
#pragma once

#include <windows.h>

// Reads whether high contrast is on and the system colours, and makes their palette active.
void applyDisplaySettings();
// WM_SETTINGCHANGE and WM_SYSCOLORCHANGE: the palette read again, the lists told, everything
// repainted.
void displaySettingsChanged(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
