// The explanation box, built in memory: a message box wraps long lines at a width of its own,
// which would break a statement in two.
#include "ui/explanation_win32.h"

#include <algorithm>
#include <cstddef>

#include "texts/dictionary.h"
#include "ui/binding_win32.h"
#include "ui/explanation.h"
#include "ui/scale.h"

namespace {

// A classic template without items, menu, class, title or font: the procedure sizes and fills
// the box itself.
struct alignas(4) BoxTemplate {
    DLGTEMPLATE dialog;
    WORD menu;
    WORD windowClass;
    WORD title;
};
static_assert(offsetof(BoxTemplate, menu) == 18, "the template is packed by WORDs");

constexpr int textId = 0xFFFF;

struct BoxRequest {
    const std::u16string* caption;
    const std::u16string* text;
};

// The text's size in layout units in the UI font: as wide as its longest line, or wrapped at
// the widest the screen allows.
SIZE textSize(HWND box, const std::u16string& text, int widest) {
    HDC dc = GetDC(box);
    HGDIOBJ previous = SelectObject(dc, ui->fontUi);
    RECT area{0, 0, toDevice(widest), 0};
    DrawTextW(dc, wide(text), -1, &area, DT_CALCRECT | DT_NOPREFIX | DT_LEFT);
    if (area.right > toDevice(widest)) {
        area = {0, 0, toDevice(widest), 0};
        DrawTextW(dc, wide(text), -1, &area, DT_CALCRECT | DT_NOPREFIX | DT_LEFT | DT_WORDBREAK);
    }
    SelectObject(dc, previous);
    ReleaseDC(box, dc);
    // A pixel more than measured, rounded up: a static wraps a line that fills it exactly.
    return {toLayout(area.right) + 2, toLayout(area.bottom) + 1};
}

void initialiseBox(HWND box, const BoxRequest& request) {
    SetWindowTextW(box, wide(*request.caption));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(ui->mainWindow, MONITOR_DEFAULTTONEAREST), &monitor);
    const int workWidth = toLayout(monitor.rcWork.right - monitor.rcWork.left);
    const int widest = std::max(200, workWidth - 160);
    const SIZE size = textSize(box, *request.text, widest);
    const ExplanationBoxLayout layout = explanationBoxLayout(size.cx, size.cy, widest);

    RECT outer{0, 0, toDevice(layout.clientWidth), toDevice(layout.clientHeight)};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(box, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(box, GWL_EXSTYLE)));
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    RECT owner{};
    GetWindowRect(ui->mainWindow, &owner);
    SetWindowPos(box, nullptr, (owner.left + owner.right - width) / 2,
                 (owner.top + owner.bottom - height) / 2, width, height, SWP_NOACTIVATE);

    HWND icon = createChild(box, L"STATIC", 0, SS_ICON, nullptr, 0);
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_INFORMATION)),
                 0);
    placeChild(icon, layout.icon.x, layout.icon.y, layout.icon.width, layout.icon.height);
    HWND text = createChild(box, L"STATIC", textId, SS_LEFT | SS_NOPREFIX, wide(*request.text), 0);
    placeChild(text, layout.text.x, layout.text.y, layout.text.width, layout.text.height);
    HWND ok =
        createChild(box, L"BUTTON", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, wide(uiText("ok")), 0);
    placeChild(ok, layout.ok.x, layout.ok.y, layout.ok.width, layout.ok.height);
    SetFocus(ok);
}

INT_PTR CALLBACK boxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // Nothing may unwind into the dialog manager.
            try {
                initialiseBox(box, *reinterpret_cast<const BoxRequest*>(lParam));
            } catch (...) {
                EndDialog(box, -1);
            }
            return FALSE;  // the focus is set
        case WM_CLOSE:
            EndDialog(box, IDOK);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(box, IDOK);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

void showExplanation(HWND owner, const std::u16string& caption, const std::u16string& text) {
    BoxTemplate boxTemplate{};
    boxTemplate.dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    boxTemplate.dialog.cx = 200;
    boxTemplate.dialog.cy = 80;
    const BoxRequest request{&caption, &text};
    if (DialogBoxIndirectParamW(ui->appInstance, &boxTemplate.dialog, owner, boxProc,
                                reinterpret_cast<LPARAM>(&request)) == -1)
        failWith("invalid");
}
