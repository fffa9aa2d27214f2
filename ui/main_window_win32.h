// The main window: its creation, its window procedure and the command gate.
#pragma once

#include <windows.h>

#include <functional>

#include "ui/main_window.h"

// Runs a step that opens a box or dialog outside a command (start-up's file, the question about
// kept work) behind the same gate as the commands: dropped while a refresh, a command or another
// such step runs, and while it runs a command, a close or a shortcut is dropped. A UserError it
// raises is shown as its text, any other error as the text of "invalid".
void runModalStep(const std::function<void()>& step);
LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs a command that passes the gate (a window command, or an item that the list's menu
// chose); its errors are shown as runModalStep shows them.
void runCommand(int id, int notificationCode, CommandSource source, HWND list);
