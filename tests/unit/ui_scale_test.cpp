// The layout-unit arithmetic and the choice of the interface scale.
#include <climits>

#include "ui_test_support.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

struct MulDivCase {
    int number, numerator, denominator, expected;
};

const MulDivCase mulDivCases[] = {
    {10, 3, 4, 8},  // 7.5: halves away from zero
    {-10, 3, 4, -8},
    {10, -3, 4, -8},
    {10, 3, -4, -8},
    {-10, 3, -4, 8},
    {-10, -3, -4, -8},
    {7, 1, 3, 2},
    {8, 1, 3, 3},
    {-8, 1, 3, -3},
    {33, 144, 96, 50},
    {27, 144, 96, 41},
    {0, 5, 7, 0},
    {1, 1, 0, -1},
    {0, 0, 0, -1},
    {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // the product needs 64 bits
    {INT_MAX, 2, 3, 1431655765},
    {INT_MAX, 2, 1, -1},  // the result does not fit
    {INT_MIN + 1, 2, 1, -1},
};

TEST(UiScale, MulDivRoundsHalvesAwayFromZeroAndFailsAsMinusOne) {
    for (const MulDivCase& c : mulDivCases) {
        EXPECT_EQ(mulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
#ifdef _WIN32
        EXPECT_EQ(mulDiv(c.number, c.numerator, c.denominator),
                  MulDiv(c.number, c.numerator, c.denominator))
            << c.number << " * " << c.numerator << " / " << c.denominator;
#endif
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
