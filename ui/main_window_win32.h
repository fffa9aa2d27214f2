// The main window: its creation, its window procedure and the command gate.
#pragma once

#include <windows.h>

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void runCommand(int id, int notificationCode);
