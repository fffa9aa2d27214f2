// The main window's client object: the system's own for the child windows, beside one simple
// element per painted fact. The accessibility library is loaded from the system folder the
// first time a client asks, so that a program nobody reads with a screen reader never loads it.
#include "ui/accessible_win32.h"

#include <algorithm>
#include <string>

#include "texts/dictionary.h"
#include "ui/binding_win32.h"
#include "ui/scale.h"

namespace {

// Both of the accessibility libraries' entry points, and the one of automation's text.
bool librariesUsable() {
    const Accessibility& library = accessibility();
    return library.CreateStdAccessibleObject != nullptr && library.LresultFromObject != nullptr &&
           automationText().SysAllocString != nullptr;
}

// The painted facts' child ids: far above the child windows' own, whatever their number.
constexpr LONG firstItemId = 0x10000;

LONG itemId(std::size_t index) { return firstItemId + static_cast<LONG>(index); }

// The painted fact a child id names, or -1 for the object itself and the child windows.
int itemIndexOf(const VARIANT& child, std::size_t count) {
    if (child.vt != VT_I4 || child.lVal < firstItemId) return -1;
    const auto index = static_cast<std::size_t>(child.lVal - firstItemId);
    return index < count ? static_cast<int>(index) : -1;
}

HRESULT giveText(const std::u16string& text, BSTR* out) {
    if (out == nullptr) return E_INVALIDARG;
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    *out = automationText().SysAllocString(wide(text));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

RECT screenRectOf(HWND window, const LayoutRect& place) {
    const DeviceEdges edges = toDeviceEdges(place);
    RECT rect{edges.left, edges.top, edges.right, edges.bottom};
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The children as a client reads them (AccessibleChildren): the child windows as the system's
// object gives them, then the painted facts.
class ChildList final : public IEnumVARIANT {
public:
    explicit ChildList(std::vector<VARIANT> items) : children(std::move(items)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (iid != __uuidof(IUnknown) && iid != __uuidof(IEnumVARIANT)) return E_NOINTERFACE;
        *out = static_cast<IEnumVARIANT*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = --references;
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG wanted, VARIANT* out, ULONG* given) override {
        if (out == nullptr) return E_POINTER;
        ULONG n = 0;
        for (; n < wanted && position < children.size(); ++n, ++position) {
            out[n] = children[position];
            if (out[n].vt == VT_DISPATCH && out[n].pdispVal != nullptr) out[n].pdispVal->AddRef();
        }
        if (given != nullptr) *given = n;
        return n == wanted ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        position = std::min(children.size(), position + count);
        return position < children.size() ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        position = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
        if (out != nullptr) *out = nullptr;
        return E_NOTIMPL;
    }

private:
    ~ChildList() {
        for (VARIANT& child : children)
            if (child.vt == VT_DISPATCH && child.pdispVal != nullptr) child.pdispVal->Release();
    }
    std::vector<VARIANT> children;
    std::size_t position = 0;
    LONG references = 1;
};

class MainWindowObject final : public IAccessible, public IEnumVARIANT {
public:
    MainWindowObject(HWND shown, IAccessible* system) : window(shown), standard(system) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible))
            *out = static_cast<IAccessible*>(this);
        else if (iid == __uuidof(IEnumVARIANT))
            *out = static_cast<IEnumVARIANT*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = --references;
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: clients call IAccessible's methods directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count != nullptr) *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info != nullptr) *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return alive() ? standard->get_accParent(parent) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (count == nullptr) return E_POINTER;
        if (!alive()) return E_FAIL;
        LONG windows = 0;
        if (FAILED(standard->get_accChildCount(&windows))) windows = 0;
        *count = windows + static_cast<LONG>(items().size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (!alive()) return E_FAIL;
        if (itemIndexOf(child, items().size()) >= 0) return S_FALSE;  // a simple element
        return standard->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return itemTextOr(child, &AccessibleItem::name, name,
                          [&] { return standard->get_accName(child, name); });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return itemTextOr(child, &AccessibleItem::value, value,
                          [&] { return standard->get_accValue(child, value); });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return forItemOr(child, text, [&] { return standard->get_accDescription(child, text); });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return itemNumberOr(child, ROLE_SYSTEM_STATICTEXT, role,
                            [&] { return standard->get_accRole(child, role); });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return itemNumberOr(child, STATE_SYSTEM_READONLY, state,
                            [&] { return standard->get_accState(child, state); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override {
        return forItemOr(child, text, [&] { return standard->get_accHelp(child, text); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        if (!alive()) return E_FAIL;
        if (itemIndexOf(child, items().size()) >= 0) return DISP_E_MEMBERNOTFOUND;
        return standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override {
        return forItemOr(child, text,
                         [&] { return standard->get_accKeyboardShortcut(child, text); });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return alive() ? standard->get_accFocus(focus) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return alive() ? standard->get_accSelection(selection) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return forItemOr(child, action,
                         [&] { return standard->get_accDefaultAction(child, action); });
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        if (!alive()) return E_FAIL;
        if (itemIndexOf(child, items().size()) >= 0) return DISP_E_MEMBERNOTFOUND;
        return standard->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
            return E_POINTER;
        if (!alive()) return E_FAIL;
        const std::vector<AccessibleItem> facts = items();
        const int index = itemIndexOf(child, facts.size());
        if (index < 0) return standard->accLocation(left, top, width, height, child);
        const RECT rect = screenRectOf(window, facts[static_cast<std::size_t>(index)].place);
        *left = rect.left;
        *top = rect.top;
        *width = rect.right - rect.left;
        *height = rect.bottom - rect.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (!alive()) return E_FAIL;
        if (itemIndexOf(start, items().size()) >= 0) {
            if (end != nullptr) end->vt = VT_EMPTY;
            return S_FALSE;
        }
        return standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
        if (hit == nullptr) return E_POINTER;
        if (!alive()) return E_FAIL;
        // A child window covers what is painted under it; elsewhere the last fact painted there.
        const HRESULT system = standard->accHitTest(x, y, hit);
        if (FAILED(system) || hit->vt != VT_I4 || hit->lVal != CHILDID_SELF) return system;
        const std::vector<AccessibleItem> facts = items();
        const POINT point{x, y};
        for (std::size_t i = facts.size(); i-- > 0;) {
            const RECT rect = screenRectOf(window, facts[i].place);
            if (PtInRect(&rect, point)) {
                hit->lVal = itemId(i);
                return S_OK;
            }
        }
        return system;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!alive()) return E_FAIL;
        if (itemIndexOf(child, items().size()) >= 0) return DISP_E_MEMBERNOTFOUND;
        return standard->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

    // IEnumVARIANT: a fresh list of the children for every Reset, as they stand then.
    HRESULT STDMETHODCALLTYPE Next(ULONG wanted, VARIANT* out, ULONG* given) override {
        if (list == nullptr) Reset();
        return list != nullptr ? list->Next(wanted, out, given) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        if (list == nullptr) Reset();
        return list != nullptr ? list->Skip(count) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        if (list != nullptr) list->Release();
        list = alive() ? new ChildList(children()) : nullptr;
        return list != nullptr ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
        if (out != nullptr) *out = nullptr;
        return E_NOTIMPL;
    }

private:
    ~MainWindowObject() {
        if (list != nullptr) list->Release();
        standard->Release();
    }

    // The window's state is read only while the window and the program's record exist.
    bool alive() const { return ui != nullptr && IsWindow(window) && window == ui->mainWindow; }

    std::vector<AccessibleItem> items() const {
        if (!alive()) return {};
        return currentAccessibleItems();
    }

    std::vector<VARIANT> children() const {
        std::vector<VARIANT> all;
        LONG windows = 0;
        if (SUCCEEDED(standard->get_accChildCount(&windows)) && windows > 0) {
            all.resize(static_cast<std::size_t>(windows));
            IEnumVARIANT* system = nullptr;
            ULONG got = 0;
            if (SUCCEEDED(standard->QueryInterface(__uuidof(IEnumVARIANT),
                                                   reinterpret_cast<void**>(&system)))) {
                system->Reset();
                system->Next(static_cast<ULONG>(windows), all.data(), &got);
                system->Release();
            } else {
                for (LONG i = 0; i < windows; ++i) {
                    VARIANT id{};
                    id.vt = VT_I4;
                    id.lVal = i + 1;
                    IDispatch* object = nullptr;
                    if (standard->get_accChild(id, &object) == S_OK && object != nullptr) {
                        all[got].vt = VT_DISPATCH;
                        all[got].pdispVal = object;
                    } else {
                        all[got] = id;
                    }
                    ++got;
                }
            }
            all.resize(got);
        }
        const std::size_t facts = items().size();
        for (std::size_t i = 0; i < facts; ++i) {
            VARIANT id{};
            id.vt = VT_I4;
            id.lVal = itemId(i);
            all.push_back(id);
        }
        return all;
    }

    // The painted facts have no description, help, shortcut or action.
    template <typename System>
    HRESULT forItemOr(const VARIANT& child, BSTR* text, System system) {
        if (!alive()) return E_FAIL;
        if (itemIndexOf(child, items().size()) < 0) return system();
        if (text != nullptr) *text = nullptr;
        return S_FALSE;
    }

    // A painted fact's name or value; the system's answer for the rest.
    template <typename System>
    HRESULT itemTextOr(const VARIANT& child, std::u16string AccessibleItem::*field, BSTR* text,
                       System system) {
        if (!alive()) return E_FAIL;
        const std::vector<AccessibleItem> facts = items();
        const int index = itemIndexOf(child, facts.size());
        if (index < 0) return system();
        return giveText(facts[static_cast<std::size_t>(index)].*field, text);
    }

    // A painted fact's role or state, the same for every one; the system's for the rest.
    template <typename System>
    HRESULT itemNumberOr(const VARIANT& child, LONG number, VARIANT* out, System system) {
        if (out == nullptr) return E_POINTER;
        if (!alive()) return E_FAIL;
        if (itemIndexOf(child, items().size()) < 0) return system();
        out->vt = VT_I4;
        out->lVal = number;
        return S_OK;
    }

    HWND window;
    IAccessible* standard;
    ChildList* list = nullptr;
    LONG references = 1;
};

}  // namespace

LRESULT answerGetObject(HWND window, WPARAM wParam, LPARAM lParam) {
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT) || ui == nullptr ||
        window != ui->mainWindow || ui->reportList == nullptr)
        return DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
    if (!librariesUsable()) return DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
    const Accessibility& library = accessibility();
    IAccessible* standard = nullptr;
    if (FAILED(library.CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                 reinterpret_cast<void**>(&standard))) ||
        standard == nullptr)
        return DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
    auto* object = new MainWindowObject(window, standard);
    const LRESULT result =
        library.LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object));
    object->Release();
    return result;
}

void createControlLabel(int id) {
    // Hidden: it paints nothing and Tab passes it by; the proxies still read it.
    CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, ui->mainWindow,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlLabelId(id))),
                    ui->appInstance, nullptr);
}

