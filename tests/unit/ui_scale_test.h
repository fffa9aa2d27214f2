// The cases of the layout-unit arithmetic, which the Windows suite also holds against MulDiv.
#pragma once

#include <climits>

#include "ui_test_support.h"

struct MulDivCase {
    int number, numerator, denominator, expected;
};

// clang-format off
inline const MulDivCase mulDivCases[] = {
    {.number = 10, .numerator = 3, .denominator = 4, .expected = 8},  // 7.5: halves away from zero
    {.number = -10, .numerator = 3, .denominator = 4, .expected = -8},
    {.number = 10, .numerator = -3, .denominator = 4, .expected = -8},
    {.number = 10, .numerator = 3, .denominator = -4, .expected = -8},
    {.number = -10, .numerator = 3, .denominator = -4, .expected = 8},
    {.number = -10, .numerator = -3, .denominator = -4, .expected = -8},
    {.number = 7, .numerator = 1, .denominator = 3, .expected = 2},
    {.number = 8, .numerator = 1, .denominator = 3, .expected = 3},
    {.number = -8, .numerator = 1, .denominator = 3, .expected = -3},
    {.number = 33, .numerator = 144, .denominator = 96, .expected = 50},
    {.number = 27, .numerator = 144, .denominator = 96, .expected = 41},
    {.number = 0, .numerator = 5, .denominator = 7, .expected = 0},
    {.number = 1, .numerator = 1, .denominator = 0, .expected = -1},
    {.number = 0, .numerator = 0, .denominator = 0, .expected = -1},
    {.number = INT_MAX, .numerator = INT_MAX, .denominator = INT_MAX, .expected = INT_MAX},  // the product needs 64 bits
    {.number = INT_MAX, .numerator = 2, .denominator = 3, .expected = 1431655765},
    {.number = INT_MAX, .numerator = 2, .denominator = 1, .expected = -1},  // the result does not fit
    {.number = INT_MIN + 1, .numerator = 2, .denominator = 1, .expected = -1},
};
// clang-format on
