// What a screen-reader user is told, doing each tool's jobs by keys alone: the probe records what
// a reader says on the program's focus and live-region events (the focused object's name and
// value, the live element's name), read inside the program as a reader reads them. After every
// committed change the window announces, once, what changed and the new figures; a refusal
// announces nothing and puts the focus on the field it concerns; the table switch tells the
// table and its rows; next from a list leads to the cards.
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>

#include "gui_test.h"
#include "probe.h"
#include "tests/explanation_samples.h"

namespace {

// Keys to the window in front, as a user presses them there: a dialog or box in front takes them.
void key(UINT vk, std::initializer_list<WORD> held = {}) {
    std::vector<std::pair<WORD, bool>> keys;
    for (WORD down : held) keys.emplace_back(down, false);
    keys.emplace_back(static_cast<WORD>(vk), false);
    keys.emplace_back(static_cast<WORD>(vk), true);
    for (auto up = std::rbegin(held); up != std::rend(held); ++up) keys.emplace_back(*up, true);
    sendKeys(keys);
}

HWND focusOf(const Program& program) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(program.window, nullptr), &info);
    return info.hwndFocus;
}

// What a reader said since the last look: the live announcements, and the focus lines.
struct Heard {
    std::vector<std::wstring> live, focus;
};

Heard heard(Probe& probe) {
    Heard result;
    for (const std::wstring& line : saidSince(probe)) {
        const std::size_t tab = line.find(L'\t');
        const std::wstring kind = line.substr(0, tab);
        const std::wstring text = tab == std::wstring::npos ? L"" : line.substr(tab + 1);
        if (kind == L"live") result.live.push_back(text.substr(0, text.find(L'\t')));
        if (kind == L"focus") result.focus.push_back(text);
    }
    return result;
}

// The live lines that are announcements of a change, not the footer's status.
std::vector<std::wstring> announcements(const Heard& said, const std::wstring& status) {
    std::vector<std::wstring> lines;
    for (const std::wstring& line : said.live)
        if (line != status) lines.push_back(line);
    return lines;
}

// The cards' figures as one clause, read from the accessible tree: "Label value, label value".
std::wstring figuresOf(Probe& probe) {
    std::wstring text;
    for (const AccessibleNode& node : accessibleTree(probe)) {
        if (node.depth != 1 || !node.element || node.value.empty()) continue;
        std::wstring label = node.name;
        if (!text.empty()) {
            CharLowerBuffW(label.data(), 1);
            text += L", ";
        }
        text += label + L" " + node.value;
    }
    return text;
}

std::wstring footerStatus(Probe& probe) {
    std::vector<AccessibleNode> facts;
    for (const AccessibleNode& node : accessibleTree(probe))
        if (node.depth == 1 && node.element) facts.push_back(node);
    return facts.size() >= 2 ? facts[facts.size() - 2].name : L"";
}

// Tab, as often as it takes, until the control has the keyboard focus; false when it never
// comes there.
bool tabTo(const Program& program, HWND target) {
    bringToFront(program);
    for (int presses = 0; presses < 30; ++presses) {
        const HWND before = focusOf(program);
        if (before == target) return true;
        // A key comes through the display: each press is waited for before the next.
        key(VK_TAB);
        waitUntil([&] { return focusOf(program) != before; }, std::chrono::seconds(3));
    }
    return focusOf(program) == target;
}

// The row dialog opened by a key in the input list; Enter applies it.
HWND dialogByKey(const Program& program, UINT vk) {
    if (!tabTo(program, control(program, idInputList))) return nullptr;
    key(vk);
    return opened(program);
}

// Enter on a button of the main window, reached by Tab.
bool enterOn(const Program& program, int id) {
    if (!tabTo(program, control(program, id))) return false;
    key(VK_RETURN);
    return true;
}

// Enter in a dialog: Apply. True once it has closed and the program has refreshed.
bool enterCloses(const Program& program, HWND dialog) {
    key(VK_RETURN);
    return closed(program, dialog);
}

