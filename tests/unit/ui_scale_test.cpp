// The layout-unit arithmetic and the choice of the interface scale.
#include "ui_scale_test.h"

namespace {

// -1 is also a possible true quotient, so a caller cannot tell a failure from the result alone.
TEST(UiScale, MulDivRoundsHalvesAwayFromZeroAndFailsAsMinusOne) {
    for (const MulDivCase& c : mulDivCases) {
        EXPECT_EQ(mulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

TEST(UiScale, ConversionsRoundToNearestAtTheChosenDpi) {
    struct Case {
        // Device pixels are layout * dpi / 96, halves rounded up for these positive sizes. At 144
        // DPI, 33 gives 49.5 and so 50; back again, 50 * 96 / 144 is 33.33 and so 33.
        int dpi, layout, device, backToLayout;
    };
    // clang-format off
    const Case cases[] = {
        {.dpi = 96, .layout = 33, .device = 33, .backToLayout = 33},
        {.dpi = 144, .layout = 33, .device = 50, .backToLayout = 33},
        {.dpi = 144, .layout = 27, .device = 41, .backToLayout = 27},
        {.dpi = 144, .layout = 910, .device = 1365, .backToLayout = 910},
        {.dpi = 102, .layout = 1120, .device = 1190, .backToLayout = 1120},
        {.dpi = 120, .layout = 1, .device = 1, .backToLayout = 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Lives for one round, so the process-wide uiDpi is restored before the next case and
        // after the last.
        DpiScope dpi(c.dpi);
        EXPECT_EQ(toDevice(c.layout), c.device) << c.dpi << " DPI, " << c.layout;
        // Starts from the rounded device value, to show that the rounding does not shift a size on
        // its way there and back.
        EXPECT_EQ(toLayout(c.device), c.backToLayout) << c.dpi << " DPI, " << c.device;
    }
}

TEST(UiScale, UiDpiFitsTheWorkAreaWithoutExceedingTheScreen) {
    struct Case {
        // The smallest of the screen's DPI, the DPI the width allows and the DPI the height
        // allows, raised to 72 if it falls lower. An empty work area therefore gives 72, not zero.
        int screenDpi, workWidth, workHeight, expected;
    };
    // clang-format off
    const Case cases[] = {
        {.screenDpi = 144, .workWidth = 1280, .workHeight = 680, .expected = 102},  // the height decides: 102 against 134
        {.screenDpi = 96, .workWidth = 3840, .workHeight = 2120, .expected = 96},  // never above the screen
        {.screenDpi = 144, .workWidth = 2560, .workHeight = 1400, .expected = 144},
        {.screenDpi = 120, .workWidth = 1366, .workHeight = 728, .expected = 110},  // 109.54 to nearest
        {.screenDpi = 144, .workWidth = 400, .workHeight = 300, .expected = 72},  // never below 72
        {.screenDpi = 96, .workWidth = 0, .workHeight = 0, .expected = 72},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(chooseUiDpi(c.screenDpi, c.workWidth, c.workHeight), c.expected)
            << c.screenDpi << " DPI, " << c.workWidth << " x " << c.workHeight;
}

}  // namespace
