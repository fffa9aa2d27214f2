/*
 * Lays out what surrounds the tables on the printed pages: the title, caption and time, the cards,
 * the safety text and the footers. headerBlock runs once, on the first page, and moves pager.y
 * down past each part, so that the tables begin below it. The footers come after all the pages are
 * laid out, since they need the count; they take their place from the frame, not from pager.y, and
 * go on the page that pager.current names.
 */
#include "ui/print/blocks.h"

#include <algorithm>

#include "files/text_conversion.h"
#include "model/helpers.h"
#include "texts/dictionary.h"

// The cards share the width as the window's do, with a gap between them; on paper too narrow
// for their values side by side they stand in rows of fewer cards.
static void cardsBlock(Pager& pager) {
    const PageFrame& f = pager.frame;
    const std::vector<SummaryCard>& cards = pager.shown.cards;
    const int count = static_cast<int>(cards.size());
    if (count == 0) return;
    const int left = f.content.left;
    const int gap = tenthsMm(25, f.dpiX);
    const int inset = tenthsMm(35, f.dpiX);
    const int padTop = tenthsMm(25, f.dpiY);
    const int labelHeight = f.small * 2;
    const int valueHeight = f.value * 3 / 2;
    // One gap more than the content's width, so that each card's share includes a gap after it and
    // the last card still ends at the right margin. With content 2000 wide, gap 50 and four cards,
    // the shares start at 0, 512, 1025 and 1537, and the last card ends at 2050 - 50 = 2000.
    const int width = f.content.right - left + gap;
    std::vector<int> valueWidths;
    int widest = 0;
    for (const SummaryCard& card : cards) {
        valueWidths.push_back(pager.measure(card.value, PrintFont::Value, f.value));
        widest = std::max(widest, valueWidths.back());
    }
    // The widest value sets the number for all rows. With width 2050, gap 50, inset 30, padding 20
    // and a widest value of 500, four cards leave 412 for text and three leave 583, so three stand
    // in a row. At one card the search ends even if the value is still too wide; wrapping then
    // deals with it.
    int perRow = count;
    while (perRow > 1 && width / perRow - gap - inset - f.padding < widest) --perRow;
    for (int first = 0; first < count; first += perRow) {
        const int inRow = std::min(perRow, count - first);
        struct Placed {
            PrintRect box;
            std::vector<std::u16string> label, value;
        };
        // The row is wrapped first and drawn afterwards: its height, and so its page, depends on
        // the card with the most lines. Until then the boxes have only their left and right edges.
        std::vector<Placed> placed;
        // Starting at 1 keeps the unsigned "lines - 1" below from going under zero if a text wraps
        // to no lines.
        std::size_t labelLines = 1, valueLines = 1;
        for (int n = 0; n < inRow; ++n) {
            // Divided by perRow, not inRow, so the cards of a shorter last row keep the columns of
            // the rows above.
            const int x0 = left + n * width / perRow;
            const int x1 = left + (n + 1) * width / perRow - gap;
            const PrintRect text{x0 + inset, 0, x1 - f.padding, 0};
            const auto index = static_cast<std::size_t>(first + n);
            placed.push_back(
                {{x0, 0, x1, 0},
                 pager.wrap(cards[index].label, text, PrintFont::Small),
                 pager.wrap(cards[index].value, text, PrintFont::Value, 0, valueWidths[index])});
            labelLines = std::max(labelLines, placed.back().label.size());
            valueLines = std::max(valueLines, placed.back().value.size());
        }
        // The first line takes the full label height and each further one a line step. The block
        // is as tall as the row's longest label, so the values start level across the row.
        const int labelBlock = labelHeight + lineStepOf(f.small) * static_cast<int>(labelLines - 1);
        const int cardHeight = padTop * 2 + labelBlock + valueHeight +
                               lineStepOf(f.value) * static_cast<int>(valueLines - 1);
        // A row of cards stands whole on one page.
        if (!pager.fits(cardHeight)) {
            // A row taller than an empty page's body would not fit on the next page either, so the
            // paper is refused before a page is added.
            if (cardHeight > f.bodyBottom - f.content.top) refuseShortPaper(f);
            pager.newPage();
        }
        for (int n = 0; n < inRow; ++n) {
            Placed& card = placed[static_cast<std::size_t>(n)];
            // Set only now, after a possible page break.
            card.box.top = pager.y;
            card.box.bottom = pager.y + cardHeight;
            pager.fill(card.box, pager.colours.card);
            pager.fill({card.box.left, card.box.top, card.box.left + tenthsMm(12, f.dpiX),
                        card.box.bottom},
                       first + n == 0 ? pager.colours.firstCardMark : pager.colours.cardMark);
            const int top = pager.y + padTop;
            const PrintRect text{card.box.left + inset, top, card.box.right - f.padding,
                                 card.box.bottom - padTop};
            pager.lines(card.label, text, top, PrintFont::Small, pager.colours.labelText,
                        Align::Left, 0, labelHeight, lineStepOf(f.small));
            pager.lines(card.value, text, top + labelBlock, PrintFont::Value,
                        pager.colours.valueText, Align::Left, 0, valueHeight, lineStepOf(f.value));
        }
        pager.y += cardHeight;
        // The gap stands between rows only: five cards in rows of three get it after the first row
        // (3 < 5) and not after the second (6 < 5 fails).
        if (first + perRow < count) pager.y += gap;
    }
}

