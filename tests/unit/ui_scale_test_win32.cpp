// The layout-unit arithmetic against the Windows function it stands in for.
#include <windows.h>

#include "ui_scale_test.h"

namespace {

TEST(UiScale, MulDivAgreesWithTheWindowsFunction) {
    for (const MulDivCase& c : mulDivCases)
        EXPECT_EQ(mulDiv(c.number, c.numerator, c.denominator),
                  MulDiv(c.number, c.numerator, c.denominator))
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

}  // namespace
