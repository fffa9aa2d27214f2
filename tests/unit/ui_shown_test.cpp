// What is shown, decided once: the tables' columns with their kinds, the cells' texts, the
// captions, the cards, the timeline's facts and the status line.
#include <algorithm>

#include "texts/dictionary.h"
#include "ui/shown.h"
#include "ui_test_support.h"

namespace {

// Leaves the timeline column out, so the result can be held against resultHeaders, which has no
// entry for it: the plan shows six report columns but has five headers, and five kinds come back.
std::vector<CellKind> kindsOf(const ShownTable& table) {
    std::vector<CellKind> kinds;
    for (const ShownColumn& column : table.columns)
        if (!column.timeline) kinds.push_back(column.kind);
    return kinds;
}

TEST(UiShown, ColumnsFollowTheToolAndTheShownTable) {
    // Keeps a copy of documentState, so the change of currentTable further down is undone when the
    // test ends.
    StateScope state;
    ToolScope plan(ToolKind::Plan, Language::English);
    Shown shown = buildShown();
    // Spelled out in full because the sixth header, "Timeline", is not among the plan's
    // resultHeaders. The payments report has no timeline, so below its headers can be compared
    // with the record directly.
    EXPECT_EQ(columnHeaders(shown.report),
              (std::vector<std::u16string>{u"ID", u"Task", u"First day", u"Last day",
                                           u"Slack in days", u"Timeline"}));
    EXPECT_EQ(columnHeaders(shownInputTable(shown)), currentToolTexts().columns[0]);
    ToolScope payments(ToolKind::Payments, Language::English);
    EXPECT_EQ(columnHeaders(buildShown().report), currentToolTexts().resultHeaders);
    // The temporary Shown lives until the end of the whole expression, so its table can still be
    // read here.
    EXPECT_EQ(columnHeaders(shownInputTable(buildShown())),
              (std::vector<std::u16string>{u"Invoice ID", u"Amount, ₸"}));
    documentState.currentTable = 1;
    // A Shown does not follow later changes: this one still holds the plan's tables until it is
    // built again.
    shown = buildShown();
    EXPECT_EQ(columnHeaders(shownInputTable(shown)),
              (std::vector<std::u16string>{u"Payment ID", u"Invoice ID", u"Amount, ₸"}));
    // Both input tables are present whichever one is current. The weights of each add up to 820.
    EXPECT_EQ(columnWeights(shown.tables[0]), (std::vector<int>{400, 420}));
    EXPECT_EQ(columnWeights(shown.tables[1]), (std::vector<int>{270, 260, 290}));
}

// The kinds are the tools' data; the numbers are exactly the cells that validation reads as
// whole numbers, and every list has one weight per column.
TEST(UiShown, NumberColumnsAreTheIntegerCellsAndTheReportsFigures) {
    StateScope state;
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        for (Language language : {Language::Russian, Language::Kazakh, Language::English}) {
            ToolScope scope(tool, language);
            const Shown shown = buildShown();
            const ToolRules& rules = currentToolRules();
            // An assertion that stops the test, since the loop below indexes shown.tables by the
            // rules' count and would read past the end of a shorter list.
            ASSERT_EQ(shown.tables.size(), rules.tables.size());
            for (std::size_t t = 0; t < rules.tables.size(); ++t) {
                const ShownTable& table = shown.tables[t];
                ASSERT_EQ(table.columns.size(), rules.tables[t].cellCount) << toolKey(tool);
                for (std::size_t c = 0; c < table.columns.size(); ++c) {
                    // True when some integer rule names this cell. The second payments table has a
                    // single rule, for cell 2, so its columns 0 and 1 must not be numbers even
                    // though their IDs may be all digits.
                    const bool integer = std::any_of(
                        rules.tables[t].integers.begin(), rules.tables[t].integers.end(),
                        [c](const IntegerCell& cell) { return cell.cell == c; });
                    // Comparing the two booleans catches both mistakes: a validated cell not shown
                    // as a number, and a number column that nothing validates.
                    EXPECT_EQ(table.columns[c].kind == CellKind::Number, integer)
                        << toolKey(tool) << " table " << t << " column " << c;
                    EXPECT_EQ(table.columns[c].rightAligned, integer);
                    EXPECT_FALSE(table.columns[c].grouped);  // as the user typed it
                }
            }
            const ShownTable& report = shown.report;
            // Report weights count the timeline while headers do not: for the plan that is 6
            // weights here and 5 kinds in the next check.
            ASSERT_EQ(report.columns.size(), rules.reportWeights.size()) << toolKey(tool);
            EXPECT_EQ(kindsOf(report).size(), currentToolTexts().resultHeaders.size());
            // The first report column names the row; every report figure is a number.
            EXPECT_NE(report.columns[0].kind, CellKind::Number);
            for (const ShownColumn& column : report.columns)
                EXPECT_EQ(column.grouped, column.kind == CellKind::Number && !column.timeline);
            // The timeline, where the tool has one, must be the last column.
            EXPECT_EQ(report.columns.back().timeline, rules.timeline);
        }
    }
}

