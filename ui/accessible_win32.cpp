// The main window's client object: the system's own for the child windows, beside one simple
// element per painted fact. The accessibility library is loaded from the system folder the
// first time a client asks, so that a program nobody reads with a screen reader never loads it.
#include "ui/accessible_win32.h"

#include <algorithm>
#include <optional>
#include <string>

#include "texts/dictionary.h"
#include "ui/binding_win32.h"
#include "ui/buttons.h"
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

// The live element that tells what a change did: not painted and not among the children, named
// by the events that announce a change.
constexpr LONG announcementId = firstItemId - 1;

bool isAnnouncement(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == announcementId;
}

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

// The announcement, placed where the footer's status is painted, which a reader may show.
AccessibleItem announcementItem() {
    AccessibleItem item{PaintedPart::None, ui->announcement, {}, {}};
    for (const AccessibleItem& fact : currentAccessibleItems())
        if (fact.part == PaintedPart::Status) item.place = fact.place;
    return item;
}

// Set once a client has asked for the window's object: before that, nobody reads the window,
// and the accessibility libraries stay unloaded.
bool readerAsked = false;

// The system's accessibility property service, made once a reader has asked for the window's
// object; none where the system has none.
IAccPropServices* propertyService() {
    // {B5F8350B-0548-48B1-A6EE-88BD00B4A5E7} and {6E26E776-04F0-495D-80E4-3330352E3169}
    static constexpr GUID serviceClass{
        0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
    static constexpr GUID serviceInterface{
        0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
    static IAccPropServices* const service = [] {
        const ComponentObjects& com = componentObjects();
        IAccPropServices* made = nullptr;
        if (com.CoInitializeEx == nullptr || com.CoCreateInstance == nullptr) return made;
        // Kept for the life of the process, as the libraries are.
        if (FAILED(com.CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return made;
        if (FAILED(com.CoCreateInstance(serviceClass, nullptr, CLSCTX_INPROC_SERVER,
                                        serviceInterface, reinterpret_cast<void**>(&made))))
            made = nullptr;
        return made;
    }();
    return readerAsked ? service : nullptr;
}

// A property of an object of the window, for the readers that take it from the service. Where
// the service cannot keep it (Wine's answers E_NOTIMPL) the object goes without: the events
// still name it, and the text is the same.
void annotate(HWND window, LONG child, const GUID& property, LONG value) {
    IAccPropServices* service = propertyService();
    if (service == nullptr) return;
    VARIANT number{};
    number.vt = VT_I4;
    number.lVal = value;
    service->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), static_cast<DWORD>(child),
                         property, number);
}

// A live region's politeness, read by a reader when the element raises a live-region event:
// polite waits for what it is saying.
void makePolite(LONG child) {
    // {C12BCD8E-2A8E-4950-8AE7-3625111D58EB}
    static constexpr GUID liveSetting{
        0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
    constexpr LONG polite = 1;
    annotate(ui->mainWindow, child, liveSetting, polite);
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

// What the objects a client holds share: one count of references, the last Release deleting the
// object, and IDispatch, which clients do not use: they call IAccessible's methods directly.
class AccessibleObject : public IAccessible {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = --references;
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }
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

protected:
    AccessibleObject() = default;
    virtual ~AccessibleObject() = default;

private:
    LONG references = 1;
};

class MainWindowObject final : public AccessibleObject, public IEnumVARIANT {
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
    // One count for both interfaces.
    ULONG STDMETHODCALLTYPE AddRef() override { return AccessibleObject::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return AccessibleObject::Release(); }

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
        if (isAnnouncement(child) || itemIndexOf(child, items().size()) >= 0)
            return S_FALSE;  // a simple element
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
        if (isElement(child)) return DISP_E_MEMBERNOTFOUND;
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
        if (isElement(child)) return DISP_E_MEMBERNOTFOUND;
        return standard->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
            return E_POINTER;
        if (!alive()) return E_FAIL;
        const std::optional<AccessibleItem> element = elementOf(child);
        if (!element) return standard->accLocation(left, top, width, height, child);
        const RECT rect = screenRectOf(window, element->place);
        *left = rect.left;
        *top = rect.top;
        *width = rect.right - rect.left;
        *height = rect.bottom - rect.top;
        return S_OK;
    }
    // Next and previous lead along the painted facts in painting order, and from either list
    // to the first card, so that the figures a change moves are one step from where the user
    // works; the rest is the system's.
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (end == nullptr) return E_POINTER;
        if (!alive()) return E_FAIL;
        const std::vector<AccessibleItem> facts = items();
        const int index = itemIndexOf(start, facts.size());
        const bool next = direction == NAVDIR_NEXT || direction == NAVDIR_DOWN;
        const bool previous = direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP;
        std::optional<std::size_t> to;
        if (index >= 0 && (next || previous))
            to = neighbourFact(facts, static_cast<std::size_t>(index), next);
        else if (index < 0 && next && startsAtList(start))
            to = firstCard(facts);
        else if (index < 0 && !isAnnouncement(start))
            return standard->accNavigate(direction, start, end);
        end->vt = VT_EMPTY;
        if (!to) return S_FALSE;
        end->vt = VT_I4;
        end->lVal = itemId(*to);
        return S_OK;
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
        if (isElement(child)) return DISP_E_MEMBERNOTFOUND;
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

    // The painted fact or the announcement a child id names; none for the object itself and
    // the child windows.
    std::optional<AccessibleItem> elementOf(const VARIANT& child) const {
        if (isAnnouncement(child)) return announcementItem();
        std::vector<AccessibleItem> facts = items();
        const int index = itemIndexOf(child, facts.size());
        if (index < 0) return std::nullopt;
        return std::move(facts[static_cast<std::size_t>(index)]);
    }
    bool isElement(const VARIANT& child) const {
        return isAnnouncement(child) || itemIndexOf(child, items().size()) >= 0;
    }

    // A child id of the system's object that names one of the two lists: the child windows
    // count from 1 in Z order.
    bool startsAtList(const VARIANT& start) const {
        if (start.vt != VT_I4 || start.lVal < 1 || start.lVal >= announcementId) return false;
        HWND child = GetWindow(window, GW_CHILD);
        for (LONG n = 1; child != nullptr && n < start.lVal; ++n)
            child = GetWindow(child, GW_HWNDNEXT);
        return child != nullptr && (child == ui->inputList || child == ui->reportList);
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
        if (!isElement(child)) return system();
        if (text != nullptr) *text = nullptr;
        return S_FALSE;
    }

    // A painted fact's name or value; the system's answer for the rest.
    template <typename System>
    HRESULT itemTextOr(const VARIANT& child, std::u16string AccessibleItem::*field, BSTR* text,
                       System system) {
        if (!alive()) return E_FAIL;
        const std::optional<AccessibleItem> element = elementOf(child);
        if (!element) return system();
        return giveText((*element).*field, text);
    }

    // A painted fact's role or state, the same for every one; the system's for the rest.
    template <typename System>
    HRESULT itemNumberOr(const VARIANT& child, LONG number, VARIANT* out, System system) {
        if (out == nullptr) return E_POINTER;
        if (!alive()) return E_FAIL;
        if (!isElement(child)) return system();
        out->vt = VT_I4;
        out->lVal = number;
        return S_OK;
    }

    HWND window;
    IAccessible* standard;
    ChildList* list = nullptr;
};

// A table button's client object: the system's, with the pressed state added for the button of
// the table the input list shows, which an owner-drawn button cannot tell by itself.
class TableButtonObject final : public AccessibleObject {
public:
    TableButtonObject(HWND shown, IAccessible* system) : button(shown), standard(system) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (iid != __uuidof(IUnknown) && iid != __uuidof(IDispatch) && iid != __uuidof(IAccessible))
            return E_NOINTERFACE;
        *out = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }

    // The state: the system's, or what a button is where the system gives none (Wine's).
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (state == nullptr) return E_POINTER;
        const HRESULT system = standard->get_accState(child, state);
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return system;
        if (FAILED(system) || state->vt != VT_I4) {
            state->vt = VT_I4;
            state->lVal =
                STATE_SYSTEM_FOCUSABLE | (GetFocus() == button ? STATE_SYSTEM_FOCUSED : 0);
        }
        if (ui != nullptr && IsWindow(ui->mainWindow) &&
            tableButtonPressed(ui->shown, GetDlgCtrlID(button)))
            state->lVal |= STATE_SYSTEM_PRESSED;
        return S_OK;
    }

    // Everything else is the system's.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return standard->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return standard->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return standard->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return standard->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return standard->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override {
        return standard->get_accHelp(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override {
        return standard->get_accKeyboardShortcut(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return standard->get_accFocus(focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return standard->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return standard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
        return standard->accHitTest(x, y, hit);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard->put_accValue(child, value);
    }

private:
    ~TableButtonObject() { standard->Release(); }
    HWND button;
    IAccessible* standard;
};

constexpr UINT_PTR tableButtonSubclass = 1;

LRESULT CALLBACK tableButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR) {
    if (message == WM_NCDESTROY) RemoveWindowSubclass(button, tableButtonProc, tableButtonSubclass);
    if (message != WM_GETOBJECT || static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT) ||
        !librariesUsable())
        return DefSubclassProc(button, message, wParam, lParam);
    readerAsked = true;
    const Accessibility& library = accessibility();
    IAccessible* standard = nullptr;
    if (FAILED(library.CreateStdAccessibleObject(button, OBJID_CLIENT, __uuidof(IAccessible),
                                                 reinterpret_cast<void**>(&standard))) ||
        standard == nullptr)
        return DefSubclassProc(button, message, wParam, lParam);
    auto* object = new TableButtonObject(button, standard);
    const LRESULT result =
        library.LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object));
    object->Release();
    return result;
}

}  // namespace

