/*
 * Records fills and lines of text as steps on the current page; nothing is sent to a printer here.
 * wrap() splits a text, lines() places the pieces, and paragraph() does both and reports the
 * height taken. The drawing methods leave y alone, so the caller moves it down after each part.
 * newPage() must come before the first drawing, because steps go to pages[current].
 */
#include "ui/print/pager.h"

#include <algorithm>

#include "ui/print/text.h"

void Pager::newPage() {
    pages.emplace_back();
    current = pages.size() - 1;
    y = frame.content.top;
}

void Pager::fill(PrintRect rect, std::uint32_t rgb) {
    PrintStep step;
    step.kind = PrintStep::Fill;
    step.rect = rect;
    step.rgb = rgb;
    pages[current].steps.push_back(std::move(step));
}

std::vector<std::u16string> Pager::wrap(std::u16string_view text, PrintRect box, PrintFont font,
                                        int inset, int knownWidth) const {
    const int width = box.width() - 2 * inset;
    // An empty text has no lines, so lines() draws nothing for it, though linesHeight() still
    // counts one line's height.
    if (text.empty()) return {};
    // The default of -1 means the width is unknown, and the text goes on to wrapText().
    if (knownWidth >= 0 && knownWidth <= width) return {std::u16string(text)};
    return wrapText(text, width, font, printFontHeight(font, frame.dpiY), measure);
}

// Only the box's left and right place the text; the height comes from top, which may lie below
// box.top, as in a header row with lines centred as a group.
void Pager::lines(const std::vector<std::u16string>& wrapped, PrintRect box, int top,
                  PrintFont font, std::uint32_t rgb, Align align, int inset, int firstHeight,
                  int lineStep, int knownWidth) {
    const int height = printFontHeight(font, frame.dpiY);
    int baseline = centredBaseline(top, firstHeight, height);
    for (const std::u16string& line : wrapped) {
        PrintStep step;
        step.kind = PrintStep::Text;
        step.rect = box;
        step.rgb = rgb;
        step.font = font;
        step.fontHeight = height;
        step.text = line;
        step.rightAligned = align == Align::Right;
        if (step.rightAligned) {
            // knownWidth is the whole text's width, so it holds only while the text is one line;
            // wrapped pieces are measured one by one.
            const int width =
                wrapped.size() == 1 && knownWidth >= 0 ? knownWidth : measure(line, font, height);
            step.x = box.right - inset - width;
        } else {
            step.x = box.left + inset;
        }
        step.y = baseline;
        baseline += lineStep;
        pages[current].steps.push_back(std::move(step));
    }
}

int Pager::paragraph(std::u16string_view text, PrintRect box, PrintFont font, std::uint32_t rgb,
                     int firstHeight, Align align, int inset) {
    const std::vector<std::u16string> wrapped = wrap(text, box, font, inset);
    const int step = lineStepOf(printFontHeight(font, frame.dpiY));
    lines(wrapped, box, box.top, font, rgb, align, inset, firstHeight, step);
    return linesHeight(wrapped.size(), firstHeight, step);
}

int Pager::fitted(std::u16string_view text, PrintRect box, PrintFont font, std::uint32_t rgb,
                  Align align) {
    const int height = printFontHeight(font, frame.dpiY);
    PrintStep step;
    step.kind = PrintStep::Text;
    step.rect = box;
    step.rgb = rgb;
    step.font = font;
    step.fontHeight = height;
    int width = 0;
    step.text = fitText(text, box.width(), font, height, measure, &step.cut, &width);
    step.rightAligned = align == Align::Right;
    // The width is that of the text after fitting, so a shortened text still ends at the right
    // edge.
    step.x = align == Align::Right ? box.right - width : box.left;
    step.y = centredBaseline(box.top, box.height(), height);
    if (!step.text.empty()) pages[current].steps.push_back(std::move(step));
    return width;
}

int linesHeight(std::size_t lines, int firstHeight, int lineStep) {
    // The cast comes before the subtraction, since an unsigned zero less one would wrap round.
    // With firstHeight 19 and lineStep 13, three lines take 45, and one or none takes 19.
    return firstHeight + lineStep * std::max(0, static_cast<int>(lines) - 1);
}
