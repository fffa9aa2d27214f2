// A probe that a window test sets as a WH_GETMESSAGE hook on a program's UI thread, so that it
// runs inside the program, where Wine hands out accessible objects (it gives none across
// processes) and COM works (not inside a sent message, so the question comes posted). It
// answers the questions of probe_channel.h. Test support, never shipped.
#include <oleacc.h>
#include <windows.h>

// After windows.h, which they need.
#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

#include "probe_channel.h"

namespace {

UINT questionMessage() {
    static const UINT message = RegisterWindowMessageW(probeMessageName);
    return message;
}

std::wstring oneLine(std::wstring text) {
    for (wchar_t& c : text)
        if (c == L'\t' || c == L'\n' || c == L'\r') c = L' ';
    return text;
}

std::wstring textOf(HRESULT result, BSTR text) {
    std::wstring value = SUCCEEDED(result) && text != nullptr ? std::wstring(text) : L"";
    if (text != nullptr) SysFreeString(text);
    return oneLine(value);
}

// One object a line: its depth as two spaces each, then "object" (an IAccessible of its own)
// or "element" (a child id of its parent), its role number, name, value, screen rectangle
// (left top width height) and child id (0 for an object), separated by tabs.
void describe(IAccessible* object, const VARIANT& self, bool element, int depth,
              std::wstring& out) {
    BSTR name = nullptr, value = nullptr;
    const HRESULT named = object->get_accName(self, &name);
    const std::wstring nameText = textOf(named, name);
    const HRESULT valued = object->get_accValue(self, &value);
    const std::wstring valueText = textOf(valued, value);
    VARIANT role{};
    long roleNumber = 0;
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) roleNumber = role.lVal;
    VariantClear(&role);
    LONG left = 0, top = 0, width = 0, height = 0;
    if (FAILED(object->accLocation(&left, &top, &width, &height, self)))
        left = top = width = height = 0;
    out += std::wstring(2 * static_cast<std::size_t>(depth), L' ') +
           (element ? L"element\t" : L"object\t") + std::to_wstring(roleNumber) + L"\t" + nameText +
           L"\t" + valueText + L"\t" + std::to_wstring(left) + L" " + std::to_wstring(top) + L" " +
           std::to_wstring(width) + L" " + std::to_wstring(height) + L"\t" +
           std::to_wstring(element ? self.lVal : 0) + L"\n";
}

void walk(IAccessible* object, int depth, std::wstring& out) {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    describe(object, self, false, depth, out);
    if (depth >= 2) return;  // the main window, its children and theirs
    LONG count = 0;
    if (FAILED(object->get_accChildCount(&count)) || count <= 0) return;
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    LONG got = 0;
    if (FAILED(AccessibleChildren(object, 0, count, children.data(), &got))) return;
    for (LONG i = 0; i < got; ++i) {
        VARIANT& child = children[static_cast<std::size_t>(i)];
        IAccessible* inner = nullptr;
        if (child.vt == VT_DISPATCH && child.pdispVal != nullptr &&
            SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&inner)))) {
            // A child window's own object; where it answers nothing (Wine's window objects),
            // its client object, as a screen reader moving into the window reads it.
            VARIANT role{};
            HWND childWindow = nullptr;
            IAccessible* client = nullptr;
            if (FAILED(inner->get_accRole(self, &role)) &&  // the child's own, like the parent's
                SUCCEEDED(WindowFromAccessibleObject(inner, &childWindow)) &&
                childWindow != nullptr &&
                SUCCEEDED(AccessibleObjectFromWindow(childWindow, static_cast<DWORD>(OBJID_CLIENT),
                                                     __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&client)))) {
                inner->Release();
                inner = client;
            }
            VariantClear(&role);
            walk(inner, depth + 1, out);
            inner->Release();
        } else if (child.vt == VT_I4) {
            describe(object, child, true, depth + 1, out);
        }
        VariantClear(&child);
    }
}

std::wstring tree(HWND window) {
    IAccessible* root = nullptr;
    const HRESULT result =
        AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&root));
    if (FAILED(result) || root == nullptr) return L"! no object: " + std::to_wstring(result);
    std::wstring out;
    walk(root, 0, out);
    root->Release();
    return out;
}

// The WinEvents since "watch": event, object id and child id in hexadecimal, and the window.
HWINEVENTHOOK watching = nullptr;
std::wstring recorded;
// What a screen reader says on the events it speaks for, since "watch" or the last "said": on
// a focus, the focused object's name and value; on a live region's change, the element's name.
std::wstring said;

