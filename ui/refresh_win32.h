// The refresh of every view from the document state, and the small window helpers.
#pragma once

#include <windows.h>

#include <string>

extern bool refreshing;  // set only while refreshWindow rebuilds the views

// Every document change ends here: captions, title, lists, selection, states, layout, repaint.
void refreshWindow(int rowToSelect);
void updateCommandStates();
void updateWindowTitle();
int selectedRowIndex();
void showWarning(HWND owner, const std::u16string& text);
