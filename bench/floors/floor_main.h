// The start-up shared by the floor programs: one class, one window the size of the product's,
// shown, painted and left waiting for input. Each floor defines windowProc, and may define
// ORVEL_FLOOR_BEFORE_WINDOW to do the product's start-up work first.
#pragma once

#ifndef ORVEL_FLOOR_BEFORE_WINDOW
#define ORVEL_FLOOR_BEFORE_WINDOW()
#endif

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    ORVEL_FLOOR_BEFORE_WINDOW();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"OrvelFloor";
    if (RegisterClassExW(&windowClass) == 0) return 2;
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Floor", WS_OVERLAPPEDWINDOW, 0, 0,
                                  1120, 816, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 3;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