// Each case fills a whole row with one text, so the column's kind alone decides whether it is
// grouped: "1234" stays as it is in stock report column 0 and becomes "1,234" in column 1.
TEST(UiShown, OnlyReportNumbersAreGroupedAndIdsStayAsWritten) {
    struct Case {
        ToolKind tool;
        // Cases that name no language run in English; the Russian one shows that the separator
        // follows the language.
        Language language = Language::English;
        const char* cell;
        std::size_t column;
        bool report;
        std::u16string text;
    };
    // clang-format off
    const Case cases[] = {
        {.tool = ToolKind::Stock, .cell = "1234", .column = 0, .report = true, .text = u"1234"},  // the product name
        {.tool = ToolKind::Stock, .cell = "1234", .column = 1, .report = true, .text = u"1,234"},
        {.tool = ToolKind::Stock, .language = Language::Russian, .cell = "1234567", .column = 4, .report = true, .text = u"1 234 567"},
        {.tool = ToolKind::Stock, .cell = "2400", .column = 5, .report = false, .text = u"2400"},  // input as entered
        {.tool = ToolKind::Payments, .cell = "0101", .column = 0, .report = true, .text = u"0101"},
        {.tool = ToolKind::Payments, .cell = "85000", .column = 1, .report = true, .text = u"85,000"},
        {.tool = ToolKind::Plan, .cell = "12345", .column = 1, .report = true, .text = u"12345"},  // a task name
        {.tool = ToolKind::Plan, .cell = "1234", .column = 2, .report = true, .text = u"1,234"},
        {.tool = ToolKind::Plan, .cell = "Ёлка", .column = 1, .report = true, .text = u"Ёлка"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Must come first: the row widths below are read from the current tool and language.
        ToolScope scope(c.tool, c.language);
        const std::size_t width = currentToolRules().tables[0].cellCount;
        DocumentState state;
        // Row(width, text) repeats the text, so stock gets six equal cells.
        state.currentDocument.tables[0] = {Row(width, c.cell)};
        state.currentReport = reportOf({Row(currentToolTexts().resultHeaders.size(), c.cell)},
                                       Row(currentToolTexts().totalLabels.size(), "0"));
        StateScope scoped(state);
        const Shown shown = buildShown();
        EXPECT_EQ(cellText(c.report ? shown.report : shown.tables[0], 0, c.column), c.text)
            << toolKey(c.tool) << " " << c.cell << " column " << c.column;
        // Outside the rows and the cells, nothing.
        EXPECT_EQ(cellText(shown.report, 1, 0), u"");
        // The columns run from 0 to width - 1, so width is the first index outside them, as row 1
        // is for the single report row.
        EXPECT_EQ(cellText(shown.tables[0], 0, width), u"");
    }
}

TEST(UiShown, CaptionsCardsTimelineAndStatusComeFromTheState) {
    ToolScope plan(ToolKind::Plan, Language::English);
    DocumentState state;
    // Brief takes days 1 to 3 and Build, which waits for it, days 4 to 7; hence the duration 7 in
    // the report's totals.
    state.currentDocument.tables[0] = {{"A", "Brief", "3", "-"}, {"B", "Build", "4", "A"}};
    state.currentReport =
        reportOf({{"A", "Brief", "1", "3", "0"}, {"B", "Build", "4", "7", "0"}}, {"7", "2", "0"});
    // Shows up twice: as the "* " before the window title and as the unsaved flag.
    state.dirty = true;
    state.statusText = uiText("changed");
    StateScope scoped(state);
    const Shown shown = buildShown();
    EXPECT_EQ(shown.title, currentToolTexts().title);
    EXPECT_EQ(shown.heading, currentToolTexts().title + u"   ·   Python");
    EXPECT_EQ(shown.windowTitle, u"* " + currentToolTexts().title + u"   —   Орвел-1 · Python");
    EXPECT_EQ(shown.tables[0].caption, currentToolTexts().tableNames[0] + u"   ·   2");
    EXPECT_EQ(shown.report.caption, currentToolTexts().reportTitle);
    ASSERT_EQ(shown.cards.size(), 3u);
    EXPECT_EQ(shown.cards[0].label, currentToolTexts().totalLabels[0]);
    // The plan has no money cards, so the figure stands without "₸".
    EXPECT_EQ(shown.cards[0].value, u"7");
    ASSERT_TRUE(shown.timeline.has_value());
    // Five headers take indexes 0 to 4, which leaves 5 for the timeline.
    EXPECT_EQ(shown.timeline->column, 5u);
    EXPECT_EQ(shown.timeline->duration, "7");
    EXPECT_EQ(shown.timeline->legend, uiText("criticalKey"));
    EXPECT_EQ(shown.status, uiText("changed"));
    EXPECT_TRUE(shown.unsaved);
    EXPECT_FALSE(shown.documentEmpty);
    // Only the stock rules turn safety days on.
    EXPECT_TRUE(shown.safety.empty());

    // An emptied table: the cards show dashes and the status says what to do.
    documentState.currentDocument.tables[0].clear();
    // The totals are present and zero, so the dash on the card comes from the empty table and not
    // from a missing figure.
    documentState.currentReport = reportOf({}, {"0", "0", "0"});
    const Shown empty = buildShown();
    EXPECT_TRUE(empty.documentEmpty);
    EXPECT_EQ(empty.cards[0].value, u"—");
    // statusText still holds the "changed" text; an empty table takes precedence over it.
    EXPECT_EQ(empty.status, uiText("empty"));
    EXPECT_EQ(empty.report.rowCount, 0u);

    // Switches the tool over the same document state, so what differs next comes from the tool's
    // rules and the safetyDays set here.
    ToolScope stock(ToolKind::Stock, Language::English);
    documentState.currentDocument.safetyDays = "14";
    const Shown safety = buildShown();
    EXPECT_EQ(safety.safety, u"Safety days   ·   14");
    EXPECT_FALSE(safety.timeline.has_value());
}

}  // namespace
