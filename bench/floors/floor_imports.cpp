// The floor of start-up with the product's imports: the bare window, after the calls that pull
// in what the product needs before its first window (common controls, the shell's command-line
// splitter). Benchmark support, never shipped.
#include <windows.h>

// After windows.h, which they need.
#include <commctrl.h>
#include <shellapi.h>

static void productLibraries() {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                  ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    int count = 0;
    if (wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count)) LocalFree(arguments);
}
#define ORVEL_FLOOR_BEFORE_WINDOW productLibraries

#define ORVEL_FLOOR_BARE_WINDOW
#include "floor_main.h"
