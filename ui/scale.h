// Layout units: pixels at 96 DPI, converted to device pixels at the moment of use.
#pragma once

extern int uiDpi;  // fixed once at start-up

// number * numerator / denominator rounded to nearest, halves away from zero, with a 64-bit
// intermediate; -1 when the denominator is 0 (the arithmetic of the Windows MulDiv).
int mulDiv(int number, int numerator, int denominator);

int toDevice(int value);
int toLayout(int value);

// The effective DPI: never above the screen's, small enough for 920 x 638 units to fit the
// work area, but not below 72.
int chooseUiDpi(int screenDpi, int workAreaWidth, int workAreaHeight);