// The name and value of the object an event names, read as a reader reads them when the
// event comes.
std::wstring eventObjectText(HWND window, LONG object, LONG child) {
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    IAccessible* found = nullptr;
    VARIANT self{};
    std::wstring text = L"! no object";
    if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object),
                                            static_cast<DWORD>(child), &found, &self)) &&
        found != nullptr) {
        BSTR name = nullptr, value = nullptr;
        const HRESULT named = found->get_accName(self, &name);
        text = textOf(named, name);
        const HRESULT valued = found->get_accValue(self, &value);
        text += L"\t" + textOf(valued, value);
        found->Release();
    }
    VariantClear(&self);
    if (com) CoUninitialize();
    return text;
}

void CALLBACK recordEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                          DWORD) {
    wchar_t line[96];
    wsprintfW(line, L"%lx\t%lx\t%lx\t%p\n", static_cast<unsigned long>(event),
              static_cast<unsigned long>(object), static_cast<unsigned long>(child),
              static_cast<void*>(window));
    recorded += line;
    if (event == EVENT_OBJECT_FOCUS)
        said += L"focus\t" + eventObjectText(window, object, child) + L"\n";
    if (event == EVENT_OBJECT_LIVEREGIONCHANGED)
        said += L"live\t" + eventObjectText(window, object, child) + L"\n";
}

// Where a reader's next or previous step leads from a child of the main window's object:
// "navigate", "next" or "previous", and the start's child id; the answer is the name and value
// of the element reached, or "! none".
std::wstring navigate(HWND window, const std::wstring& question) {
    const std::size_t first = question.find(L'\t');
    const std::size_t second = question.find(L'\t', first + 1);
    if (first == std::wstring::npos || second == std::wstring::npos) return L"! bad question";
    const std::wstring direction = question.substr(first + 1, second - first - 1);
    VARIANT start{};
    start.vt = VT_I4;
    start.lVal = std::wcstol(question.c_str() + second + 1, nullptr, 10);
    IAccessible* root = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&root))) ||
        root == nullptr)
        return L"! no object";
    VARIANT end{};
    std::wstring text = L"! none";
    if (root->accNavigate(direction == L"next" ? NAVDIR_NEXT : NAVDIR_PREVIOUS, start, &end) ==
            S_OK &&
        end.vt == VT_I4) {
        BSTR name = nullptr, value = nullptr;
        const HRESULT named = root->get_accName(end, &name);
        text = textOf(named, name);
        const HRESULT valued = root->get_accValue(end, &value);
        text += L"\t" + textOf(valued, value) + L"\t" + std::to_wstring(end.lVal);
    }
    VariantClear(&end);
    root->Release();
    return text;
}

BOOL CALLBACK findMenuWindow(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wcscmp(name, L"#32768") != 0 || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The captions of the popup menu that shows, one a line; a separator is an empty line.
std::wstring menuItems() {
    HWND window = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findMenuWindow, reinterpret_cast<LPARAM>(&window));
    if (window == nullptr) return L"! no menu";
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
    const int count = menu == nullptr ? -1 : GetMenuItemCount(menu);
    if (count < 0) return L"! no menu";
    std::wstring out;
    for (int i = 0; i < count; ++i) {
        wchar_t caption[256] = {};
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_STRING;
        item.dwTypeData = caption;
        item.cch = 256;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item)) return L"! no item";
        if ((item.fType & MFT_SEPARATOR) == 0) out += caption;
        out += L'\n';
    }
    return out;
}

// A list item's tooltip as the list asks its parent for it when the pointer rests on the item
// (Wine's list view asks for none): "tip", the list's handle as a number, and the row.
std::wstring infoTip(const std::wstring& question) {
    const std::size_t first = question.find(L'\t');
    const std::size_t second = question.find(L'\t', first + 1);
    if (first == std::wstring::npos || second == std::wstring::npos) return L"! bad question";
    HWND list = reinterpret_cast<HWND>(
        static_cast<UINT_PTR>(std::wcstoull(question.c_str() + first + 1, nullptr, 10)));
    std::wstring text(INFOTIPSIZE, L'\0');
    NMLVGETINFOTIPW tip{};
    tip.hdr.hwndFrom = list;
    tip.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
    tip.hdr.code = LVN_GETINFOTIPW;
    tip.pszText = text.data();
    tip.cchTextMax = INFOTIPSIZE;
    tip.iItem = static_cast<int>(std::wcstol(question.c_str() + second + 1, nullptr, 10));
    SendMessageW(GetParent(list), WM_NOTIFY, tip.hdr.idFrom, reinterpret_cast<LPARAM>(&tip));
    text.resize(wcsnlen(text.c_str(), INFOTIPSIZE));
    return text;
}

