// The box that shows a report row's explanation: its lines whole, however long the longest.
#pragma once

#include <windows.h>

#include <string>

// A modal box over the owner, captioned as the warnings are, with the information icon, the
// text and OK; Enter and Escape close it. Its text is the dialog's static 0xFFFF, as in a
// message box, so that a screen reader reads it as a box's message.
void showExplanation(HWND owner, const std::u16string& caption, const std::u16string& text);