// Enter in a dialog whose Apply is refused: the warning's text, after Enter has closed it too.
std::wstring enterIsRefused(const Program& program, HWND dialog) {
    key(VK_RETURN);
    HWND warning = waitForOwnedWindow(program.processId, dialog);
    if (warning == nullptr) return L"(no warning)";
    const std::wstring text = messageBoxText(warning);
    key(VK_RETURN);
    if (!waitUntil([&] { return !IsWindow(warning) || !IsWindowVisible(warning); }))
        return L"(the warning stayed open)";
    settle(dialog);
    return text;
}

// The focused field holds the focus with all its text selected, and a reader said its label.
void expectFieldFocused(const Program& program, Probe& probe, HWND dialog, int index,
                        const std::wstring& labelText) {
    HWND edit = field(dialog, index);
    ASSERT_TRUE(waitUntil([&] { return focusOf(program) == edit; }))
        << "the focus is not on field " << index;
    DWORD start = 0, end = 0;
    ask(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, static_cast<DWORD>(sentText(edit).size()));
    const Heard said = heard(probe);
    ASSERT_FALSE(said.focus.empty());
    EXPECT_EQ(said.focus.back().substr(0, said.focus.back().find(L'\t')), labelText);
    EXPECT_TRUE(said.live.empty()) << said.live.front();
}

// The one announcement of a change: what changed, then the cards' figures.
void expectAnnounced(Probe& probe, const std::wstring& what) {
    const std::wstring figures = figuresOf(probe);
    const std::wstring status = footerStatus(probe);
    const std::vector<std::wstring> said = announcements(heard(probe), status);
    ASSERT_EQ(said.size(), 1u) << (said.empty() ? L"nothing" : said.back());
    EXPECT_EQ(said[0], what + L". " + figures);
    EXPECT_LE(said[0].size(), 500u);
}

// The child id (from 1, in Z order) of a child window of the main window.
long childNumber(const Program& program, HWND child) {
    const std::vector<int> ids = childIds(program.window);
    const auto at = std::find(ids.begin(), ids.end(), GetDlgCtrlID(child));
    return at == ids.end() ? -1 : static_cast<long>(at - ids.begin()) + 1;
}

// The first report row's explanation by keys: Tab to the report list, its menu's key, Explain…
// with the arrows and Enter; the box holds the text, and Escape closes it.
void expectExplainedByKeys(const Program& program, ToolKind tool) {
    ASSERT_TRUE(tabTo(program, control(program, idReportList)));
    key(VK_APPS);
    HWND menu = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (menu = findProcessWindow(program.processId, L"#32768")) != nullptr;
    })) << "no menu";
    ASSERT_TRUE(choose(program, menu, L"Объяснить…"));
    HWND box = opened(program);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(messageBoxText(box),
              wideList({sampleExplanations().at({tool, Language::Russian})})[0]);
    key(VK_ESCAPE);
    EXPECT_TRUE(closed(program, box));
}

// Whether a reader finds the button pressed.
bool pressed(const Program& program, Probe& probe, int id) {
    const std::wstring state =
        probe.ask(L"state\t" + std::to_wstring(reinterpret_cast<UINT_PTR>(control(program, id))));
    return !state.starts_with(L"!") &&
           (std::wcstoul(state.c_str(), nullptr, 16) & STATE_SYSTEM_PRESSED) != 0;
}

class Transcript : public GuiTest {};

