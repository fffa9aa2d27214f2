// The layout-unit arithmetic and the choice of the interface scale.
#include "ui_scale_test.h"

namespace {

TEST(UiScale, MulDivRoundsHalvesAwayFromZeroAndFailsAsMinusOne) {
    for (const MulDivCase& c : mulDivCases) {
        EXPECT_EQ(mulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

TEST(UiScale, ConversionsRoundToNearestAtTheChosenDpi) {
    struct Case {
        int dpi, layout, device, backToLayout;
    };
    const Case cases[] = {
        {96, 33, 33, 33},      {144, 33, 50, 33},       {144, 27, 41, 27},
        {144, 910, 1365, 910}, {102, 1120, 1190, 1120}, {120, 1, 1, 1},
    };
    for (const Case& c : cases) {
        DpiScope dpi(c.dpi);
        EXPECT_EQ(toDevice(c.layout), c.device) << c.dpi << " DPI, " << c.layout;
        EXPECT_EQ(toLayout(c.device), c.backToLayout) << c.dpi << " DPI, " << c.device;
    }
}

TEST(UiScale, UiDpiFitsTheWorkAreaWithoutExceedingTheScreen) {
    struct Case {
        int screenDpi, workWidth, workHeight, expected;
    };
    const Case cases[] = {
        {144, 1280, 680, 102},                          // the height decides: 102 against 134
        {96, 3840, 2120, 96},                           // never above the screen
        {144, 2560, 1400, 144}, {120, 1366, 728, 110},  // 109.54 to nearest
        {144, 400, 300, 72},                            // never below 72
        {96, 0, 0, 72},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseUiDpi(c.screenDpi, c.workWidth, c.workHeight), c.expected)
            << c.screenDpi << " DPI, " << c.workWidth << " x " << c.workHeight;
}

}  // namespace
