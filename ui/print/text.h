// Fitting and wrapping the printed texts in the widths the page gives them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/print/page.h"

// The lines of a text in the width: broken at spaces, which the breaks take, and inside a word
// only where the word alone is wider than the width. Every other character is kept, in order.
std::vector<std::u16string> wrapText(std::u16string_view text, int width, PrintFont font,
                                     int height, const TextMeasure& measure);

// The longest start of the text that, followed by an ellipsis, fits the width; the whole text
// when it fits as it is. Sets cut, and the fitted text's width, when given.
std::u16string fitText(std::u16string_view text, int width, PrintFont font, int height,
                       const TextMeasure& measure, bool* cut = nullptr, int* fittedWidth = nullptr);

// The widest word of a text in a font of that pixel height.
int widestWord(std::u16string_view text, PrintFont font, int height, const TextMeasure& measure);
