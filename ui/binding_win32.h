// The bottom of the Win32 binding, which every other binding file builds on: the record of the
// program's windows and resources, text at the API boundary, colours, the system libraries
// loaded on first use, making and placing child controls, the warning box, and small scopes
// that put back what a handler changed.
#pragma once

#include <windows.h>

// After windows.h, which they need.
#include <commctrl.h>
#include <objbase.h>
#include <winspool.h>
// After objbase.h: without the COM declarations there is no print dialog.
#include <cderr.h>
#include <commdlg.h>
#include <oleacc.h>
#include <shellapi.h>

#include <cstdint>
#include <string>
#include <utility>

#include "ui/main_window.h"
#include "ui/shown.h"

// The window handles, fonts, image list and icons of the program: one record, owned by
// start-up and filled by start-up and the main window. Its destructor releases what was made,
// on every way out of start-up.
struct WindowResources {
    HINSTANCE appInstance = nullptr;
    HICON appIcon = nullptr;       // 64 layout pixels: the window's large icon and the header's
    HICON appSmallIcon = nullptr;  // 16 layout pixels: the class's small icon
    HWND mainWindow = nullptr;
    HWND inputList = nullptr;
    HWND reportList = nullptr;
    HWND languageCombo = nullptr;
    HFONT fontUi = nullptr;
    HFONT fontStrong = nullptr;
    HFONT fontSmall = nullptr;
    HFONT fontTitle = nullptr;
    HFONT fontValue = nullptr;
    HIMAGELIST rowHeightImages = nullptr;

    // The client area in layout units and its layout, as last laid out.
    int layoutWidth = 0;
    int layoutHeight = 0;
    MainLayout layout;
    // The control that had the keyboard focus when the window was last deactivated.
    HWND focusedControl = nullptr;
    // What the window shows, built again by every refresh; painting and the lists read it.
    Shown shown;
    // What a screen reader was last told about a change: the window's live element's name.
    std::u16string announcement;

    WindowResources() = default;
    WindowResources(const WindowResources&) = delete;
    WindowResources& operator=(const WindowResources&) = delete;
    ~WindowResources();
};

// Start-up's record, while it exists.
extern WindowResources* ui;

// wchar_t is 16 bits on Windows: UTF-16 text crosses the API boundary by reinterpretation.
inline const wchar_t* wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}
inline const wchar_t* wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

inline COLORREF colourOf(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// A function of a library loaded at run time, as its own type; null when the library lacks it
// or did not load.
template <typename Function>
Function entryPoint(HMODULE library, const char* name) {
    if (library == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// The system libraries loaded on first use, each in this one place: from the system folder
// only, and kept until the process ends, so that they cost the start nothing. Each list names
// its entry points; their types are the system headers' own declarations. An entry point that
// could not be found is null.
#define ORVEL_COMMON_DIALOGS(X) \
    X(GetOpenFileNameW)         \
    X(GetSaveFileNameW)         \
    X(PrintDlgExW)              \
    X(CommDlgExtendedError)
#define ORVEL_PRINT_SPOOLER(X) X(EnumPrintersW)
#define ORVEL_ACCESSIBILITY(X)   \
    X(CreateStdAccessibleObject) \
    X(LresultFromObject)
#define ORVEL_AUTOMATION_TEXT(X) X(SysAllocString)
#define ORVEL_COMPONENT_OBJECTS(X) \
    X(CoInitializeEx)              \
    X(CoCreateInstance)
#define ORVEL_SHELL_DROPS(X) \
    X(DragAcceptFiles)       \
    X(DragQueryFileW)        \
    X(DragFinish)

#define ORVEL_LIBRARY_ENTRY(name) decltype(&::name) name = nullptr;
struct CommonDialogs {  // comdlg32.dll: Open, Save and Print
    ORVEL_COMMON_DIALOGS(ORVEL_LIBRARY_ENTRY)
};
struct PrintSpooler {  // winspool.drv: which printers there are
    ORVEL_PRINT_SPOOLER(ORVEL_LIBRARY_ENTRY)
};
// oleacc.dll and oleaut32.dll: loaded only when a client asks for the window's accessible
// object, so that a program nobody reads with a screen reader never loads them.
struct Accessibility {
    ORVEL_ACCESSIBILITY(ORVEL_LIBRARY_ENTRY)
};
struct AutomationText {
    ORVEL_AUTOMATION_TEXT(ORVEL_LIBRARY_ENTRY)
};
// ole32.dll: the system's accessibility property service, asked for once a client has asked
// for the window's accessible object.
struct ComponentObjects {
    ORVEL_COMPONENT_OBJECTS(ORVEL_LIBRARY_ENTRY)
};
struct ShellDrops {  // shell32.dll: files dropped onto the main window
    ORVEL_SHELL_DROPS(ORVEL_LIBRARY_ENTRY)
};
#undef ORVEL_LIBRARY_ENTRY
const CommonDialogs& commonDialogs();
const PrintSpooler& printSpooler();
const Accessibility& accessibility();
const AutomationText& automationText();
const ComponentObjects& componentObjects();
const ShellDrops& shellDrops();

HFONT createUiFont(int size, int weight);
// A visible child in the UI font; a main-window control is made where the last layout puts it.
HWND createChild(HWND parent, const wchar_t* className, int id, DWORD style, const wchar_t* text,
                 DWORD extendedStyle);
void placeChild(HWND window, int x, int y, int width, int height);
void fillSolid(HDC dc, const RECT& rect, std::uint32_t rgb);
// A warning box captioned with the tool's title.
void showWarning(HWND owner, const std::u16string& text);
// The selected row of the input list, or -1.
int selectedRowIndex();

// Runs the release when the scope ends; written right beside the acquisition it undoes.
template <typename Release>
struct OnScopeExit {
    Release release;
    explicit OnScopeExit(Release action) : release(std::move(action)) {}
    OnScopeExit(const OnScopeExit&) = delete;
    OnScopeExit& operator=(const OnScopeExit&) = delete;
    ~OnScopeExit() { release(); }
};

// BeginPaint … EndPaint: a paint that fails half-way still validates the window.
struct PaintScope {
    HWND window;
    PAINTSTRUCT paint{};
    HDC dc;
    explicit PaintScope(HWND painted) : window(painted), dc(BeginPaint(painted, &paint)) {}
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    ~PaintScope() { EndPaint(window, &paint); }
};

// An owner-draw handler gets a DC that others go on using: its font, colours, background mode
// and brush are put back as they were.
struct SavedDc {
    HDC dc;
    int saved;
    explicit SavedDc(HDC drawn) : dc(drawn), saved(SaveDC(drawn)) {}
    SavedDc(const SavedDc&) = delete;
    SavedDc& operator=(const SavedDc&) = delete;
    ~SavedDc() {
        if (saved != 0) RestoreDC(dc, saved);
    }
};

// No repaint of the window while many changes are made to it; drawing resumes at the end.
struct RedrawOff {
    HWND window;
    explicit RedrawOff(HWND changed) : window(changed) {
        SendMessageW(window, WM_SETREDRAW, FALSE, 0);
    }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;
    ~RedrawOff() { SendMessageW(window, WM_SETREDRAW, TRUE, 0); }
};

// A flag raised for as long as the scope lasts: a refresh, or a command or modal loop under
// way. It puts back the value it found, so that a scope nested inside another one (a message
// box's own loop dispatching into the window procedure) does not lower the outer one's flag.
struct FlagScope {
    bool& flag;
    bool previous;
    explicit FlagScope(bool& raised) : flag(raised), previous(raised) { flag = true; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
    ~FlagScope() { flag = previous; }
};
