// The owner-drawn buttons of the main window.
#pragma once

#include <windows.h>

void drawOwnerButton(const DRAWITEMSTRUCT* item);

// WM_COMMAND with IDOK, which the dialog manager sends for Enter: the command of the button
// that has the focus, or 0.
int focusedButtonCommand(HWND window);
