// The main window's controls: their ids, which the tool has, the command gate and the layout.
#pragma once

#include <vector>

enum CommandId : int {
    cmdNew = 101,
    cmdOpen = 102,
    cmdSave = 103,
    cmdExport = 104,
    cmdDemo = 105,
    cmdAdd = 106,
    cmdEdit = 107,
    cmdDelete = 108,
    cmdTable1 = 109,
    cmdTable2 = 110,
    cmdSafety = 111,
    idLanguage = 112,
    idInputList = 113,
    idReportList = 114,
    // The lists' context menus' own items. The menu returns the chosen one to the code that
    // opened it: they never come as a window command, and one that does is dropped.
    cmdCopyRow = 121,
    cmdCopyTable = 122,
    cmdPasteRows = 123,
    cmdExplain = 124,
    cmdPrint = 125,
    // Undo and Redo: items of both menus, and the keys Alt+Backspace and Shift+Alt+Backspace.
    cmdUndo = 126,
    cmdRedo = 127,
    cmdPreview = 128,
};

// Where a command comes from.
enum class CommandSource {
    Window,    // a window command: a button, a shortcut or the language selector
    ListMenu,  // the item chosen in a list's context menu
    Step,      // a step of the window's own that opens a box: the close question, start-up's file
};

// Whether the current tool creates the control with this id.
bool controlExists(int id);

// The command gate: nothing passes while a refresh or another command runs. A window command
// passes for ids 101-111 only when their control exists and is enabled, for 112 always, for
// Undo and Redo when there is something to take (enabled), anything else never; a menu's item
// when it is in the menu as it stands now, enabled (Add, Edit and Delete are there as their
// buttons are); a step always.
bool commandPassesGate(int id, CommandSource source, bool busy, bool enabled);

// A key pressed (WM_KEYDOWN) as the message loop sees it.
struct KeyPress {
    unsigned key = 0;  // the virtual-key code
    bool ctrl = false, alt = false, shift = false;
    bool toInputList = false;  // the message is addressed to the input list
};

// The command a key sends from the message loop, or 0. Ctrl with N, O, S or E runs a file
// command, but not with Alt held too: Ctrl+Alt is AltGr, which types a character on many
// layouts. Alt+Backspace runs Undo and Shift+Alt+Backspace Redo, in any window; with Alt held
// no other key is a shortcut. Insert, Enter and Delete in the input list run Add, Edit and
// Delete.
int shortcutCommand(const KeyPress& press);

// Where the main window and its controls go, in layout units unless noted.
struct LayoutRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const LayoutRect&) const = default;
};

struct ControlPlacement {
    int id;
    LayoutRect rect;
};

struct MainLayout {
    int reportTop = 0;
    std::vector<ControlPlacement> controls;  // only the controls the current tool has
};

inline constexpr int minimumTrackWidth = 910;
inline constexpr int minimumTrackHeight = 624;

// The placement of every child control for a client area of W x H layout units.
MainLayout layoutMain(int layoutWidth, int layoutHeight);

// Device-pixel widths that spread a list's client width over its columns by weight.
std::vector<int> columnWidths(int clientWidthPixels, const std::vector<int>& weights);

// The main window's device rectangle: 1120 x 816 units clamped to the work area and centred.
struct WindowPlacement {
    int x, y, width, height;
    bool operator==(const WindowPlacement&) const = default;
};
WindowPlacement mainWindowPlacement(int workLeft, int workTop, int workRight, int workBottom);
