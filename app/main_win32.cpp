// The programs' entry point: start-up, the main window, the message loop and the release.
#include <cstdint>
#include <optional>
#include <string>

#include "calc/python_runtime.h"
#include "files/file_access.h"
#include "product.h"
#include "texts/dictionary.h"
#include "texts/startup.h"
#include "texts/tools.h"
#include "ui/binding_win32.h"
#include "ui/main_window.h"
#include "ui/main_window_win32.h"
#include "ui/palette_win32.h"
#include "ui/recovery_win32.h"
#include "ui/refresh_win32.h"
#include "ui/scale.h"
#include "ui/session.h"

// After windows.h, which it needs.
#include <shellapi.h>

static constexpr int exitBadTool = 1;
static constexpr int exitNoClass = 2;
static constexpr int exitNoWindow = 3;
static constexpr int exitNoPython = 4;

static HICON loadAppIcon(int size) {
    return static_cast<HICON>(LoadImageW(ui->appInstance, MAKEINTRESOURCEW(ORVEL_ID_ICON),
                                         IMAGE_ICON, toDevice(size), toDevice(size),
                                         LR_DEFAULTCOLOR));
}

// The data file the command line names: exactly one argument, or none.
static std::optional<std::u16string> commandLineFile() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) return std::nullopt;
    const OnScopeExit release([arguments] { LocalFree(arguments); });
    if (count != 2) return std::nullopt;
    return std::u16string(reinterpret_cast<const char16_t*>(arguments[1]));
}

// Any failure keeps the sample, with the one text for every kind of failure.
static void openFile(const std::u16string& path) {
    try {
        openDocumentFile(path);
    } catch (...) {
        showWarning(ui->mainWindow, uiText("invalid"));
    }
}

// The command of a shortcut key, or 0.
static int shortcutCommand(const MSG& message) {
    return shortcutCommand(KeyPress{.key = static_cast<unsigned>(message.wParam),
                                    .ctrl = GetKeyState(VK_CONTROL) < 0,
                                    .alt = GetKeyState(VK_MENU) < 0,
                                    .shift = GetKeyState(VK_SHIFT) < 0,
                                    .toInputList = message.hwnd == ui->inputList});
}

// Wine's own libraries load these later by name through a search that ignores the default
// directories (ole32 for the icons' PNG images, msimg32 for the lists' drawing); loaded from the
// system folder first, they are found loaded. Held until the process ends.
static void loadSystemLibraries() {
    for (const wchar_t* name : {L"ole32.dll", L"msimg32.dll"})
        LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // Libraries loaded by name from here on (the common controls load some as they draw) come
    // from the system folder only, never from the program's folder, where a stranger's file
    // of the same name may lie (a Downloads folder).
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    loadSystemLibraries();
    // Released on every way out of here: the image list, the fonts and the icons.
    WindowResources resources;
    ui = &resources;
    ui->appInstance = instance;
    // Every document change of the session ends in the window's refresh.
    refreshView = refreshWindow;

    wchar_t digit[8] = {};
    if (LoadStringW(instance, ORVEL_ID_TOOL_DIGIT, digit, 8) == 0 ||
        static_cast<std::uint16_t>(digit[0] - L'0') > 2)
        return exitBadTool;
    currentTool = static_cast<ToolKind>(digit[0] - L'0');
    // Kazakh on a Kazakh interface, Russian on every other; English only by choice.
    currentLanguage = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_KAZAK ? Language::Kazakh
                                                                              : Language::Russian;

    if (!loadPythonRuntime(pythonRuntime, instance)) {
        MessageBoxW(nullptr, wide(pythonMissingMessage(currentLanguage == Language::Kazakh)),
                    wide(pythonMissingCaption), MB_ICONERROR);
        return exitNoPython;
    }

    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                  ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    HDC screen = GetDC(nullptr);
    const int screenDpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    uiDpi = chooseUiDpi(screenDpi, work.right - work.left, work.bottom - work.top);

    applyDisplaySettings();
    ui->appIcon = loadAppIcon(64);
    ui->appSmallIcon = loadAppIcon(16);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = ui->appInstance;
    windowClass.hIcon = ui->appIcon;
    windowClass.hIconSm = ui->appSmallIcon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = wide(windowClassName(currentTool));
    if (RegisterClassExW(&windowClass) == 0) return exitNoClass;

    const WindowPlacement place = mainWindowPlacement(work.left, work.top, work.right, work.bottom);
    HWND window = CreateWindowExW(
        WS_EX_CONTROLPARENT, windowClass.lpszClassName, wide(currentToolTexts().title),
        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, place.x, place.y, place.width, place.height, nullptr,
        nullptr, ui->appInstance, nullptr);
    if (window == nullptr) return exitNoWindow;
    ShowWindow(window, showCommand);
    // Insert, Enter and Delete work at once.
    SetFocus(ui->inputList);
    UpdateWindow(window);

    // A named file is what the user asked for: work kept at the end of a session waits for a
    // plain start.
    if (const std::optional<std::u16string> path = commandLineFile())
        runModalStep([&path] { openFile(*path); });
    else
        runModalStep(offerRecoveredWork);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A key with Alt held comes as a system key: Alt+Backspace is one.
        if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
            // Sent, not posted: the command has finished before the next message.
            if (const int command = shortcutCommand(message)) {
                // The window system sees the system key too: an Alt released after it is then
                // no press of Alt alone, which would enter the window menu's keyboard mode.
                if (message.message == WM_SYSKEYDOWN)
                    DefWindowProcW(ui->mainWindow, message.message, message.wParam, message.lParam);
                SendMessageW(ui->mainWindow, WM_COMMAND, command, 0);
                continue;
            }
        }
        if (IsDialogMessageW(ui->mainWindow, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