void watchTableButton(HWND button) {
    if (button != nullptr) SetWindowSubclass(button, tableButtonProc, tableButtonSubclass, 0);
}

LRESULT answerGetObject(HWND window, WPARAM wParam, LPARAM lParam) {
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT) || ui == nullptr ||
        window != ui->mainWindow || ui->reportList == nullptr)
        return DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
    if (!librariesUsable()) return DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
    readerAsked = true;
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
            if (after[i].part == PaintedPart::Status) {
                makePolite(itemId(i));
                NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, ui->mainWindow, OBJID_CLIENT,
                               itemId(i));
            }
        }
        if (after[i].value != before[i].value)
            NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, ui->mainWindow, OBJID_CLIENT, itemId(i));
    }
}

void announceWindowChange(const Announced& told) {
    // A window not yet shown has nobody to tell: the start's own loads are not announced.
    if (ui == nullptr || ui->mainWindow == nullptr || !IsWindowVisible(ui->mainWindow)) return;
    if (told.kind == AnnouncedKind::TableShown) {
        // Both buttons' pressed states have changed: the one shown now is pressed.
        for (int id : {cmdTable1, cmdTable2})
            if (HWND button = GetDlgItem(ui->mainWindow, id))
                NotifyWinEvent(EVENT_OBJECT_STATECHANGE, button, OBJID_CLIENT, CHILDID_SELF);
    }
    ui->announcement = announcementText(told, ui->shown);
    makePolite(announcementId);
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, ui->mainWindow, OBJID_CLIENT, announcementId);
}
