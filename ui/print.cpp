#include "ui/print.h"

#include "model/helpers.h"
#include "ui/number_format.h"
#include "ui/print/tables.h"

std::u16string printedAtText(int year, int month, int day, int hour, int minute) {
    return dateTimeText(year, month, day, hour, minute);
}

std::u16string printJobName(const Shown& shown) {
    const std::u16string& caption = shown.documentCaption;
    return shown.title + (caption.empty() ? u"" : captionSeparator + caption);
}

namespace {

// Whether a step stands inside the page's body: a fill wholly, a text with its line's
// baseline and its width.
bool insideBody(const PrintStep& step, const PageFrame& f) {
    if (step.kind == PrintStep::Fill)
        return step.rect.left >= f.content.left && step.rect.right <= f.content.right &&
               step.rect.top >= f.content.top && step.rect.bottom <= f.bodyBottom;
    return step.rect.left >= f.content.left && step.rect.right <= f.content.right &&
           step.y - step.fontHeight / 2 >= f.content.top && step.y <= f.bodyBottom;
}

}  // namespace

std::vector<PrintPage> layoutPrintedDocument(const Shown& shown, const PaperGeometry& paper,
                                             const std::u16string& printedAt,
                                             const TextMeasure& measure, const Palette& colours) {
    const PageFrame frame = frameOf(paper);
    Pager pager{shown, frame, measure, colours, {}, 0};
    pager.newPage();
    headerBlock(pager, printedAt);
    for (const TableSection& section : sections(shown)) table(pager, section);
    // Whatever the paper, nothing is printed beyond the margins or into the footer: paper that
    // cannot hold a part of the page is refused rather than printed cut.
    for (const PrintPage& page : pager.pages)
        for (const PrintStep& step : page.steps)
            if (!insideBody(step, frame)) refuseShortPaper(frame);

    // "Page N of M" needs M: the footers are added once every page is known.
    const int count = static_cast<int>(pager.pages.size());
    for (int n = 0; n < count; ++n) {
        pager.current = static_cast<std::size_t>(n);
        footer(pager, n + 1, count);
    }
    return std::move(pager.pages);
}
