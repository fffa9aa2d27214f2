// The main window's controls: the command gate, where the window and its controls go, and
// how list columns share a list's width.
#include <algorithm>

#include "ui/main_window.h"
#include "ui_test_support.h"

namespace {

// The ids keep the order of layout.controls, so comparing the result with a list checks the order
// as well as the set, and a control placed twice would show up as a repeated id.
std::vector<int> idsOf(const MainLayout& layout) {
    std::vector<int> ids;
    for (const ControlPlacement& placement : layout.controls) ids.push_back(placement.id);
    return ids;
}

// An id that is not placed is reported as a non-fatal failure and gives an empty rectangle, so the
// calling test goes on to its remaining checks.
LayoutRect rectOf(const MainLayout& layout, int id) {
    for (const ControlPlacement& placement : layout.controls)
        if (placement.id == id) return placement.rect;
    ADD_FAILURE() << "control " << id << " is not placed";
    return {};
}

TEST(UiMainWindow, TheGatePassesOnlyEnabledControlsOfThisToolAndNeverWhileBusy) {
    struct Case {
        ToolKind tool;
        int id;
        bool busy = false;  // a refresh or another command runs
        bool enabled = true, passes;
    };
    // clang-format off
    const Case cases[] = {
        {.tool = ToolKind::Stock, .id = cmdSave, .passes = true},
        {.tool = ToolKind::Stock, .id = cmdSave, .enabled = false, .passes = false},  // Ctrl+S with an empty table
        {.tool = ToolKind::Stock, .id = cmdSave, .busy = true, .passes = false},
        {.tool = ToolKind::Stock, .id = cmdSafety, .passes = true},
        {.tool = ToolKind::Payments, .id = cmdSafety, .passes = false},  // not created in this tool
        {.tool = ToolKind::Stock, .id = cmdTable1, .passes = false},
        {.tool = ToolKind::Payments, .id = cmdTable2, .passes = true},
        {.tool = ToolKind::Plan, .id = idLanguage, .enabled = false, .passes = true},  // the selector is not gated
        {.tool = ToolKind::Plan, .id = idLanguage, .busy = true, .passes = false},
        {.tool = ToolKind::Plan, .id = idInputList, .passes = false},
        {.tool = ToolKind::Plan, .id = idReportList, .passes = false},
        {.tool = ToolKind::Plan, .id = 100, .passes = false},
        {.tool = ToolKind::Plan, .id = 0, .passes = false},
        {.tool = ToolKind::Plan, .id = cmdPrint, .passes = false},  // a menu's item, never a window command
        // Undo and Redo are keys too: they pass when there is something to take.
        {.tool = ToolKind::Stock, .id = cmdUndo, .passes = true},
        {.tool = ToolKind::Payments, .id = cmdRedo, .enabled = false, .passes = false},
        {.tool = ToolKind::Plan, .id = cmdUndo, .busy = true, .passes = false},
    };
    // clang-format on
    for (const Case& c : cases) {
        ToolScope scope(c.tool);
        EXPECT_EQ(commandPassesGate(c.id, CommandSource::Window, c.busy, c.enabled), c.passes)
            << toolKey(c.tool) << " " << c.id << (c.busy ? " busy" : "")
            << (c.enabled ? "" : " disabled");
    }
}

// A step of the window's own (the close question, start-up's file) needs only that nothing
// else runs.
TEST(UiMainWindow, AStepPassesTheGateWhenNothingElseRuns) {
    EXPECT_TRUE(commandPassesGate(0, CommandSource::Step, false, false));
    EXPECT_FALSE(commandPassesGate(0, CommandSource::Step, true, false));
}

TEST(UiMainWindow, ShortcutsTakeCtrlWithoutAltAndTheListKeysOnlyInTheInputList) {
    struct Case {
        unsigned key;
        bool ctrl = false, alt = false, shift = false, toInputList = false;
        int command;
    };
    // clang-format off
    const Case cases[] = {
        {.key = 'N', .ctrl = true, .command = cmdNew},
        {.key = 'O', .ctrl = true, .toInputList = true, .command = cmdOpen},  // any window
        {.key = 'S', .ctrl = true, .command = cmdSave},
        {.key = 'E', .ctrl = true, .command = cmdExport},
        // Ctrl+Alt is AltGr: on many layouts it types a character (E gives the euro sign).
        {.key = 'N', .ctrl = true, .alt = true, .command = 0},
        {.key = 'O', .ctrl = true, .alt = true, .command = 0},
        {.key = 'S', .ctrl = true, .alt = true, .toInputList = true, .command = 0},
        {.key = 'E', .ctrl = true, .alt = true, .command = 0},
        {.key = 'N', .command = 0},
        {.key = 'A', .ctrl = true, .command = 0},
        {.key = 0x2D, .toInputList = true, .command = cmdAdd},  // Insert
        {.key = 0x0D, .toInputList = true, .command = cmdEdit},  // Enter
        {.key = 0x2E, .toInputList = true, .command = cmdDelete},  // Delete
        {.key = 0x2D, .ctrl = true, .toInputList = true, .command = 0},  // Ctrl+Insert
        {.key = 0x2E, .ctrl = true, .alt = true, .toInputList = true, .command = 0},
        {.key = 0x0D, .command = 0},  // Enter elsewhere
        {.key = 0x2E, .command = 0},
        // Alt+Backspace undoes and Shift+Alt+Backspace redoes, in any window; with Ctrl down
        // they are no shortcut, and with Alt held no other key is one.
        {.key = 0x08, .alt = true, .command = cmdUndo},
        {.key = 0x08, .alt = true, .toInputList = true, .command = cmdUndo},
        {.key = 0x08, .alt = true, .shift = true, .command = cmdRedo},
        {.key = 0x08, .ctrl = true, .alt = true, .command = 0},
        {.key = 0x08, .ctrl = true, .command = 0},
        {.key = 0x08, .toInputList = true, .command = 0},
        {.key = 0x2D, .alt = true, .toInputList = true, .command = 0},  // Alt+Insert
        {.key = 0x0D, .alt = true, .toInputList = true, .command = 0},  // Alt+Enter
        {.key = 'N', .alt = true, .command = 0},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(shortcutCommand({.key = c.key,
                                   .ctrl = c.ctrl,
                                   .alt = c.alt,
                                   .shift = c.shift,
                                   .toInputList = c.toInputList}),
                  c.command)
            << c.key << (c.ctrl ? " ctrl" : "") << (c.alt ? " alt" : "")
            << (c.shift ? " shift" : "") << (c.toInputList ? " in the input list" : "");
}

// The ids are written as plain numbers, so renumbering a control breaks this test even if the
// layout stays the same. The three lists differ in one place: after 104 the stock tool has 111,
// payments has 109 and 110, and the planner has neither.
TEST(UiMainWindow, EachToolPlacesItsOwnControlsInTabOrder) {
    struct Case {
        ToolKind tool;
        std::vector<int> ids;
    };
    // clang-format off
    const Case cases[] = {
        {.tool = ToolKind::Stock, .ids = {112, 101, 102, 103, 105, 104, 111, 106, 107, 108, 113, 114}},
        {.tool = ToolKind::Payments, .ids = {112, 101, 102, 103, 105, 104, 109, 110, 106, 107, 108, 113, 114}},
        {.tool = ToolKind::Plan, .ids = {112, 101, 102, 103, 105, 104, 106, 107, 108, 113, 114}},
    };
    // clang-format on
    for (const Case& c : cases) {
        ToolScope scope(c.tool);
        EXPECT_EQ(idsOf(layoutMain(1104, 777)), c.ids) << toolKey(c.tool);
        // The range reaches one id past both ends of the lists, 100 and 115, so controlExists is
        // also checked for ids that no tool has. It has to agree with the layout, or a control
        // could be placed and not exist, or the reverse.
        for (int id = 100; id <= 115; ++id) {
            bool listed = std::find(c.ids.begin(), c.ids.end(), id) != c.ids.end();
            EXPECT_EQ(controlExists(id), listed) << toolKey(c.tool) << " " << id;
        }
    }
}

// Controls on the left keep their x, while those on the right end 20 units before the client's
// edge: 945 + 139, 912 + 172 and 966 + 118 all give 1084 = 1104 - 20. Neighbouring buttons are 8
// units apart (20 + 101 + 8 = 129), but the two table buttons just 4 (20 + 170 + 4 = 194).
TEST(UiMainWindow, ControlsFollowTheClientSize) {
    ToolScope scope(ToolKind::Payments);
    const MainLayout layout = layoutMain(1104, 777);  // half = 226
    EXPECT_EQ(layout.reportTop, 520);
    const std::pair<int, LayoutRect> expected[] = {
        {idLanguage, {945, 27, 139, 170}},    {cmdNew, {20, 97, 101, 33}},
        {cmdOpen, {129, 97, 141, 33}},        {cmdSave, {278, 97, 157, 33}},
        {cmdDemo, {443, 97, 100, 33}},        {cmdExport, {912, 97, 172, 33}},
        {cmdTable1, {20, 240, 170, 33}},      {cmdTable2, {194, 240, 175, 33}},
        {cmdAdd, {696, 240, 134, 33}},        {cmdEdit, {838, 240, 120, 33}},
        {cmdDelete, {966, 240, 118, 33}},     {idInputList, {20, 282, 1064, 197}},
        {idReportList, {20, 520, 1064, 212}},
    };
    for (const auto& [id, rect] : expected) EXPECT_EQ(rectOf(layout, id), rect) << id;
    // This scope is nested in the payments one and takes over for the last check, since cmdSafety
    // is placed for the stock tool. Scopes end in reverse order of their creation.
    ToolScope stock(ToolKind::Stock);
    // The parentheses around LayoutRect are needed: without them the preprocessor would split the
    // braced list at its commas into extra macro arguments.
    EXPECT_EQ(rectOf(layoutMain(1104, 777), cmdSafety), (LayoutRect{244, 240, 206, 33}));
}

// The figures fit half = (height - 325) / 2, with the report at 294 + half, an input list of half
// - 29 and a report list ending 45 units above the bottom. For 777 that is 226, 520, 197 and 212.
// At 400 half is 37, which would leave 8 and 24 units, so both lists take the minimum of 72.
TEST(UiMainWindow, ListsShareTheHeightAndKeepAtLeast72Units) {
    ToolScope scope(ToolKind::Stock);
    struct Case {
        int height, reportTop, inputHeight, reportHeight;
    };
    // clang-format off
    const Case cases[] = {
        {.height = 777, .reportTop = 520, .inputHeight = 197, .reportHeight = 212},
        {.height = 776, .reportTop = 519, .inputHeight = 196, .reportHeight = 212},  // an odd remainder goes to the report list
        {.height = 624, .reportTop = 443, .inputHeight = 120, .reportHeight = 136},  // the minimum tracking height
        {.height = 400, .reportTop = 331, .inputHeight = 72, .reportHeight = 72},
        {.height = 300, .reportTop = 282, .inputHeight = 72, .reportHeight = 72},  // half is -12: the division truncates toward zero
    };
    // clang-format on
    for (const Case& c : cases) {
        const MainLayout layout = layoutMain(910, c.height);
        EXPECT_EQ(layout.reportTop, c.reportTop) << c.height;
        EXPECT_EQ(rectOf(layout, idInputList).height, c.inputHeight) << c.height;
        EXPECT_EQ(rectOf(layout, idReportList).height, c.reportHeight) << c.height;
        // The layout gives the report's top twice, as its own field and as the list's y, and the
        // two must stay equal.
        EXPECT_EQ(rectOf(layout, idReportList).y, c.reportTop) << c.height;
    }
}

// The width shared out is the client width less 4 units, but at least the sum of the weights, both
// in device pixels. At 96 DPI 1644 leaves 1640, twice the sum of 820, so the columns double to 800
// and 840. At 144 DPI 1494 × 400 / 820 is cut to 728 and 1494 × 420 / 820 to 765, which leaves one
// pixel unused. Without weights the result is empty.
TEST(UiMainWindow, ColumnsSpreadByWeightAndKeepTheirLayoutSizeInANarrowList) {
    struct Case {
        int dpi, clientWidth;
        std::vector<int> weights, expected;
    };
    // clang-format off
    const Case cases[] = {
        {.dpi = 96, .clientWidth = 824, .weights = {400, 420}, .expected = {400, 420}},
        {.dpi = 96, .clientWidth = 1644, .weights = {400, 420}, .expected = {800, 840}},
        {.dpi = 96, .clientWidth = 600, .weights = {400, 420}, .expected = {400, 420}},  // narrower than the weights: the list scrolls
        {.dpi = 144, .clientWidth = 1500, .weights = {400, 420}, .expected = {728, 765}},  // 1494 pixels, cut per column
        {.dpi = 144, .clientWidth = 900, .weights = {400, 420}, .expected = {600, 630}},  // the minimum is toDevice(820) = 1230
        {.dpi = 96, .clientWidth = 20000000, .weights = {400, 420}, .expected = {9756095, 10243900}},  // the products need 64 bits
        {.dpi = 96, .clientWidth = 824, .weights = {}, .expected = {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        DpiScope dpi(c.dpi);
        EXPECT_EQ(columnWidths(c.clientWidth, c.weights), c.expected)
            << c.dpi << " DPI, " << c.clientWidth;
    }
}

// The expected values are x, y, width and height, while the input is the work area's edges. The
// wanted size is 1120 by 816 units, or 1680 by 1224 pixels at 144 DPI; each dimension is first cut
// to the work area and then centred. For the second case x is 60 + (1306 - 1120) / 2 = 153, and
// the height of 816 is cut to 728, which puts y at 0.
TEST(UiMainWindow, TheWindowIsCentredAndClampedToTheWorkArea) {
    struct Case {
        int dpi, left, top, right, bottom;
        WindowPlacement expected;
    };
    // clang-format off
    const Case cases[] = {
        {.dpi = 96, .left = 0, .top = 0, .right = 1920, .bottom = 1040, .expected = {400, 112, 1120, 816}},
        {.dpi = 96, .left = 60, .top = 0, .right = 1366, .bottom = 728, .expected = {153, 0, 1120, 728}},  // only the height is clamped
        {.dpi = 96, .left = 0, .top = 0, .right = 1024, .bottom = 768, .expected = {0, 0, 1024, 768}},  // too large: fills it from the top-left
        {.dpi = 144, .left = 0, .top = 0, .right = 2560, .bottom = 1400, .expected = {440, 88, 1680, 1224}},
        {.dpi = 144, .left = 100, .top = 50, .right = 1380, .bottom = 730, .expected = {100, 50, 1280, 680}},
        {.dpi = 96, .left = -1920, .top = 0, .right = 0, .bottom = 1040, .expected = {-1520, 112, 1120, 816}},  // a screen left of the main one
    };
    // clang-format on
    for (const Case& c : cases) {
        // The placement depends on the DPI without taking it as an argument, so the scope has to
        // come before the call.
        DpiScope dpi(c.dpi);
        EXPECT_EQ(mainWindowPlacement(c.left, c.top, c.right, c.bottom), c.expected)
            << c.dpi << " DPI, " << c.left << "," << c.top << " - " << c.right << "," << c.bottom;
    }
}

}  // namespace