TEST_F(Transcript, StockJobsByKeys) {
    Program& program = start(ToolKind::Stock);
    Probe probe(program);
    ASSERT_TRUE(probe.ready());
    ASSERT_EQ(probe.ask(L"watch"), L"watching");
    const ToolTexts& russian = texts(ToolKind::Stock, Language::Russian);

    // 1. A new product: Insert, the fields, Enter.
    HWND dialog = dialogByKey(program, VK_INSERT);
    ASSERT_NE(dialog, nullptr);
    {
        const Heard said = heard(probe);
        ASSERT_FALSE(said.focus.empty());
        EXPECT_EQ(said.focus.back().substr(0, said.focus.back().find(L'\t')),
                  toWideString(russian.columns[0][0]));
    }
    type(dialog, {L"Маркеры", L"3", L"4", L"5", L"6", L"150"});
    ASSERT_TRUE(enterCloses(program, dialog));
    expectAnnounced(probe, L"Строка добавлена: Маркеры");
    EXPECT_EQ(listItemCount(control(program, idInputList)), 4);

    // 2. The same product changed: Enter on its row, a field, Enter.
    dialog = dialogByKey(program, VK_RETURN);
    ASSERT_NE(dialog, nullptr);
    type(dialog, 2, L"9");
    ASSERT_TRUE(enterCloses(program, dialog));
    expectAnnounced(probe, L"Строка изменена: Маркеры");

    // 3. A refusal of one field: the box says what it said, then the field has the focus with
    // its text selected; nothing is announced, and Escape leaves everything as it was.
    dialog = dialogByKey(program, VK_RETURN);
    ASSERT_NE(dialog, nullptr);
    type(dialog, 3, L"999");
    heard(probe);
    EXPECT_EQ(enterIsRefused(program, dialog),
              toWideString(russian.columns[0][3]) + L"\nВведите целое число в диапазоне 0–365.");
    expectFieldFocused(program, probe, dialog, 3, toWideString(russian.columns[0][3]));
    key(VK_ESCAPE);
    ASSERT_TRUE(closed(program, dialog));
    EXPECT_TRUE(announcements(heard(probe), footerStatus(probe)).empty());

    // 4. The safety days, from their focused button.
    ASSERT_TRUE(enterOn(program, cmdSafety));
    dialog = opened(program);
    ASSERT_NE(dialog, nullptr);
    type(dialog, {L"10"});
    ASSERT_TRUE(enterCloses(program, dialog));
    expectAnnounced(probe, L"Дни резерва изменены: 10");

    // 5. The product deleted: Delete, then Yes, left of the default No.
    dialogByKey(program, VK_DELETE);
    HWND box = showing(program);
    ASSERT_NE(box, nullptr);
    key(VK_TAB, {VK_SHIFT});
    key(VK_RETURN);
    ASSERT_TRUE(closed(program, box));
    expectAnnounced(probe, L"Строка удалена: Маркеры");
    EXPECT_EQ(listItemCount(control(program, idInputList)), 3);

    // Undo and Redo by their keys: the deletion taken back and made again.
    ASSERT_TRUE(tabTo(program, control(program, idInputList)));
    key(VK_BACK, {VK_MENU});
    ASSERT_TRUE(waitUntil([&] { return listItemCount(control(program, idInputList)) == 4; }));
    settle(program.window);
    expectAnnounced(probe, L"Отменено: строка удалена: Маркеры");
    key(VK_BACK, {VK_MENU, VK_SHIFT});
    ASSERT_TRUE(waitUntil([&] { return listItemCount(control(program, idInputList)) == 3; }));
    settle(program.window);
    expectAnnounced(probe, L"Повторено: строка удалена: Маркеры");

    // 6. The cards, one step from the list, and one after another.
    const long list = childNumber(program, control(program, idInputList));
    ASSERT_GT(list, 0);
    std::wstring first = probe.ask(L"navigate\tnext\t" + std::to_wstring(list));
    EXPECT_EQ(first.substr(0, first.find(L'\t')), toWideString(russian.totalLabels[0]));
    const std::wstring firstId = first.substr(first.rfind(L'\t') + 1);
    const std::wstring second = probe.ask(L"navigate\tnext\t" + firstId);
    EXPECT_EQ(second.substr(0, second.find(L'\t')), toWideString(russian.totalLabels[1]));

    // 7. The sample again: a load is announced as well.
    ASSERT_TRUE(enterOn(program, cmdDemo));
    box = opened(program);  // unsaved changes: not saved
    ASSERT_NE(box, nullptr);
    heard(probe);
    key(VK_TAB);  // from Yes to No
    key(VK_RETURN);
    ASSERT_TRUE(closed(program, box));
    expectAnnounced(probe, L"Открыт пример");
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(Transcript, PaymentsTableSwitchAndRowsByKeys) {
    Program& program = start(ToolKind::Payments);
    Probe probe(program);
    ASSERT_TRUE(probe.ready());
    ASSERT_EQ(probe.ask(L"watch"), L"watching");

    // The shown table's button is pressed, the other not.
    EXPECT_TRUE(pressed(program, probe, cmdTable1));
    EXPECT_FALSE(pressed(program, probe, cmdTable2));

    // The second table, from its focused button.
    ASSERT_TRUE(enterOn(program, cmdTable2));
    ASSERT_TRUE(waitUntil([&] { return listColumnCount(control(program, idInputList)) == 3; }));
    settle(program.window);
    std::vector<std::wstring> said = announcements(heard(probe), footerStatus(probe));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], L"Таблица: Платежи, строк 6");
    EXPECT_FALSE(pressed(program, probe, cmdTable1));
    EXPECT_TRUE(pressed(program, probe, cmdTable2));

    // A payment added, then deleted.
    HWND dialog = dialogByKey(program, VK_INSERT);
    ASSERT_NE(dialog, nullptr);
    type(dialog, {L"P9", L"103", L"1000"});
    ASSERT_TRUE(enterCloses(program, dialog));
    expectAnnounced(probe, L"Строка добавлена: P9");

    // A payment of no amount: refused, and its amount has the focus.
    HWND refused = dialogByKey(program, VK_INSERT);
    ASSERT_NE(refused, nullptr);
    type(refused, {L"P10", L"103", L"0"});
    heard(probe);
    EXPECT_EQ(enterIsRefused(program, refused),
              L"Сумма, ₸\nВведите целое число в диапазоне 1–999999999.");
    expectFieldFocused(program, probe, refused, 2, L"Сумма, ₸");
    key(VK_ESCAPE);
    ASSERT_TRUE(closed(program, refused));
    EXPECT_TRUE(announcements(heard(probe), footerStatus(probe)).empty());
    dialogByKey(program, VK_DELETE);
    HWND box = showing(program);
    ASSERT_NE(box, nullptr);
    key(VK_TAB, {VK_SHIFT});
    key(VK_RETURN);
    ASSERT_TRUE(closed(program, box));
    expectAnnounced(probe, L"Строка удалена: P9");

    // Back to the invoices.
    ASSERT_TRUE(enterOn(program, cmdTable1));
    ASSERT_TRUE(waitUntil([&] { return listColumnCount(control(program, idInputList)) == 2; }));
    settle(program.window);
    said = announcements(heard(probe), footerStatus(probe));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], L"Таблица: Счета, строк 3");
    EXPECT_TRUE(pressed(program, probe, cmdTable1));
    EXPECT_FALSE(pressed(program, probe, cmdTable2));
    expectExplainedByKeys(program, ToolKind::Payments);
    endChanged(program);
}

