// The start-up shared by the floor programs: one class, one window the size of the product's,
// shown, painted and left waiting for input. A floor defines windowProc, or ORVEL_FLOOR_BARE_WINDOW
// for a window that only paints itself white; it may define ORVEL_FLOOR_BEFORE_WINDOW to do the
// product's start-up work first.
#pragma once

#ifdef ORVEL_FLOOR_BARE_WINDOW
static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            EndPaint(window, &paint);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}
#endif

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
