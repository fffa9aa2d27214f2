/*
 * Cuts and breaks text by measured pixel width. fitText gives one line ending in an ellipsis,
 * wrapText several lines, and widestWord the width wrapText needs to keep words whole. The
 * measuring is passed in, and both searches for a cut halve the range, which relies on a longer
 * start never measuring narrower. Lengths count UTF-16 units, so a cut has to look out for
 * surrogate pairs.
 */
#include "ui/print/text.h"

#include <algorithm>

std::u16string fitText(std::u16string_view text, int width, PrintFont font, int height,
                       const TextMeasure& measure, bool* cut, int* fittedWidth) {
    if (cut != nullptr) *cut = false;
    if (fittedWidth != nullptr) *fittedWidth = 0;
    if (text.empty()) return {};
    const int whole = measure(text, font, height);
    if (whole <= width) {
        if (fittedWidth != nullptr) *fittedWidth = whole;
        return std::u16string(text);
    }
    if (cut != nullptr) *cut = true;
    // The longest start that fits with the ellipsis: widths grow with the length.
    std::size_t low = 0;
    std::size_t high = text.size() - 1;
    std::u16string candidate;
    while (low < high) {
        // Rounding up keeps the search moving: with low 3 and high 4 it tries 4, while rounding
        // down would try 3 again and never end.
        const std::size_t middle = (low + high + 1) / 2;
        candidate.assign(text.substr(0, middle));
        candidate += u'…';
        if (measure(candidate, font, height) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    std::size_t length = low;
    // Never half a surrogate pair, and no space left before the ellipsis.
    if (length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF) --length;
    while (length > 0 && text[length - 1] == u' ') --length;
    std::u16string fitted(text.substr(0, length));
    fitted += u'…';
    const int fittedSize = measure(fitted, font, height);
    // low can stay 0 without ever having been measured, so a width too small for the ellipsis
    // alone is caught here: the result is empty, with cut true and the fitted width 0.
    if (fittedSize > width) return {};
    if (fittedWidth != nullptr) *fittedWidth = fittedSize;
    return fitted;
}

namespace {

// The longest start of the text, at least one character and never half a surrogate pair, that
// fits the width.
std::size_t fittingStart(std::u16string_view text, int width, PrintFont font, int height,
                         const TextMeasure& measure) {
    // The text must not be empty. A length of 1 is taken without measuring, so one character comes
    // back even when it is too wide.
    std::size_t low = 1;
    std::size_t high = text.size();
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (measure(text.substr(0, middle), font, height) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    const auto highSurrogate = [&text](std::size_t at) {
        return text[at] >= 0xD800 && text[at] <= 0xDBFF;
    };
    // Ending on the first half of a pair gives that half back, but a pair at the very start is
    // taken whole, too wide or not, so that the caller always moves on.
    if (highSurrogate(low - 1)) {
        if (low > 1)
            --low;
        else if (text.size() > 1)
            ++low;
    }
    return low;
}

}  // namespace

std::vector<std::u16string> wrapText(std::u16string_view text, int width, PrintFont font,
                                     int height, const TextMeasure& measure) {
    std::vector<std::u16string> lines;
    if (text.empty()) return lines;
    if (measure(text, font, height) <= width) return {std::u16string(text)};
    std::u16string line;
    std::size_t start = 0;
    while (start <= text.size()) {
        // The end of the text stands in for a missing space; npos plus one would wrap to 0 and
        // start the loop over.
        const std::size_t space = std::min(text.find(u' ', start), text.size());
        std::u16string_view word = text.substr(start, space - start);
        start = space + 1;
        if (!line.empty()) {
            std::u16string longer = line + u' ';
            longer += word;
            if (measure(longer, font, height) <= width) {
                line = std::move(longer);
                continue;
            }
            lines.push_back(std::move(line));
            line.clear();
        }
        // A word wider than the whole line breaks where the width ends.
        while (word.size() > 1 && measure(word, font, height) > width) {
            const std::size_t length = fittingStart(word, width, font, height, measure);
            lines.emplace_back(word.substr(0, length));
            word.remove_prefix(length);
        }
        // What is left of a broken word opens the next line, so the words after it can still join
        // it.
        line.assign(word);
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

int widestWord(std::u16string_view text, PrintFont font, int height, const TextMeasure& measure) {
    int widest = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t space = std::min(text.find(u' ', start), text.size());
        if (space > start)
            widest = std::max(widest, measure(text.substr(start, space - start), font, height));
        start = space + 1;
    }
    return widest;
}
