/*
 * Converts between layout units and device pixels with one rounding rule, and chooses the DPI for
 * it. toDevice and toLayout read the shared uiDpi at each call, so sizes computed before it is set
 * do not follow.
 */
#include "ui/scale.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int uiDpi = 96;

int mulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    std::int64_t product = std::int64_t{number} * numerator;
    std::int64_t divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    // Halves round away from zero; the division itself truncates toward zero.
    const std::int64_t half = divisor / 2;
    // 5 * 144 / 96 is 7.5: (720 + 48) / 96 gives 8, and -5 gives -8.
    const std::int64_t result = (product >= 0 ? product + half : product - half) / divisor;
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(result);
}

int toDevice(int value) { return mulDiv(value, uiDpi, 96); }

int toLayout(int value) { return mulDiv(value, 96, uiDpi); }

int chooseUiDpi(int screenDpi, int workAreaWidth, int workAreaHeight) {
    // A 1280 x 600 work area gives min(90, 134) = 90, so a 144 DPI screen is laid out at 90.
    const int fitting = std::min(mulDiv(workAreaHeight, 96, 638), mulDiv(workAreaWidth, 96, 920));
    return std::min(screenDpi, std::max(fitting, 72));
}
