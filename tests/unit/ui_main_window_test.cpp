// The main window's controls: the command gate, where the window and its controls go, and
// how list columns share a list's width.
#include <algorithm>

#include "ui/main_window.h"
#include "ui_test_support.h"

namespace {

std::vector<int> idsOf(const MainLayout& layout) {
    std::vector<int> ids;
    for (const ControlPlacement& placement : layout.controls) ids.push_back(placement.id);
    return ids;
}

LayoutRect rectOf(const MainLayout& layout, int id) {
    for (const ControlPlacement& placement : layout.controls)
        if (placement.id == id) return placement.rect;
    ADD_FAILURE() << "control " << id << " is not placed";
    return {};
}

TEST(UiMainWindow, TheGatePassesOnlyEnabledControlsOfThisToolAndNeverDuringARefresh) {
    struct Case {
        ToolKind tool;
        int id;
        bool refreshing, enabled, passes;
    };
    const Case cases[] = {
        {ToolKind::Stock, cmdSave, false, true, true},
        {ToolKind::Stock, cmdSave, false, false, false},  // Ctrl+S with an empty table
        {ToolKind::Stock, cmdSave, true, true, false},
        {ToolKind::Stock, cmdSafety, false, true, true},
        {ToolKind::Payments, cmdSafety, false, true, false},  // not created in this tool
        {ToolKind::Stock, cmdTable1, false, true, false},
        {ToolKind::Payments, cmdTable2, false, true, true},
        {ToolKind::Plan, idLanguage, false, false, true},  // the selector is not gated
        {ToolKind::Plan, idLanguage, true, true, false},
        {ToolKind::Plan, idInputList, false, true, false},
        {ToolKind::Plan, idReportList, false, true, false},
        {ToolKind::Plan, 100, false, true, false},
        {ToolKind::Plan, 0, false, true, false},
    };
    for (const Case& c : cases) {
        ToolScope scope(c.tool);
        EXPECT_EQ(commandPassesGate(c.id, c.refreshing, c.enabled), c.passes)
            << toolKey(c.tool) << " " << c.id << (c.refreshing ? " refreshing" : "")
            << (c.enabled ? "" : " disabled");
    }
}

TEST(UiMainWindow, EachToolPlacesItsOwnControlsInTabOrder) {
    struct Case {
        ToolKind tool;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {ToolKind::Stock, {112, 101, 102, 103, 105, 104, 111, 106, 107, 108, 113, 114}},
        {ToolKind::Payments, {112, 101, 102, 103, 105, 104, 109, 110, 106, 107, 108, 113, 114}},
        {ToolKind::Plan, {112, 101, 102, 103, 105, 104, 106, 107, 108, 113, 114}},
    };
    for (const Case& c : cases) {
        ToolScope scope(c.tool);
        EXPECT_EQ(idsOf(layoutMain(1104, 777)), c.ids) << toolKey(c.tool);
        for (int id = 100; id <= 115; ++id) {
            bool listed = std::find(c.ids.begin(), c.ids.end(), id) != c.ids.end();
            EXPECT_EQ(controlExists(id), listed) << toolKey(c.tool) << " " << id;
        }
    }
}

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
    ToolScope stock(ToolKind::Stock);
    EXPECT_EQ(rectOf(layoutMain(1104, 777), cmdSafety), (LayoutRect{244, 240, 206, 33}));
}

TEST(UiMainWindow, ListsShareTheHeightAndKeepAtLeast72Units) {
    ToolScope scope(ToolKind::Stock);
    struct Case {
        int height, reportTop, inputHeight, reportHeight;
    };
    const Case cases[] = {
        {777, 520, 197, 212},
        {776, 519, 196, 212},  // an odd remainder goes to the report list
        {624, 443, 120, 136},  // the minimum tracking height
        {400, 331, 72, 72},
        {300, 282, 72, 72},  // half is -12: the division truncates toward zero
    };
    for (const Case& c : cases) {
        const MainLayout layout = layoutMain(910, c.height);
        EXPECT_EQ(layout.reportTop, c.reportTop) << c.height;
        EXPECT_EQ(rectOf(layout, idInputList).height, c.inputHeight) << c.height;
        EXPECT_EQ(rectOf(layout, idReportList).height, c.reportHeight) << c.height;
        EXPECT_EQ(rectOf(layout, idReportList).y, c.reportTop) << c.height;
    }
}

TEST(UiMainWindow, EveryListHasOneWeightPerColumn) {
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        for (Language language : {Language::Russian, Language::Kazakh, Language::English}) {
            ToolScope scope(tool, language);
            const ToolTexts& texts = currentToolTexts();
            // The planner's report has the timeline column after the result headers.
            const std::size_t reportColumns =
                texts.resultHeaders.size() + (tool == ToolKind::Plan ? 1 : 0);
            EXPECT_EQ(columnWeights(true, 0).size(), reportColumns) << toolKey(tool);
            for (std::size_t table = 0; table < texts.columns.size(); ++table)
                EXPECT_EQ(columnWeights(false, int(table)).size(), texts.columns[table].size())
                    << toolKey(tool) << " table " << table;
        }
    }
    ToolScope payments(ToolKind::Payments);
    EXPECT_EQ(columnWeights(false, 0), (std::vector<int>{400, 420}));
    EXPECT_EQ(columnWeights(false, 1), (std::vector<int>{270, 260, 290}));
}

TEST(UiMainWindow, ColumnsSpreadByWeightAndKeepTheirLayoutSizeInANarrowList) {
    struct Case {
        int dpi, clientWidth;
        std::vector<int> weights, expected;
    };
    const Case cases[] = {
        {96, 824, {400, 420}, {400, 420}},
        {96, 1644, {400, 420}, {800, 840}},
        {96, 600, {400, 420}, {400, 420}},    // narrower than the weights: the list scrolls
        {144, 1500, {400, 420}, {728, 765}},  // 1494 pixels, cut per column
        {144, 900, {400, 420}, {600, 630}},   // the minimum is toDevice(820) = 1230
        {96, 20000000, {400, 420}, {9756095, 10243900}},  // the products need 64 bits
        {96, 824, {}, {}},
    };
    for (const Case& c : cases) {
        DpiScope dpi(c.dpi);
        EXPECT_EQ(columnWidths(c.clientWidth, c.weights), c.expected)
            << c.dpi << " DPI, " << c.clientWidth;
    }
}

TEST(UiMainWindow, TheWindowIsCentredAndClampedToTheWorkArea) {
    struct Case {
        int dpi, left, top, right, bottom;
        WindowPlacement expected;
    };
    const Case cases[] = {
        {96, 0, 0, 1920, 1040, {400, 112, 1120, 816}},
        {96, 60, 0, 1366, 728, {153, 0, 1120, 728}},  // only the height is clamped
        {96, 0, 0, 1024, 768, {0, 0, 1024, 768}},     // too large: fills it from the top-left
        {144, 0, 0, 2560, 1400, {440, 88, 1680, 1224}},
        {144, 100, 50, 1380, 730, {100, 50, 1280, 680}},
        {96, -1920, 0, 0, 1040, {-1520, 112, 1120, 816}},  // a screen left of the main one
    };
    for (const Case& c : cases) {
        DpiScope dpi(c.dpi);
        EXPECT_EQ(mainWindowPlacement(c.left, c.top, c.right, c.bottom), c.expected)
            << c.dpi << " DPI, " << c.left << "," << c.top << " - " << c.right << "," << c.bottom;
    }
}

}  // namespace
