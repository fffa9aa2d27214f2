// What a screen reader finds in the programs, read inside their process by the probe (Wine gives
// no accessible object across processes), and what the keyboard reaches: every card, caption,
// hint and status half an object with its name and value in each language, kept current by a
// change and announced; the language box and the lists named; a row focused as Tab enters a
// list; Enter on a focused button runs it.
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>

#include "gui_test.h"
#include "probe.h"
#include "ui/accessible.h"

namespace {

// The painted facts: the main window's own elements, in painting order.
std::vector<AccessibleNode> paintedFacts(const std::vector<AccessibleNode>& tree) {
    std::vector<AccessibleNode> facts;
    for (const AccessibleNode& node : tree)
        if (node.depth == 1 && node.element) facts.push_back(node);
    return facts;
}

// The child windows' objects, in Z order.
std::vector<AccessibleNode> childObjects(const std::vector<AccessibleNode>& tree) {
    std::vector<AccessibleNode> objects;
    for (const AccessibleNode& node : tree)
        if (node.depth == 1 && !node.element) objects.push_back(node);
    return objects;
}

const AccessibleNode* factNamed(const std::vector<AccessibleNode>& facts,
                                const std::wstring& name) {
    for (const AccessibleNode& fact : facts)
        if (fact.name == name) return &fact;
    return nullptr;
}

std::wstring count(HWND list) { return std::to_wstring(listItemCount(list)); }

// Every figure and text the window paints has its element, and the screen shows what it says.
void expectEveryFactReadable(const Program& program, Probe& probe, ToolKind tool,
                             Language language) {
    const std::vector<AccessibleNode> tree = accessibleTree(probe);
    SCOPED_TRACE(treeText(tree));
    const std::vector<AccessibleNode> facts = paintedFacts(tree);
    const ToolTexts& shown = texts(tool, language);
    const int cards = static_cast<int>(shown.totalLabels.size());
    ASSERT_GE(facts.size(), static_cast<std::size_t>(cards) + 5);
    EXPECT_EQ(facts[0].name, toWideString(shown.title) + L"   ·   Python");
    EXPECT_FALSE(facts[1].name.empty());  // the hint
    for (int n = 0; n < cards; ++n) {
        const AccessibleNode* card = factNamed(facts, toWideString(shown.totalLabels[n]));
        ASSERT_NE(card, nullptr) << "card " << n;
        EXPECT_EQ(card->role, ROLE_SYSTEM_STATICTEXT);
        ASSERT_FALSE(card->value.empty()) << "card " << n;
        expectCard(program, n, cards, card->value);
    }
    EXPECT_NE(factNamed(facts, toWideString(shown.reportTitle)), nullptr);
    if (tool != ToolKind::Payments) {
        EXPECT_NE(factNamed(facts, toWideString(shown.tableNames[0]) + L"   ·   " +
                                       count(control(program, idInputList))),
                  nullptr);
    }
    // The footer's two halves come last: the status, then the hint.
    const AccessibleNode& status = facts[facts.size() - 2];
    EXPECT_FALSE(status.name.empty());
    expectStatus(program, status.name);
    EXPECT_FALSE(facts.back().name.empty());
}

class Accessibility : public GuiTest {};

TEST_F(Accessibility, EveryFigureIsReadableInEachToolAndLanguage) {
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        SCOPED_TRACE(programFileName(tool));
        Program& program = start(tool);
        Probe probe(program);
        ASSERT_TRUE(probe.ready());
        for (Language language : {Language::Russian, Language::Kazakh, Language::English}) {
            SCOPED_TRACE(static_cast<int>(language));
            if (language != Language::Russian) {
                ASSERT_TRUE(chooseLanguage(program, language));
            }
            expectEveryFactReadable(program, probe, tool, language);
        }
        EXPECT_EQ(closeProgram(program), 0);
    }
}

