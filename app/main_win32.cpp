// The programs' entry point: start-up, the main window, the message loop and the release.
#include <cstdint>

#include "calc/python_runtime.h"
#include "files/file_access.h"
#include "texts/dictionary.h"
#include "texts/startup.h"
#include "texts/tools.h"
#include "ui/commands.h"
#include "ui/layout.h"
#include "ui/scale.h"
#include "ui/session.h"
#include "ui/window_win32.h"

// After windows.h, which it needs.
#include <shellapi.h>

HINSTANCE appInstance = nullptr;
HICON appIcon = nullptr;
HICON appSmallIcon = nullptr;

static constexpr int exitBadTool = 1;
static constexpr int exitNoClass = 2;
static constexpr int exitNoWindow = 3;
static constexpr int exitNoPython = 4;

static HICON loadAppIcon(int size) {
    return static_cast<HICON>(LoadImageW(appInstance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                         toDevice(size), toDevice(size), LR_DEFAULTCOLOR));
}

// Exactly one argument names a data file; any failure keeps the sample.
static void openCommandLineFile() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) return;
    if (count == 2) {
        try {
            const std::u16string path(reinterpret_cast<const char16_t*>(arguments[1]));
            loadDocument(readFileBytes(path), path, false);
        } catch (...) {
            showWarning(mainWindow, uiText("invalid"));
        }
    }
    LocalFree(arguments);
}

// The command of a shortcut key, or 0.
static int shortcutCommand(const MSG& message) {
    if (GetKeyState(VK_CONTROL) < 0) {
        switch (message.wParam) {
            case 'N':
                return cmdNew;
            case 'O':
                return cmdOpen;
            case 'S':
                return cmdSave;
            case 'E':
                return cmdExport;
        }
        return 0;
    }
    if (message.hwnd != inputList) return 0;
    switch (message.wParam) {
        case VK_INSERT:
            return cmdAdd;
        case VK_RETURN:
            return cmdEdit;
        case VK_DELETE:
            return cmdDelete;
    }
    return 0;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    appInstance = instance;

    wchar_t digit[8] = {};
    if (LoadStringW(instance, 201, digit, 8) == 0 ||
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

    appIcon = loadAppIcon(64);
    appSmallIcon = loadAppIcon(16);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = appInstance;
    windowClass.hIcon = appIcon;
    windowClass.hIconSm = appSmallIcon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = wide(windowClassName(currentTool));
    if (RegisterClassExW(&windowClass) == 0) return exitNoClass;

    const WindowPlacement place = mainWindowPlacement(work.left, work.top, work.right, work.bottom);
    HWND window = CreateWindowExW(
        WS_EX_CONTROLPARENT, windowClass.lpszClassName, wide(currentToolTexts().title),
        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, place.x, place.y, place.width, place.height, nullptr,
        nullptr, appInstance, nullptr);
    if (window == nullptr) return exitNoWindow;
    ShowWindow(window, showCommand);
    UpdateWindow(window);

    openCommandLineFile();

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_KEYDOWN) {
            // Sent, not posted: the command has finished before the next message.
            if (const int command = shortcutCommand(message)) {
                SendMessageW(mainWindow, WM_COMMAND, command, 0);
                continue;
            }
        }
        if (IsDialogMessageW(mainWindow, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    ImageList_Destroy(rowHeightImages);
    for (HFONT font : {fontUi, fontStrong, fontSmall, fontTitle, fontValue}) DeleteObject(font);
    DestroyIcon(appSmallIcon);
    DestroyIcon(appIcon);
    return 0;
}
