/*
 * Drives a running program from the test process through window handles and sent input, one user
 * step a call. Menu steps send real keys or mouse clicks, which go to whatever is in front, while
 * button and dialog steps address a control found by its id. A step that opens something hands
 * back its handle, or null, and the caller passes that handle to the step that answers, fills or
 * closes it. Steps that change the program wait for a visible result, and those that close a
 * window or menu then settle the main window. Nothing is remembered here between calls.
 */
#include "user.h"

#include "probe.h"

namespace {

bool shown(HWND window) { return IsWindow(window) && IsWindowVisible(window); }

}  // namespace

HWND control(const Program& program, int id) { return GetDlgItem(program.window, id); }

void bringToFront(const Program& program) {
    if (GetForegroundWindow() == program.window) return;
    SetForegroundWindow(program.window);
    waitUntil([&] { return GetForegroundWindow() == program.window; }, std::chrono::seconds(5));
}

void pressKey(const Program& program, UINT key, std::initializer_list<WORD> held) {
    bringToFront(program);
    // The held keys go down in order, then the key goes down and up, then they come up.
    std::vector<std::pair<WORD, bool>> keys;
    for (WORD down : held) keys.emplace_back(down, false);
    keys.emplace_back(static_cast<WORD>(key), false);
    keys.emplace_back(static_cast<WORD>(key), true);
    // Released in reverse, so the held keys nest: {VK_SHIFT, VK_MENU} with VK_BACK gives Shift
    // down, Alt down, Backspace down and up, Alt up, Shift up.
    for (auto up = std::rbegin(held); up != std::rend(held); ++up) keys.emplace_back(*up, true);
    sendKeys(keys);
}

namespace {

// The system's own window class for popup menus, so a menu is looked for by class within the
// process.
constexpr const wchar_t* menuClass = L"#32768";

HWND shownMenu(const Program& program) {
    HWND menu = nullptr;
    waitUntil([&] { return (menu = findProcessWindow(program.processId, menuClass)) != nullptr; },
              std::chrono::seconds(10));
    return menu;
}

bool menuClosed(const Program& program, HWND menu) {
    if (!waitUntil([&] { return !IsWindowVisible(menu) || !IsWindow(menu); })) return false;
    return settle(program.window);
}

}  // namespace

