// A message hook that the window tests set on a program's thread to ask, from inside the
// program, what another process cannot read under Wine: a list item's tooltip (Wine sends no
// WM_NOTIFY between processes, and its list view asks for no info tips), and the items of an
// open popup menu (another process gets no item count for it). Test support, never shipped.
#include "window_probe.h"

#include <cwchar>

namespace {

void answerInfoTip(ProbeRequest& request) {
    NMLVGETINFOTIPW tip{};
    tip.hdr.hwndFrom = request.list;
    tip.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(request.list));
    tip.hdr.code = LVN_GETINFOTIPW;
    tip.pszText = request.text;
    tip.cchTextMax = INFOTIPSIZE;
    tip.iItem = request.item;
    SendMessageW(GetParent(request.list), WM_NOTIFY, tip.hdr.idFrom,
                 reinterpret_cast<LPARAM>(&tip));
}

BOOL CALLBACK findMenuWindow(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wcscmp(name, L"#32768") != 0 || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

void answerMenuItems(ProbeRequest& request) {
    HWND window = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findMenuWindow, reinterpret_cast<LPARAM>(&window));
    HMENU menu = window == nullptr
                     ? nullptr
                     : reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
    std::size_t used = 0;
    const int count = menu == nullptr ? 0 : GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t caption[256] = {};
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_STRING;
        item.dwTypeData = caption;
        item.cch = 256;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item)) break;
        if ((item.fType & MFT_SEPARATOR) != 0) caption[0] = L'\0';
        const std::size_t length = std::wcslen(caption);
        if (used + length + 2 > INFOTIPSIZE) break;
        std::wmemcpy(request.text + used, caption, length);
        used += length;
        request.text[used++] = L'\n';
    }
    request.text[used] = L'\0';
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    windowProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE &&
        message->message == RegisterWindowMessageW(probeMessage)) {
        // The request lies in the program's memory, written there by the test.
        auto* request = reinterpret_cast<ProbeRequest*>(message->lParam);
        if (request->question == ProbeQuestion::InfoTip)
            answerInfoTip(*request);
        else
            answerMenuItems(*request);
        request->done = 1;
        message->message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
