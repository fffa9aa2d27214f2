// The cases of the layout-unit arithmetic, which the Windows suite also holds against MulDiv.
#pragma once

#include <climits>

#include "ui_test_support.h"

struct MulDivCase {
    int number, numerator, denominator, expected;
};

inline const MulDivCase mulDivCases[] = {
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