TEST_F(Transcript, PlanRefusalOfTheScriptFocusesItsField) {
    Program& program = start(ToolKind::Plan);
    Probe probe(program);
    ASSERT_TRUE(probe.ready());
    ASSERT_EQ(probe.ask(L"watch"), L"watching");
    const ToolTexts& russian = texts(ToolKind::Plan, Language::Russian);

    HWND dialog = dialogByKey(program, VK_INSERT);
    ASSERT_NE(dialog, nullptr);
    type(dialog, {L"Z", L"Запуск", L"2", L"QQ"});
    heard(probe);
    EXPECT_EQ(enterIsRefused(program, dialog), L"Указан код задачи, которой нет в таблице.\nZ: QQ");
    expectFieldFocused(program, probe, dialog, 3, toWideString(russian.columns[0][3]));
    // Mended, the task is added and announced with its name.
    type(dialog, 3, L"-");
    ASSERT_TRUE(enterCloses(program, dialog));
    expectAnnounced(probe, L"Строка добавлена: Z (Запуск)");

    // Undone by its key: the task is gone again, named by its ID.
    ASSERT_TRUE(tabTo(program, control(program, idInputList)));
    key(VK_BACK, {VK_MENU});
    ASSERT_TRUE(waitUntil([&] { return listItemCount(control(program, idInputList)) == 5; }));
    settle(program.window);
    expectAnnounced(probe, L"Отменено: строка добавлена: Z");

    // The cards, one step from the report list.
    const long report = childNumber(program, control(program, idReportList));
    ASSERT_GT(report, 0);
    const std::wstring first = probe.ask(L"navigate\tnext\t" + std::to_wstring(report));
    EXPECT_EQ(first.substr(0, first.find(L'\t')), toWideString(russian.totalLabels[0]));
    expectExplainedByKeys(program, ToolKind::Plan);
    endChanged(program);
}

}  // namespace
