// A message hook that the window tests set on a program's thread to ask a list view's parent
// for an item's tooltip from inside the program, as the list asks when the pointer rests on the
// item: Wine sends no WM_NOTIFY between processes, and its list view asks for no info tips.
// Test support, never shipped.
#include "tip_probe.h"

extern "C" __declspec(dllexport) LRESULT CALLBACK
    tipProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE &&
        message->message == RegisterWindowMessageW(tipProbeMessage)) {
        // The request lies in the program's memory, written there by the test.
        auto* request = reinterpret_cast<TipProbeRequest*>(message->lParam);
        NMLVGETINFOTIPW tip{};
        tip.hdr.hwndFrom = request->list;
        tip.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(request->list));
        tip.hdr.code = LVN_GETINFOTIPW;
        tip.pszText = request->text;
        tip.cchTextMax = INFOTIPSIZE;
        tip.iItem = request->item;
        SendMessageW(GetParent(request->list), WM_NOTIFY, tip.hdr.idFrom,
                     reinterpret_cast<LPARAM>(&tip));
        request->done = 1;
        message->message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
