// The two list views: their columns, the text of their cells, row colours and the planner's
// timeline bars.
#include "ui/lists.h"
#include "ui_test_support.h"

namespace {

Row task(const char* first, const char* last, const char* slack) {
    return {"A", "Brief", first, last, slack};
}

TEST(UiLists, ColumnsFollowTheToolAndTheShownTable) {
    StateScope state;
    ToolScope plan(ToolKind::Plan, Language::English);
    EXPECT_EQ(reportColumns(),
              (std::vector<std::u16string>{u"ID", u"Task", u"First day", u"Last day",
                                           u"Slack in days", u"Timeline"}));
    EXPECT_EQ(inputColumns(), currentToolTexts().columns[0]);
    ToolScope payments(ToolKind::Payments, Language::English);
    EXPECT_EQ(reportColumns(), currentToolTexts().resultHeaders);
    EXPECT_EQ(inputColumns(), (std::vector<std::u16string>{u"Invoice ID", u"Amount, ₸"}));
    documentState.currentTable = 1;
    EXPECT_EQ(inputColumns(),
              (std::vector<std::u16string>{u"Payment ID", u"Invoice ID", u"Amount, ₸"}));
}

TEST(UiLists, OnlyReportNumberColumnsAreGrouped) {
    struct Case {
        ToolKind tool;
        Language language;
        const char* cell;
        std::size_t column;
        bool report;
        std::u16string text;
    };
    const Case cases[] = {
        {ToolKind::Stock, Language::English, "1234", 0, true, u"1234"},  // the product name
        {ToolKind::Stock, Language::English, "1234", 1, true, u"1,234"},
        {ToolKind::Stock, Language::Russian, "1234567", 4, true, u"1 234 567"},
        {ToolKind::Stock, Language::English, "2400", 5, false, u"2400"},  // input as entered
        {ToolKind::Payments, Language::English, "101", 0, true, u"101"},
        {ToolKind::Payments, Language::English, "85000", 1, true, u"85,000"},
        {ToolKind::Plan, Language::English, "12345", 1, true, u"12345"},  // a task name
        {ToolKind::Plan, Language::English, "1234", 2, true, u"1,234"},
        {ToolKind::Plan, Language::English, "Ёлка", 1, true, u"Ёлка"},
    };
    for (const Case& c : cases) {
        ToolScope scope(c.tool, c.language);
        EXPECT_EQ(listCellText(c.cell, c.column, c.report), c.text)
            << toolKey(c.tool) << " " << c.cell << " column " << c.column;
    }
    EXPECT_EQ(userErrorOf([] { listCellText("\xC3\x28", 0, false); }), textOf("invalid"));
}

TEST(UiLists, RowsAlternateWhiteAndGreen) {
    EXPECT_EQ(rowBackground(0), 0xFFFFFFu);
    EXPECT_EQ(rowBackground(1), 0xF4F8F4u);
    EXPECT_EQ(rowBackground(2), 0xFFFFFFu);
    EXPECT_EQ(rowBackground(499), 0xF4F8F4u);
}

TEST(UiLists, BarsSitOnTheCommonDayScale) {
    struct Case {
        int trackLeft, trackRight;
        Row row;
        const char* duration;
        BarSpan expected;
    };
    const Case cases[] = {
        {100, 300, task("1", "20", "0"), "20", {100, 300, true}},      // the whole track
        {100, 300, task("1", "1", "3"), "20", {100, 110, false}},      // the first twentieth
        {100, 300, task("11", "20", "0"), "20", {200, 300, true}},     // the second half
        {100, 300, task("100", "100", "0"), "365", {154, 156, true}},  // still 2 pixels
        {0, 7, task("2", "2", "0"), "2", {4, 7, true}},                // 3.5 rounds up
        {10, 10, task("1", "1", "0"), "1", {10, 12, true}},            // no width at all
        {100, 300, task("1", "2", "00"), "20", {100, 120, false}},     // critical means "0"
        {100, 300, task("1", "2", " 0"), "20", {100, 120, false}},
    };
    for (const Case& c : cases) {
        const std::optional<BarSpan> bar =
            timelineBar(c.trackLeft, c.trackRight, c.row, c.duration);
        ASSERT_TRUE(bar.has_value()) << c.row[2] << "-" << c.row[3] << " of " << c.duration;
        EXPECT_EQ(bar->left, c.expected.left) << c.row[2] << "-" << c.row[3];
        EXPECT_EQ(bar->right, c.expected.right) << c.row[2] << "-" << c.row[3];
        EXPECT_EQ(bar->critical, c.expected.critical) << "slack '" << c.row[4] << "'";
    }
}

TEST(UiLists, RowsWithoutWholeDaysInTheProjectDrawOnlyTheTrack) {
    struct Case {
        Row row;
        const char* duration;
    };
    const Case cases[] = {
        {task("1", "2", "0"), "0"},
        {task("1", "2", "0"), "-3"},
        {task("1", "2", "0"), "2.5"},
        {task("1", "2", "0"), ""},
        {task("1.5", "2", "0"), "20"},
        {task("1", "", "0"), "20"},
        {task("-1", "2", "0"), "20"},
        {task("1", "2x", "0"), "20"},
        {task("1", "99999999999", "0"), "20"},
        {task("0", "2", "0"), "20"},
        {task("3", "2", "0"), "20"},  // outside the project
        {task("19", "21", "0"), "20"},
        {{"A", "Brief", "1", "2"}, "20"},  // no slack cell
    };
    for (const Case& c : cases)
        EXPECT_EQ(timelineBar(100, 300, c.row, c.duration), std::nullopt)
            << joinCells(c.row) << " of '" << c.duration << "'";
}

}  // namespace
