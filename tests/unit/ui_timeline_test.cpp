// The list rows' colours, the planner's timeline bars and the owner-drawn buttons' colours.
#include "ui/main_window.h"
#include "ui/buttons.h"
#include "ui/lists.h"
#include "ui_test_support.h"

namespace {

// Builds a planner report row. The bar depends on cells 2, 3 and 4: first day, last day and slack.
// The first two cells are filler.
Row task(const char* first, const char* last, const char* slack) {
    return {"A", "Brief", first, last, slack};
}

TEST(UiTimeline, RowsAlternateWhiteAndGreen) {
    EXPECT_EQ(rowBackground(0), 0xFFFFFFu);
    EXPECT_EQ(rowBackground(1), 0xF4F8F4u);
    EXPECT_EQ(rowBackground(2), 0xFFFFFFu);
    // The colour depends on whether the index is odd or even, so row 499 matches row 1.
    EXPECT_EQ(rowBackground(499), 0xF4F8F4u);
}

TEST(UiTimeline, BarsSitOnTheCommonDayScale) {
    struct Case {
        // Pixel edges of the track; the expected bar is in the same coordinates.
        int trackLeft, trackRight;
        Row row;
        const char* duration;
        BarSpan expected;
    };
    // The left edge is trackLeft + width * (first - 1) / duration and the right edge trackLeft +
    // width * last / duration, both rounded. Days 11 to 20 of 20 on 200 pixels run from 100 + 100
    // to 100 + 200. Day 100 of 365 would give 154 to 155 and is widened to 156; the same minimum
    // lets a bar pass the end of a track without width.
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
        // An ASSERT, because the lines below dereference the bar.
        ASSERT_TRUE(bar.has_value()) << c.row[2] << "-" << c.row[3] << " of " << c.duration;
        EXPECT_EQ(bar->left, c.expected.left) << c.row[2] << "-" << c.row[3];
        EXPECT_EQ(bar->right, c.expected.right) << c.row[2] << "-" << c.row[3];
        EXPECT_EQ(bar->critical, c.expected.critical) << "slack '" << c.row[4] << "'";
    }
}

// A bar needs whole numbers with 1 <= first <= last <= duration, and a slack cell. Anything else
// returns nullopt; nothing is clipped to fit.
TEST(UiTimeline, RowsWithoutWholeDaysInTheProjectDrawOnlyTheTrack) {
    struct Case {
        Row row;
        const char* duration;
    };
    // The first four cases spoil the duration, the next five the form or size of a day:
    // 99999999999 is a number but too large for a 32-bit int. Then come days out of range or
    // order: 19 to 21 of 20 is refused whole, not cut at 20.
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

TEST(UiTimeline, ButtonsShowAccentDeleteDisabledAndPressedFaces) {
    const ButtonColours ordinary{0x16352D, 0xFFFFFF, 0xBACEC5};
    // Pressing an ordinary button changes the second colour only; pressing an accent button
    // changes the second and third together.
    const ButtonColours ordinaryPressed{0x16352D, 0xE1EFE7, 0xBACEC5};
    const ButtonColours accent{0xFFFFFF, 0x13654D, 0x13654D};
    const ButtonColours accentPressed{0xFFFFFF, 0x0C3A2E, 0x0C3A2E};
    // One set for every disabled button, whether it would otherwise be accent, delete or ordinary.
    const ButtonColours grey{0x75857F, 0xE8EBE7, 0xD7E2D9};
    struct Case {
        // The table is the one shown, not one the button belongs to: the same tab id is accent or
        // ordinary depending on it.
        int id, table;
        bool disabled, pressed;
        ButtonColours expected;
    };
    // Disabled is decided first, then the kind of button, then pressed. Delete differs from an
    // ordinary button in its first colour alone and takes the same pressed face.
    const Case cases[] = {
        {cmdExport, 0, false, false, accent},
        {cmdExport, 0, true, false, grey},  // disabled wins over the accent
        {cmdExport, 0, false, true, accentPressed},
        {cmdAdd, 1, false, false, accent},
        {cmdAdd, 0, true, false, grey},
        {cmdNew, 0, false, false, ordinary},
        {cmdNew, 0, false, true, ordinaryPressed},
        {cmdEdit, 0, true, false, grey},
        {cmdDelete, 0, false, false, {0x91352B, 0xFFFFFF, 0xBACEC5}},
        {cmdDelete, 0, false, true, {0x91352B, 0xE1EFE7, 0xBACEC5}},
        {cmdDelete, 0, true, false, grey},
        {cmdTable1, 0, false, false, accent},  // the tab of the table that is shown
        {cmdTable2, 0, false, false, ordinary},
        {cmdTable1, 1, false, false, ordinary},
        {cmdTable2, 1, false, false, accent},
        {cmdTable2, 1, false, true, accentPressed},
        {cmdSafety, 0, false, false, ordinary},
    };
    ToolScope scope(ToolKind::Payments);
    // The loop writes currentTable in the process-wide state; this puts the old state back for the
    // tests that follow.
    StateScope state;
    for (const Case& c : cases) {
        documentState.currentTable = c.table;
        EXPECT_EQ(buttonColours(c.id, c.disabled, c.pressed), c.expected)
            << c.id << " table " << c.table << (c.disabled ? " disabled" : "")
            << (c.pressed ? " pressed" : "");
    }
}

}  // namespace