HWND rightClickMenu(const Program& program, HWND list, int row) {
    bringToFront(program);
    // The row's middle is worked out in the list's client coordinates, but the mouse needs screen
    // ones: a row from 0 to 200 across and 20 to 40 down gives (100, 30) before the conversion.
    const RECT rect = listItemRect(list, row);
    POINT at{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(list, &at);
    rightClickAt(at);
    return shownMenu(program);
}

HWND keyboardMenu(const Program& program, HWND list, UINT key, std::initializer_list<WORD> held) {
    bringToFront(program);
    // SetFocus does not reach another process's windows, so the dialog message asks the program to
    // move the focus itself; TRUE says that wParam is a control's handle.
    ask(program.window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
    pressKey(program, key, held);
    return shownMenu(program);
}

std::vector<std::wstring> menuItems(const Program& program) {
    Probe probe(program);
    return menuCaptions(probe);
}

// The caption must match whole, including the tab and shortcut text, and the first match wins.
// Place counts from 1 because the first Down lands on the first item, so the menu must have
// nothing highlighted yet. With captions A, B, an empty one and C, choosing C presses Down three
// times.
bool choose(const Program& program, HWND menu, const std::wstring& caption) {
    // The arrow keys step over separators: the item's place among the others.
    int place = 0;
    bool found = false;
    for (const std::wstring& item : menuItems(program)) {
        if (item.empty()) continue;
        ++place;
        if (item == caption) {
            found = true;
            break;
        }
    }
    // No key has been sent at this point, so the menu is still open and the caller has to dismiss
    // it.
    if (!found) return false;
    for (int i = 0; i < place; ++i) sendKeys({{VK_DOWN, false}, {VK_DOWN, true}});
    sendKeys({{VK_RETURN, false}, {VK_RETURN, true}});
    return menuClosed(program, menu);
}

bool dismiss(const Program& program, HWND menu) {
    sendKeys({{VK_ESCAPE, false}, {VK_ESCAPE, true}});
    return menuClosed(program, menu);
}

HWND openPreview(const Program& program, HWND list, const std::wstring& caption) {
    HWND menu = keyboardMenu(program, list);
    if (menu == nullptr || !choose(program, menu, caption)) return nullptr;
    return waitForOwnedWindow(program.processId, program.window, previewClass);
}

HWND click(const Program& program, int id) {
    if (!clickButton(control(program, id))) return nullptr;
    return opened(program);
}

HWND opened(const Program& program) {
    return waitForOwnedWindow(program.processId, program.window);
}

HWND showing(const Program& program) { return findOwnedWindow(program.processId, program.window); }

bool showTable(const Program& program, int table) {
    // The column count is how the switch is recognised, and table indexes the texts, so it must be
    // 0 or 1.
    const std::size_t columns =
        toolTexts(ToolKind::Payments, Language::Russian).columns[table].size();
    HWND input = control(program, idInputList);
    return clickButton(control(program, table == 0 ? cmdTable1 : cmdTable2)) &&
           waitUntil([&] { return listColumnCount(input) == static_cast<int>(columns); });
}

bool chooseLanguage(const Program& program, Language language) {
    HWND selector = control(program, idLanguage);
    // The language's numeric value serves as the selector's index, so both must keep the same
    // order. CB_SETCURSEL itself sends the parent no notification.
    ask(selector, CB_SETCURSEL, static_cast<WPARAM>(language));
    // What the selector tells its parent when the user picks an item; sent, so that the switch
    // is done when the answer comes.
    return sendCommand(program.window, idLanguage, CBN_SELCHANGE,
                       reinterpret_cast<LPARAM>(selector));
}

HWND closeWindow(const Program& program) {
    // Posted, because a sent WM_CLOSE would not return while the program waits for its question to
    // be answered.
    PostMessageW(program.window, WM_CLOSE, 0, 0);
    HWND question = nullptr;
    waitUntil([&] {
        question = findOwnedWindow(program.processId, program.window);
        return question != nullptr || !isRunning(program);
    });
    return question;
}

std::wstring answer(const Program& program, HWND box, int button) {
    if (box == nullptr) return L"(no message box)";
    if (GetDlgItem(box, button) == nullptr) return L"(no button " + std::to_wstring(button) + L")";
    // Read before the button is pressed, since the text goes with the box.
    const std::wstring message = messageBoxText(box);
    pressButton(box, button);
    if (!closed(program, box)) return L"(still open) " + message;
    return message;
}

bool closed(const Program& program, HWND window) {
    // A null or already destroyed handle counts as closed at once, so check that the window opened
    // before relying on this.
    if (!waitUntil([&] { return !shown(window); })) return false;
    // The program carries on with the command that the window interrupted before it reads
    // the next message: once it answers, the command is done.
    settle(program.window);
    return true;
}

HWND label(HWND dialog, int field) { return GetDlgItem(dialog, labelId + field); }

HWND field(HWND dialog, int field) { return GetDlgItem(dialog, editId + field); }

HWND hint(HWND dialog) { return GetDlgItem(dialog, hintId); }

void type(HWND dialog, const Cells& texts) {
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) type(dialog, i, texts[i]);
}

void type(HWND dialog, int index, const std::wstring& text) {
    setControlText(field(dialog, index), text);
}

Cells fields(HWND dialog) {
    Cells texts;
    // The number of texts gathered so far is the next field's index; the first id without a
    // control ends the loop, so field ids must run without gaps.
    for (HWND edit; (edit = field(dialog, static_cast<int>(texts.size()))) != nullptr;)
        texts.push_back(sentText(edit));
    return texts;
}

std::wstring apply(const Program& program, HWND dialog) {
    if (!clickButton(GetDlgItem(dialog, IDOK))) return L"(Apply is disabled)";
    HWND warning = nullptr;
    // Apply ends in one of two ways: a refusal opens a warning owned by the dialog, which stays,
    // and an acceptance hides the dialog. Waiting for either avoids sitting out the full wait on
    // the other.
    const bool done = waitUntil([&] {
        warning = findOwnedWindow(program.processId, dialog);
        return warning != nullptr || !shown(dialog);
    });
    if (!done) return L"(the dialog neither closed nor warned)";
    if (warning != nullptr) {
        const std::wstring text = windowText(warning) + L" | " + messageBoxText(warning);
        pressOk(warning);
        if (!closed(program, warning)) return L"(the warning stayed open) " + text;
        return text;
    }
    settle(program.window);
    // Looks once without waiting, which is why the settling comes first: a box that the applied
    // change brings up over the main window is reported here.
    if (HWND next = showing(program))
        return L"(the dialog closed, then came: " + messageBoxText(next) + L")";
    return L"";
}

bool cancel(const Program& program, HWND dialog) {
    return clickButton(GetDlgItem(dialog, IDCANCEL)) && closed(program, dialog);
}