// A window's text as it draws it: "lines", the window's handle as a number; the answer is the
// widest of its text's lines in its own font and its client width, in pixels.
std::wstring lineWidths(const std::wstring& question) {
    const std::size_t tab = question.find(L'\t');
    if (tab == std::wstring::npos) return L"! bad question";
    HWND shown = reinterpret_cast<HWND>(
        static_cast<UINT_PTR>(std::wcstoull(question.c_str() + tab + 1, nullptr, 10)));
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(shown)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(shown, text.data(), static_cast<int>(text.size()))));
    HDC dc = GetDC(shown);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(shown, WM_GETFONT, 0, 0)));
    LONG widest = 0;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(L'\n', start);
        const std::wstring line = text.substr(start, end - start);
        SIZE size{};
        GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
        widest = std::max(widest, size.cx);
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    SelectObject(dc, previous);
    ReleaseDC(shown, dc);
    RECT client{};
    GetClientRect(shown, &client);
    return std::to_wstring(widest) + L"\t" + std::to_wstring(client.right);
}

// The state of a window's client object as a reader reads it: "state", the window's handle as a
// number; the answer is the state's number in hexadecimal.
std::wstring stateOf(const std::wstring& question) {
    const std::size_t tab = question.find(L'\t');
    if (tab == std::wstring::npos) return L"! bad question";
    HWND shown = reinterpret_cast<HWND>(
        static_cast<UINT_PTR>(std::wcstoull(question.c_str() + tab + 1, nullptr, 10)));
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(shown, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        object == nullptr)
        return L"! no object";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT state{};
    std::wstring text = L"! no state";
    if (SUCCEEDED(object->get_accState(self, &state)) && state.vt == VT_I4) {
        wchar_t number[16];
        wsprintfW(number, L"%lx", static_cast<unsigned long>(state.lVal));
        text = number;
    }
    VariantClear(&state);
    object->Release();
    return text;
}

// Files dropped onto the window as the desktop drops them: their names, each ended by a zero
// and the list by one more, behind a DROPFILES header in movable global memory, posted as
// WM_DROPFILES. The window releases the memory (DragFinish); a drop that was not posted is freed
// here.
std::wstring drop(HWND window, const std::wstring& question) {
    std::wstring names;
    for (std::size_t tab = question.find(L'\t'); tab != std::wstring::npos;) {
        const std::size_t next = question.find(L'\t', tab + 1);
        names += question.substr(tab + 1, next == std::wstring::npos ? next : next - tab - 1);
        names += L'\0';
        tab = next;
    }
    names += L'\0';
    const SIZE_T bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (memory == nullptr) return L"! no memory";
    auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
    files->pFiles = sizeof(DROPFILES);
    files->pt = POINT{40, 40};
    files->fNC = FALSE;
    files->fWide = TRUE;
    std::copy(names.begin(), names.end(), reinterpret_cast<wchar_t*>(files + 1));
    GlobalUnlock(memory);
    if (!PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0)) {
        GlobalFree(memory);
        return L"! not posted";
    }
    return L"dropped";
}

std::wstring answerTo(HWND window, const std::wstring& question) {
    const std::wstring word = question.substr(0, question.find(L'\t'));
    if (word == L"tree") return tree(window);
    if (word == L"menu") return menuItems();
    if (word == L"tip") return infoTip(question);
    if (word == L"navigate") return navigate(window, question);
    if (word == L"lines") return lineWidths(question);
    if (word == L"state") return stateOf(question);
    if (word == L"said") {
        std::wstring text;
        text.swap(said);
        return text;
    }
    if (word == L"drop") return drop(window, question);
    if (word == L"watch") {
        if (watching == nullptr)
            watching = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, recordEvent,
                                       GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        recorded.clear();
        said.clear();
        return watching != nullptr ? L"watching" : L"! no event hook";
    }
    if (word == L"events") {
        std::wstring events;
        events.swap(recorded);
        return events;
    }
    return L"! unknown question: " + word;
}

void answer(HWND window) {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE,
                                      probeChannelName(GetCurrentProcessId()).c_str());
    if (mapping == nullptr) return;
    auto* channel = static_cast<ProbeChannel*>(
        MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(ProbeChannel)));
    if (channel != nullptr) {
        const std::wstring question(channel->question,
                                    wcsnlen(channel->question, std::size(channel->question)));
        const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        std::wstring text = answerTo(window, question);
        if (com) CoUninitialize();
        text.resize(std::min(text.size(), std::size(channel->answer) - 1));
        text.copy(channel->answer, text.size());
        channel->answer[text.size()] = L'\0';
        InterlockedExchange(&channel->answered, channel->asked);
        UnmapViewOfFile(channel);
    }
    CloseHandle(mapping);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    probeHook(int code, WPARAM removal, LPARAM message) {
    auto* msg = reinterpret_cast<MSG*>(message);
    if (code == HC_ACTION && removal == PM_REMOVE && msg->message == questionMessage()) {
        msg->message = WM_NULL;  // answered here; the window never sees it
        answer(msg->hwnd);
    }
    return CallNextHookEx(nullptr, code, removal, message);
}
