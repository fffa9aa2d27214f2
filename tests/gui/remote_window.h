// Driving a real program from another process, as a user would see it: start it, find its
// windows, read its lists and message boxes, send it commands, and sample the screen.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "product.h"

// The build root: the folder of the test program, beside the three programs and runtime/.
std::filesystem::path buildRoot();

struct Program {
    HANDLE process = nullptr;
    DWORD processId = 0;
    HWND window = nullptr;  // the main window, once it is shown
};

const wchar_t* programFileName(ToolKind tool);

// The local data folder (LOCALAPPDATA, which a child inherits) of the programs started from here:
// the work a program keeps when the session ends goes there, and a plain start offers it back.
// Set to a folder of the build root, made when missing, so that the prefix's own folder never
// holds a copy that would make a later start ask.
void setProgramsLocalData(const std::filesystem::path& folder);
std::filesystem::path programsLocalData();

// Starts the program with the given argument text (already quoted) in the given working folder;
// no process when CreateProcessW fails.
Program startProgram(const std::filesystem::path& exe, const std::wstring& arguments,
                     const std::filesystem::path& folder);

// Starts the tool from the build root and waits for its main window; empty window on timeout.
Program startTool(ToolKind tool, const std::wstring& arguments = L"");

// The visible top-level window of the process with that class name, or null.
HWND findProcessWindow(DWORD processId, const wchar_t* className);

// Every visible top-level window of the process, the main window, its dialogs and boxes.
std::vector<HWND> processWindows(DWORD processId);

// The pause between two looks of waitUntil: 50 ms, so that the looks do not slow the program
// down; a benchmark that drives thousands of steps may look more often.
extern std::chrono::milliseconds pollInterval;

// Waits until the condition holds; false on timeout. Not a timing check: only a bound.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(20));

// Posts WM_CLOSE and waits for the process to end; returns its exit code, or -1 when it had to
// be terminated.
long closeProgram(Program& program);
// Waits for the process to end on its own; its exit code, or -1 on timeout (then terminated).
long waitForExit(Program& program, std::chrono::milliseconds timeout = std::chrono::seconds(20));
bool isRunning(const Program& program);

// A message whose answer is wanted (SendMessageTimeoutW); throws when none comes. Pointers in
// it must be valid in the program, except for the messages that the system carries across.
LRESULT ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Round trip through the program's message loop: true when it answered.
bool settle(HWND window);
// Sends a message and waits for the answer (SendMessageTimeoutW); false when none came.
bool sendCommand(HWND window, int id, int notification = 0, LPARAM lParam = 0);

std::wstring windowText(HWND window);
// The text the window itself answers to WM_GETTEXT (a combo box: its selected item).
std::wstring sentText(HWND window);
std::wstring className(HWND window);
// The ids of the main window's child controls in creation (Tab) order.
std::vector<int> childIds(HWND window);
// A child control's rectangle in its parent's client coordinates.
RECT childRect(HWND parent, HWND child);
RECT clientRect(HWND window);

// List views of another process.
int listItemCount(HWND list);
int listColumnCount(HWND list);
std::wstring listColumnText(HWND list, int column);
std::vector<std::wstring> listColumns(HWND list);
std::wstring listCellText(HWND list, int item, int subItem);
std::vector<std::wstring> listRow(HWND list, int item);
int listSelectedItem(HWND list);
int listColumnWidth(HWND list, int column);
// Selects (and focuses) one item, or clears the selection of every item with item -1.
bool setListSelection(HWND list, int item, bool selected);
RECT listItemRect(HWND list, int item);
RECT listSubItemRect(HWND list, int item, int subItem);

// The modal message box (#32770) that the process shows, or null.
HWND findMessageBox(DWORD processId);
// The message text of a message box.
std::wstring messageBoxText(HWND box);
// Presses OK (posted: the box closes on its own thread).
void pressOk(HWND box);

// Dialogs and message boxes by their owner: the row dialog and the file dialogs belong to the
// main window, a warning from the row dialog to the dialog. The visible top-level window of
// the process with that class and owner, or null; waitForOwnedWindow waits for one to appear.
HWND findOwnedWindow(DWORD processId, HWND owner, const wchar_t* windowClass = L"#32770");
HWND waitForOwnedWindow(DWORD processId, HWND owner, const wchar_t* windowClass = L"#32770");
// Presses one of a dialog's buttons by id (posted, since the press may open a modal box).
void pressButton(HWND dialog, int id);
// A click on a button as a user could make it: refused (false) while the button is disabled,
// since BM_CLICK would click a disabled button too; posted otherwise.
bool clickButton(HWND button);
// Replaces a control's text (WM_SETTEXT, whose text the system carries across).
void setControlText(HWND control, const std::wstring& text);
// A key pressed and released in a window, posted as the keyboard would queue it.
void postKey(HWND window, UINT key);
// Keys and buttons pressed on the keyboard and the mouse (SendInput), as a user presses them:
// they go to the window in front.
void sendKeys(const std::vector<std::pair<WORD, bool>>& keys);  // each key, and whether up
void rightClickAt(POINT screen);
// A double click at a point of a window's client area, posted as the mouse would queue it.
void postDoubleClick(HWND window, POINT client);
// The file-name field of a common file dialog.
HWND fileNameField(HWND dialog);

// Screen pixels, 0xRRGGBB, captured at once for a rectangle in screen coordinates.
struct ScreenImage {
    RECT area{};
    std::vector<std::uint32_t> pixels;  // row by row, top to bottom
    std::uint32_t at(int screenX, int screenY) const;
};
ScreenImage captureScreen(const RECT& area);
// The whole window, frame included, once the program has painted it.
ScreenImage captureWindow(HWND window);
bool writeBitmap(const ScreenImage& image, const std::filesystem::path& file);
// The rightmost screen column inside the area with a pixel other than the background; -1 when
// there is none.
int inkRight(const ScreenImage& image, const RECT& area, std::uint32_t background);

// A point of a window's client area in screen coordinates.
POINT screenPoint(HWND window, int x, int y);

// The width in pixels of a text drawn with the programs' face at a size and weight, on this
// screen: what the programs' painted texts measure.
int textWidth(const std::wstring& text, int heightPixels, int weight);

// The row height of a report list view of this system whose small image list is that many
// pixels high, in the programs' list font of that height: what the programs' rows must measure.
int referenceRowHeight(int imageHeight, int fontPixels);

std::wstring toWideString(const std::u16string& text);
std::string hexColour(std::uint32_t rgb);