void headerBlock(Pager& pager, const std::u16string& printedAt) {
    const PageFrame& f = pager.frame;
    const Shown& shown = pager.shown;
    const int left = f.content.left;
    const int right = f.content.right;

    pager.y += pager.paragraph(shown.title, {left, pager.y, right, pager.y}, PrintFont::Title,
                               pager.colours.band, f.title * 3 / 2);
    const std::u16string& caption = shown.documentCaption;
    // Without a caption the time stands alone, with no separator before it.
    pager.y += pager.paragraph(caption.empty() ? printedAt : caption + captionSeparator + printedAt,
                               {left, pager.y, right, pager.y}, PrintFont::Small,
                               pager.colours.labelText, f.small * 2);
    pager.y += tenthsMm(20, f.dpiY);
    pager.fill({left, pager.y, right, pager.y + std::max(1, tenthsMm(5, f.dpiY))},
               pager.colours.firstCardMark);
    pager.y += tenthsMm(35, f.dpiY);
    cardsBlock(pager);

    if (!shown.safety.empty()) {
        pager.y += tenthsMm(20, f.dpiY);
        const PrintRect box{left, pager.y, right, pager.y};
        // Wrapped here only to count the lines, so that the page break is decided before anything
        // is drawn.
        const std::size_t lines = pager.wrap(shown.safety, box, PrintFont::Header).size();
        if (!pager.fits(linesHeight(lines, f.rowHeight, lineStepOf(f.header)))) pager.newPage();
        // The box above is not used again: its top was taken before the page break.
        pager.y += pager.paragraph(shown.safety, {left, pager.y, right, pager.y}, PrintFont::Header,
                                   pager.colours.headingText, f.rowHeight);
    }
    pager.y += tenthsMm(50, f.dpiY);
}

// The page's number at the right and the program's name at the left of the footer's line;
// on paper too narrow for both, the name stands on a second line.
void footer(Pager& pager, int number, int count) {
    const PageFrame& f = pager.frame;
    const int rule = std::max(1, tenthsMm(3, f.dpiY));
    pager.fill({f.content.left, f.footerTop, f.content.right, f.footerTop + rule},
               pager.colours.rule);
    const PrintRect line{f.content.left, f.footerTop + rule, f.content.right, f.content.bottom};
    const std::u16string page = pageNumberText(number, count);
    const std::u16string name = pager.shown.title + u"   —   Орвел-1";
    const int pageWidth = pager.measure(page, PrintFont::Small, f.small);
    const int nameWidth = pager.measure(name, PrintFont::Small, f.small);
    // Two paddings keep the texts apart. On a line of 2000 with a page number of 300 and padding
    // 20, a name of 1500 needs 1840 and fits, in a box ending at 1660; a name of 1700 needs 2040
    // and goes below.
    if (pageWidth + 2 * f.padding + nameWidth <= line.width()) {
        pager.fitted(page, line, PrintFont::Small, pager.colours.labelText, Align::Right);
        pager.fitted(name,
                     {line.left, line.top, line.right - pageWidth - f.padding * 2, line.bottom},
                     PrintFont::Small, pager.colours.labelText);
        return;
    }
    // When the height is odd, the lower half gets the extra pixel: 61 splits into 30 and 31.
    const int middle = line.top + line.height() / 2;
    pager.fitted(page, {line.left, line.top, line.right, middle}, PrintFont::Small,
                 pager.colours.labelText, Align::Right);
    pager.fitted(name, {line.left, middle, line.right, line.bottom}, PrintFont::Small,
                 pager.colours.labelText);
}

// Takes the page counted from 1; the footers and the preview's caption, which both count from 0,
// add the one before calling.
std::u16string pageNumberText(int page, int pages) {
    return uiText("page") + u" " + toWide(std::to_string(page)) + u" " + uiText("pageOf") + u" " +
           toWide(std::to_string(pages));
}
