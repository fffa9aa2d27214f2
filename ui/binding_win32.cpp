// The bottom of the Win32 binding: the resource record, the system libraries loaded on first
// use, child controls and the warning box.
#include "ui/binding_win32.h"

#include "model/helpers.h"
#include "texts/tools.h"
#include "ui/scale.h"

WindowResources* ui = nullptr;

// Handles start as null, so a start-up that stopped half-way releases just what it had made.
WindowResources::~WindowResources() {
    if (rowHeightImages != nullptr) ImageList_Destroy(rowHeightImages);
    for (HFONT font : {fontUi, fontStrong, fontSmall, fontTitle, fontValue})
        if (font != nullptr) DeleteObject(font);
    if (appSmallIcon != nullptr) DestroyIcon(appSmallIcon);
    if (appIcon != nullptr) DestroyIcon(appIcon);
    // Cleared just when it still names this record, so that another record's pointer survives.
    if (ui == this) ui = nullptr;
}

static HMODULE systemLibrary(const wchar_t* name) {
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

// Each library's record, filled from its list the first time it is asked for.
#define ORVEL_FIND_ENTRY(name) found.name = entryPoint<decltype(found.name)>(library, #name);
// The static is filled by a lambda that runs once, on the first call, even when several threads
// call together; a library that failed to load is therefore not tried again and its entries stay
// null. LIST writes one assignment per entry name, and those lines rely on the local names found
// and library.
#define ORVEL_SYSTEM_LIBRARY(Record, function, file, LIST)          \
    const Record& function() {                                      \
        static const Record loaded = [] {                           \
            Record found;                                           \
            [[maybe_unused]] HMODULE library = systemLibrary(file); \
            LIST(ORVEL_FIND_ENTRY)                                  \
            return found;                                           \
        }();                                                        \
        return loaded;                                              \
    }

ORVEL_SYSTEM_LIBRARY(CommonDialogs, commonDialogs, L"comdlg32.dll", ORVEL_COMMON_DIALOGS)
ORVEL_SYSTEM_LIBRARY(PrintSpooler, printSpooler, L"winspool.drv", ORVEL_PRINT_SPOOLER)
ORVEL_SYSTEM_LIBRARY(Accessibility, accessibility, L"oleacc.dll", ORVEL_ACCESSIBILITY)
ORVEL_SYSTEM_LIBRARY(AutomationText, automationText, L"oleaut32.dll", ORVEL_AUTOMATION_TEXT)
ORVEL_SYSTEM_LIBRARY(ComponentObjects, componentObjects, L"ole32.dll", ORVEL_COMPONENT_OBJECTS)
ORVEL_SYSTEM_LIBRARY(ShellDrops, shellDrops, L"shell32.dll", ORVEL_SHELL_DROPS)

#undef ORVEL_SYSTEM_LIBRARY
#undef ORVEL_FIND_ENTRY

HFONT createUiFont(int size, int weight) {
    // A negative height asks for that character height; a positive one would mean the cell height,
    // internal leading included.
    return CreateFontW(-toDevice(size), 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, 0, L"Segoe UI");
}

// Where a main-window control goes for the size laid out last, in device pixels; 1 x 1 at the
// corner for a control the layout does not place.
static RECT creationPlace(HWND parent, int id) {
    // The result is not a true rectangle: right and bottom hold the width and height, as
    // CreateWindowExW takes them. At a scale of one, a control at x 10 that is 100 wide gives
    // right 100, not 110.
    if (parent != ui->mainWindow) return {0, 0, 1, 1};
    for (const ControlPlacement& control : ui->layout.controls)
        if (control.id == id)
            return {toDevice(control.rect.x), toDevice(control.rect.y),
                    toDevice(control.rect.width), toDevice(control.rect.height)};
    return {0, 0, 1, 1};
}

HWND createChild(HWND parent, const wchar_t* className, int id, DWORD style, const wchar_t* text,
                 DWORD extendedStyle) {
    const RECT place = creationPlace(parent, id);
    HWND window = CreateWindowExW(extendedStyle, className, text, style | WS_CHILD | WS_VISIBLE,
                                  place.left, place.top, place.right, place.bottom, parent,
                                  reinterpret_cast<HMENU>(INT_PTR{id}), ui->appInstance, nullptr);
    require(window != nullptr, "child window not created");
    // A standard control draws in the system font until it is sent another.
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(ui->fontUi), TRUE);
    return window;
}

void placeChild(HWND window, int x, int y, int width, int height) {
    MoveWindow(window, toDevice(x), toDevice(y), toDevice(width), toDevice(height), TRUE);
}

void fillSolid(HDC dc, const RECT& rect, std::uint32_t rgb) {
    // The stock DC brush takes its colour from the DC, so no brush is created and deleted for each
    // fill; the colour stays set in the DC afterwards.
    SetDCBrushColor(dc, colourOf(rgb));
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void showWarning(HWND owner, const std::u16string& text) {
    // The box runs its own message loop, so the window procedure can be entered again before this
    // returns.
    MessageBoxW(owner, wide(text), wide(currentToolTexts().title), MB_ICONWARNING | MB_OK);
}

int selectedRowIndex() {
    // Starting at -1 searches from the first row; the message's own -1 for no match is passed on.
    return static_cast<int>(
        SendMessageW(ui->inputList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}
