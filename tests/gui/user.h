// What a user does with a running program, one step a call: click a button, answer a question,
// type into the row dialog and apply or cancel it, pick a language. Each step waits until the
// program has done with it, so that the next line of a story sees the result.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "remote_window.h"

using Cells = std::vector<std::wstring>;

// A control of the main window by its id.
HWND control(const Program& program, int id);

// Clicks a button of the main window as a user would and returns the dialog or message box that
// it opens over the main window; null when the button is disabled or nothing appears.
HWND click(const Program& program, int id);
// The dialog or message box that the main window shows next (after a key, say); null when none
// appears.
HWND opened(const Program& program);
// The dialog or message box open over the main window at this moment, or null.
HWND showing(const Program& program);
// Shows the payments tool's table 0 or 1 with its switch button; true once the input list has
// that table's columns.
bool showTable(const Program& program, int table);
// Picks a language in the selector; true once the program has switched.
bool chooseLanguage(const Program& program, Language language);
// Brings the main window to the front, where the keyboard's keys go.
void bringToFront(const Program& program);
// Presses a key with the held keys (VK_CONTROL, VK_SHIFT, VK_MENU) down, with the main window
// in front: it goes to whichever of its controls, or its menu, has the keyboard.
void pressKey(const Program& program, UINT key, std::initializer_list<WORD> held = {});

// A list's context menu, opened by a right click in the middle of a row, or from the
// keyboard with Shift+F10 (or another key that opens it) once the list has the focus; null
// when none shows.
HWND rightClickMenu(const Program& program, HWND list, int row);
HWND keyboardMenu(const Program& program, HWND list, UINT key = VK_F10,
                  std::initializer_list<WORD> held = {VK_SHIFT});
// The captions of the menu's items in order; a separator is empty.
std::vector<std::wstring> menuItems(const Program& program);
// Chooses the item of that caption with the arrow keys and Enter, then waits until the menu has
// closed and the program has done the command; false when the menu has no such item.
bool choose(const Program& program, HWND menu, const std::wstring& caption);
// Closes the menu with Escape.
bool dismiss(const Program& program, HWND menu);

// The print preview's window class, and its buttons' ids.
inline constexpr const wchar_t* previewClass = L"OrvelPrintPreview";
inline constexpr int previewPrint = IDOK, previewClose = IDCANCEL, previewNote = 3;
// Opens the print preview from the list's menu, opened from the keyboard, by the item of that
// caption; the preview window once it shows, or null.
HWND openPreview(const Program& program, HWND list, const std::wstring& caption);

// Closes the main window as a user would and returns the question it asks before it ends; null
// when the program ends without one.
HWND closeWindow(const Program& program);

// Answers a message box (or any dialog) with one of its buttons and waits until it has closed
// and the program has done what the answer asks for. Returns the box's message, or a note in
// brackets when there was no box, no such button, or the box stayed open.
std::wstring answer(const Program& program, HWND box, int button);
// Waits until a dialog or message box has closed and the program has done what closing it
// started; false when it stays open.
bool closed(const Program& program, HWND window);

// The row dialog's controls, by the ids of its layout: field i's label and edit, and the hint.
HWND label(HWND dialog, int field);
HWND field(HWND dialog, int field);
HWND hint(HWND dialog);
// Replaces what the fields hold with the texts, from the first field on; or one field's text.
void type(HWND dialog, const Cells& texts);
void type(HWND dialog, int field, const std::wstring& text);
// What every field of the dialog holds, first to last.
Cells fields(HWND dialog);
// Presses Apply. Empty when the dialog closed and nothing else appeared; "caption | message" of
// the warning the program showed over the dialog instead, after closing it (the dialog stays
// open); otherwise a note in brackets.
std::wstring apply(const Program& program, HWND dialog);
// Presses Cancel; true once the dialog has closed.
bool cancel(const Program& program, HWND dialog);
