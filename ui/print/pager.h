// The pages as they are filled, top to bottom: where the next part goes, whether it fits, and
// the fills and lines of text it is drawn in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/palette.h"
#include "ui/print/page.h"
#include "ui/shown.h"

enum class Align { Left, Right };

struct Pager {
    const Shown& shown;
    const PageFrame& frame;
    const TextMeasure& measure;
    const Palette& colours;  // the page's own, never the screen's
    std::vector<PrintPage> pages;
    std::size_t current = 0;  // the page drawn on
    int y = 0;

    void newPage();
    bool fits(int height) const { return y + height <= frame.bodyBottom; }
    bool pageIsEmpty() const { return pages[current].steps.empty(); }

    void fill(PrintRect rect, std::uint32_t rgb);
    // The lines of a text in the box's width less the insets; knownWidth, when given, is the
    // whole text's width, so that a text that fits is not measured again.
    std::vector<std::u16string> wrap(std::u16string_view text, PrintRect box, PrintFont font,
                                     int inset = 0, int knownWidth = -1) const;
    // Lines already wrapped to the box, left or right in it: the first centred vertically in
    // the band of firstHeight from top, each further one lineStep lower.
    void lines(const std::vector<std::u16string>& lines, PrintRect box, int top, PrintFont font,
               std::uint32_t rgb, Align align, int inset, int firstHeight, int lineStep,
               int knownWidth = -1);
    // A text wrapped into the box from its top; returns the height its lines take.
    int paragraph(std::u16string_view text, PrintRect box, PrintFont font, std::uint32_t rgb,
                  int firstHeight, Align align = Align::Left, int inset = 0);
    // One line fitted into the box, cut with an ellipsis if it must be: only the footer's
    // name of the program, never a cell. Returns the width the text takes.
    int fitted(std::u16string_view text, PrintRect box, PrintFont font, std::uint32_t rgb,
               Align align = Align::Left);
};

// The height of a text's lines wrapped from a first line of firstHeight.
int linesHeight(std::size_t lines, int firstHeight, int lineStep);
