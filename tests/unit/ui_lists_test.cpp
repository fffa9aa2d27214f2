// The two list views: row colours and the planner's timeline bars.
#include "ui/lists.h"
#include "ui_test_support.h"

namespace {

// Checks the helpers behind the list views: the row colour, a timeline bar's pixel span, the
// wording of a timeline cell and the row that takes the focus. The timeline tests build a Row with
// task(), wrap it in a Report with reportOf() and hand report.row(0) to the helper, mostly with
// criticalTask() supplying the critical flag. Days, slack and duration stay text all the way, so
// number parsing is exercised along with the arithmetic. The wording also depends on the language
// set through ToolScope, which has to be in place before the call.
Row task(const char* first, const char* last, const char* slack) {
    return {"A", "Brief", first, last, slack};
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
    // clang-format off
    const Case cases[] = {
        {.trackLeft = 100, .trackRight = 300, .row = task("1", "20", "0"), .duration = "20", .expected = {100, 300, true}},  // the whole track
        {.trackLeft = 100, .trackRight = 300, .row = task("1", "1", "3"), .duration = "20", .expected = {100, 110, false}},  // the first twentieth
        {.trackLeft = 100, .trackRight = 300, .row = task("11", "20", "0"), .duration = "20", .expected = {200, 300, true}},  // the second half
        {.trackLeft = 100, .trackRight = 300, .row = task("100", "100", "0"), .duration = "365", .expected = {154, 156, true}},  // still 2 pixels
        {.trackLeft = 0, .trackRight = 7, .row = task("2", "2", "0"), .duration = "2", .expected = {4, 7, true}},  // 3.5 rounds up
        {.trackLeft = 10, .trackRight = 10, .row = task("1", "1", "0"), .duration = "1", .expected = {10, 10, true}},  // no width at all
        {.trackLeft = 100, .trackRight = 300, .row = task("365", "365", "0"), .duration = "365", .expected = {298, 300, true}},  // the last day of more days than pixels
        {.trackLeft = 100, .trackRight = 300, .row = task("500", "500", "0"), .duration = "500", .expected = {298, 300, true}},
        {.trackLeft = 100, .trackRight = 101, .row = task("1", "1", "0"), .duration = "9", .expected = {100, 101, true}},  // a track narrower than a bar
        {.trackLeft = 100, .trackRight = 300, .row = task("1", "2", "00"), .duration = "20", .expected = {100, 120, false}},  // critical means "0"
        {.trackLeft = 100, .trackRight = 300, .row = task("1", "2", " 0"), .duration = "20", .expected = {100, 120, false}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Whether it is critical is the record's rule for the row.
        const Report report = reportOf({c.row}, {});
        const std::optional<BarSpan> bar = timelineBar(c.trackLeft, c.trackRight, report.row(0),
                                                       c.duration, criticalTask(report.row(0)));
        // Has to end the test on failure, because the checks below dereference the optional.
        ASSERT_TRUE(bar.has_value()) << c.row[2] << "-" << c.row[3] << " of " << c.duration;
        EXPECT_EQ(bar->left, c.expected.left) << c.row[2] << "-" << c.row[3];
        EXPECT_EQ(bar->right, c.expected.right) << c.row[2] << "-" << c.row[3];
        EXPECT_EQ(bar->critical, c.expected.critical) << "slack '" << c.row[4] << "'";
    }
}

// The result is nullopt, not an empty span, when a value is no whole number of days or the range
// does not fit 1..duration. Critical is passed as true throughout, so the flag alone cannot bring
// up a bar. Day 0 fails because days start at 1, 19 to 21 runs past 20, and 99999999999 does not
// fit in 32 bits. The four-cell row has good days and is still refused.
TEST(UiLists, RowsWithoutWholeDaysInTheProjectDrawOnlyTheTrack) {
    struct Case {
        Row row;
        const char* duration;
    };
    // clang-format off
    const Case cases[] = {
        {.row = task("1", "2", "0"), .duration = "0"},
        {.row = task("1", "2", "0"), .duration = "-3"},
        {.row = task("1", "2", "0"), .duration = "2.5"},
        {.row = task("1", "2", "0"), .duration = ""},
        {.row = task("1.5", "2", "0"), .duration = "20"},
        {.row = task("1", "", "0"), .duration = "20"},
        {.row = task("-1", "2", "0"), .duration = "20"},
        {.row = task("1", "2x", "0"), .duration = "20"},
        {.row = task("1", "99999999999", "0"), .duration = "20"},
        {.row = task("0", "2", "0"), .duration = "20"},
        {.row = task("3", "2", "0"), .duration = "20"},  // outside the project
        {.row = task("19", "21", "0"), .duration = "20"},
        {.row = {"A", "Brief", "1", "2"}, .duration = "20"},  // no slack cell
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(timelineBar(100, 300, reportOf({c.row}, {}).row(0), c.duration, true),
                  std::nullopt)
            << joinCells(c.row) << " of '" << c.duration << "'";
}

}  // namespace

namespace {

// Equal first and last days collapse to one number with the singular word, and zero slack gives
// way to the word for critical. Day numbers and slack are both grouped, so 1200 reads 1,200 in
// English.
TEST(UiLists, TimelineCellsTellTheirDaysInWords) {
    struct Case {
        Language language;
        Row row;
        std::u16string text;
    };
    // clang-format off
    const Case cases[] = {
        {Language::English, task("3", "6", "0"), u"days 3–6 · critical"},
        {Language::English, task("3", "5", "6"), u"days 3–5 · slack 6"},
        {Language::English, task("1", "1200", "1500"), u"days 1–1,200 · slack 1,500"},
        {Language::English, task("12", "12", "0"), u"day 12 · critical"},
        {Language::Russian, task("12", "12", "2"), u"день 12 · запас 2"},
        {Language::Russian, task("3", "6", "0"), u"дни 3–6 · критическая"},
        {Language::Russian, task("3", "5", "6"), u"дни 3–5 · запас 6"},
        {Language::Kazakh, task("3", "6", "0"), u"күндер 3–6 · маңызды"},
        {Language::Kazakh, task("3", "5", "6"), u"күндер 3–5 · қор 6"},
    };
    // clang-format on
    for (const Case& c : cases) {
        ToolScope scope(ToolKind::Plan, c.language);
        const Report report = reportOf({c.row}, {});
        EXPECT_EQ(timelineCellText(report.row(0), criticalTask(report.row(0))), c.text);
    }
    // This row has a first day but no last day or slack, so the text is empty instead of half a
    // range.
    EXPECT_EQ(timelineCellText(reportOf({{"A", "Brief", "1"}}, {}).row(0), false), u"");
}

// As an input -1 means that no row has the focus or selection; as a result it means there is
// nothing to focus. A selected index is used only if it is a row of the list, so 7 of 5 rows falls
// back to row 0.
TEST(UiLists, AListEnteredWithoutAFocusedRowFocusesOne) {
    struct Case {
        int focused, selected;
        std::size_t rows;
        int expected;
    };
    const Case cases[] = {
        {-1, -1, 5, 0},   // the first row
        {-1, 3, 5, 3},    // the selected one
        {2, -1, 5, -1},   // one has the focus already
        {-1, -1, 0, -1},  // no rows
        {-1, 7, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowToFocusOnEntry(c.focused, c.selected, c.rows), c.expected)
            << c.focused << " " << c.selected << " " << c.rows;
}

}  // namespace