// Only a changed text is set: setting one repaints.
static void setTextIfChanged(HWND window, const std::u16string& text) {
    if (window == nullptr) return;
    wchar_t now[256] = {};
    GetWindowTextW(window, now, 256);
    if (text != reinterpret_cast<const char16_t*>(now)) SetWindowTextW(window, wide(text));
}

void updateControlLabels(const Shown& shown) {
    const std::pair<int, const std::u16string*> labels[] = {
        {idLanguage, &uiText("languageLabel")},
        {idInputList, &shownInputTable(shown).name},
        {idReportList, &shown.report.caption},
    };
    for (const auto& [id, text] : labels)
        setTextIfChanged(GetDlgItem(ui->mainWindow, controlLabelId(id)), *text);
    // A list paints no text of its own, and a client object without a list proxy (Wine's) takes
    // its name from there; a combo box's text is its selected item and stays.
    setTextIfChanged(ui->inputList, shownInputTable(shown).name);
    setTextIfChanged(ui->reportList, shown.report.caption);
}

std::vector<AccessibleItem> currentAccessibleItems() {
    return accessibleItems(ui->shown, ui->layoutWidth, ui->layoutHeight, ui->layout.reportTop);
}

void announceChanges(const std::vector<AccessibleItem>& before) {
    const std::vector<AccessibleItem> after = currentAccessibleItems();
    if (before.size() != after.size()) return;  // the first refresh: nobody has read them yet
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i].name != before[i].name) {
            NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, ui->mainWindow, OBJID_CLIENT, itemId(i));
            // A live region: read out without the user's moving there.
            if (after[i].part == PaintedPart::Status)
                NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, ui->mainWindow, OBJID_CLIENT,
                               itemId(i));
        }
        if (after[i].value != before[i].value)
            NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, ui->mainWindow, OBJID_CLIENT, itemId(i));
    }
}
