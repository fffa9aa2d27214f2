// Why a report row holds its numbers, as a user meets it: Explain… on the report list's menu
// opens a box captioned with the tool's title that holds the selected row's explanation, and a
// report row's tooltip holds the same text. The wording
// and its numbers are the portable suite's (explanation_test.cpp); here it must reach the
// screen unchanged, in each language.
#include <windows.h>

// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>

#include "gui_test.h"
#include "probe.h"
#include "tests/explanation_samples.h"
#include "ui/main_window.h"

namespace {

// The caption of Explain… in a language.
const std::wstring explainCaption[] = {L"Объяснить…", L"Түсіндіру…", L"Explain…"};

// Opens the report list's menu over the row with a right click and chooses Explain…; returns
// the box it opens, or null.
HWND explainRow(const Program& program, int row, Language language = Language::Russian) {
    HWND menu = rightClickMenu(program, control(program, idReportList), row);
    if (menu == nullptr) return nullptr;
    if (!choose(program, menu, explainCaption[static_cast<int>(language)])) return nullptr;
    return opened(program);
}

// The report row's tooltip: the list shows info tips, and its parent answers LVN_GETINFOTIPW
// for the row. Wine's list view shows none and Wine sends no WM_NOTIFY between processes, so
// the request is made inside the program, as the list would make it.
std::wstring tooltipOf(const Program& program, int row) {
    HWND report = control(program, idReportList);
    const auto styles = static_cast<DWORD>(ask(report, LVM_GETEXTENDEDLISTVIEWSTYLE));
    if ((styles & LVS_EX_INFOTIP) == 0) return L"(no info tips)";
    Probe probe(program);
    return infoTip(probe, report, row);
}

// Explain… on the first report row of the tool's sample, in the program's language now: the
// box's caption and text, then the row's tooltip; nothing else changes.
void expectExplained(Program& program, ToolKind tool, Language language) {
    // The portable suite checks each number of these texts against the report.
    const std::wstring expected = wideList({sampleExplanations().at({tool, language})})[0];
    const std::wstring title = wideList({texts(tool, language).title})[0];
    const std::wstring shown = windowText(program.window);
    HWND box = explainRow(program, 0, language);
    ASSERT_NE(box, nullptr) << "no box";
    EXPECT_EQ(windowText(box), title);
    EXPECT_EQ(answer(program, box, IDOK), expected);
    EXPECT_EQ(windowText(program.window), shown);
    EXPECT_EQ(listSelectedItem(control(program, idReportList)), 0);
    EXPECT_EQ(tooltipOf(program, 0), expected);
}

}  // namespace

class Explanation : public GuiTest {};

// Each sample's explanation stands in its box line for line: the box's text is as wide as its
// longest line, so that no statement breaks, in every language.
TEST_F(Explanation, TheBoxHoldsEachLineOfTheSamplesWhole) {
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        Program& program = start(tool);
        for (Language language : {Language::Russian, Language::Kazakh, Language::English}) {
            SCOPED_TRACE(static_cast<int>(language));
            ASSERT_TRUE(chooseLanguage(program, language));
            const std::wstring expected = wideList({sampleExplanations().at({tool, language})})[0];
            HWND box = explainRow(program, 0, language);
            ASSERT_NE(box, nullptr);
            HWND text = GetDlgItem(box, 0xFFFF);
            ASSERT_NE(text, nullptr);
            // Measured inside the program, in the box's own font.
            std::wstring widths;
            {
                Probe probe(program);
                widths = probe.ask(L"lines\t" + std::to_wstring(reinterpret_cast<UINT_PTR>(text)));
            }
            const std::size_t tab = widths.find(L'\t');
            ASSERT_NE(tab, std::wstring::npos) << widths;
            EXPECT_LE(std::stoi(widths.substr(0, tab)), std::stoi(widths.substr(tab + 1)))
                << programFileName(tool) << ": the widest line, then the box's text";
            EXPECT_EQ(answer(program, box, IDOK), expected);
        }
        EXPECT_EQ(closeProgram(program), 0);
    }
}

TEST_F(Explanation, EachToolsSampleRowExplainsItselfInRussianAndEnglish) {
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        Program& program = start(tool);
        expectExplained(program, tool, Language::Russian);
        ASSERT_TRUE(chooseLanguage(program, Language::English));
        expectExplained(program, tool, Language::English);
        EXPECT_EQ(closeProgram(program), 0);
    }
}

TEST_F(Explanation, OtherRowsOfThePaymentsSample) {
    Program& program = start(ToolKind::Payments);
    // The payments under an ID no invoice has: the sample's last report row.
    HWND box = explainRow(program, 3);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(answer(program, box, IDOK),
              wideList({noBreak(u"Счёта с таким номером нет: 109.\n"
                                u"Платежи без счёта: P5 (7~000~₸)~=~7~000~₸.")})[0]);
    // An invoice with a repeated payment, from the tooltip.
    EXPECT_EQ(
        tooltipOf(program, 1),
        wideList({noBreak(u"Выставлено: 48~000~₸.\nУчтённые платежи: P3 (30~000~₸)~=~30~000~₸.\n"
                          u"Не учтены как повторы (тот же код, счёт и сумма): P3 (30~000~₸).\n"
                          u"Долг~=~выставлено~−~оплачено: 48~000~−~30~000~=~18~000~₸.")})[0]);
    EXPECT_EQ(windowText(program.window), paymentsSampleCaption);
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(Kazakh, EachToolsSampleRowExplainsItselfInKazakh) {
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        Program& program = start(tool);
        expectExplained(program, tool, Language::Kazakh);
        EXPECT_EQ(closeProgram(program), 0);
    }
}