TEST_F(Accessibility, AnEditChangesTheFiguresAndAnnouncesTheStatus) {
    Program& program = start(ToolKind::Stock);
    Probe probe(program);
    ASSERT_TRUE(probe.ready());
    const std::vector<AccessibleNode> before = paintedFacts(accessibleTree(probe));
    ASSERT_GE(before.size(), 5u);
    ASSERT_EQ(probe.ask(L"watch"), L"watching");
    changeSafetyDays(program, L"10");

    const std::vector<AccessibleNode> after = paintedFacts(accessibleTree(probe));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after[2].value, before[2].value);  // the purchase cost
    expectCard(program, 0, 3, after[2].value);
    const AccessibleNode& status = after[after.size() - 2];
    EXPECT_EQ(status.name, L"Есть несохранённые изменения");
    expectStatus(program, status.name);

    const std::vector<RecordedEvent> events = recordedEvents(probe);
    const auto sent = [&](unsigned long event, long child) {
        for (const RecordedEvent& e : events)
            if (e.event == event && e.object == OBJID_CLIENT && e.child == child) return true;
        return false;
    };
    EXPECT_TRUE(sent(EVENT_OBJECT_NAMECHANGE, status.childId));
    EXPECT_TRUE(sent(EVENT_OBJECT_LIVEREGIONCHANGED, status.childId));
    EXPECT_TRUE(sent(EVENT_OBJECT_VALUECHANGE, after[2].childId));
    EXPECT_FALSE(sent(EVENT_OBJECT_NAMECHANGE, after[2].childId));  // its label stays
    endChanged(program);
}

TEST_F(Accessibility, TheLanguageBoxAndTheListsAreNamedByTheLabelsBeforeThem) {
    Program& program = start(ToolKind::Payments);
    Probe probe(program);
    ASSERT_TRUE(probe.ready());
    const auto expectLabels = [&](const std::wstring& language, const std::wstring& input,
                                  const std::wstring& report) {
        const std::vector<AccessibleNode> tree = accessibleTree(probe);
        SCOPED_TRACE(treeText(tree));
        const std::vector<int> ids = childIds(program.window);
        const std::vector<AccessibleNode> objects = childObjects(tree);
        ASSERT_EQ(objects.size(), ids.size());
        const std::pair<int, std::wstring> named[] = {
            {idLanguage, language}, {idInputList, input}, {idReportList, report}};
        for (const auto& [id, label] : named) {
            const auto at = std::find(ids.begin(), ids.end(), id) - ids.begin();
            ASSERT_GT(at, 0);
            EXPECT_EQ(ids[static_cast<std::size_t>(at) - 1], controlLabelId(id));
            EXPECT_EQ(objects[static_cast<std::size_t>(at) - 1].name, label) << id;
            // The lists carry their names themselves too; the combo box's text is its item.
            if (id != idLanguage) {
                EXPECT_EQ(objects[static_cast<std::size_t>(at)].name, label);
            }
            HWND hidden = control(program, controlLabelId(id));
            EXPECT_EQ(className(hidden), L"Static");
            EXPECT_FALSE(IsWindowVisible(hidden));
        }
    };
    const ToolTexts& russian = texts(ToolKind::Payments, Language::Russian);
    expectLabels(L"Язык интерфейса", L"Счета", toWideString(russian.reportTitle));
    ASSERT_TRUE(showTable(program, 1));
    ASSERT_TRUE(chooseLanguage(program, Language::Kazakh));
    const ToolTexts& kazakh = texts(ToolKind::Payments, Language::Kazakh);
    expectLabels(L"Интерфейс тілі", toWideString(kazakh.tableNames[1]),
                 toWideString(kazakh.reportTitle));
    EXPECT_EQ(closeProgram(program), 0);
}

LRESULT focusedRow(HWND list) {
    return ask(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
}

TEST_F(Accessibility, TabIntoAListFocusesARowAndEnterRunsTheFocusedButton) {
    Program& program = start(ToolKind::Stock);
    HWND input = control(program, idInputList);
    HWND report = control(program, idReportList);
    EXPECT_EQ(focusedRow(report), -1);
    pressKey(program, VK_TAB);  // from the input list, which has the focus at start
    ASSERT_TRUE(waitUntil([&] { return focusedRow(report) == 0; }))
        << "the report list shows no focused row";
    EXPECT_EQ(listSelectedItem(report), 0);

    ASSERT_TRUE(setListSelection(input, -1, false));
    ASSERT_EQ(focusedRow(input), -1);
    pressKey(program, VK_TAB, {VK_SHIFT});
    ASSERT_TRUE(waitUntil([&] { return focusedRow(input) == 0; }))
        << "the input list shows no focused row";
    EXPECT_EQ(listSelectedItem(input), 0);
    EXPECT_TRUE(IsWindowEnabled(control(program, cmdDelete)));

    // Back from the input list lies Delete; Enter there asks before the row goes.
    pressKey(program, VK_TAB, {VK_SHIFT});
    pressKey(program, VK_RETURN);
    HWND box = opened(program);
    ASSERT_NE(box, nullptr) << "Enter on the focused Delete button did nothing";
    EXPECT_EQ(messageBoxText(box), L"Удалить выбранную строку?\nБумага А4");
    answer(program, box, IDNO);
    EXPECT_EQ(listItemCount(input), 3);
    EXPECT_EQ(closeProgram(program), 0);
}

}  // namespace
