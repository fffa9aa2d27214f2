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

std::vector<PrintPage> layoutPrintedDocument(const Shown& shown, const PaperGeometry& paper,
                                             const std::u16string& printedAt,
                                             const TextMeasure& measure, const Palette& colours) {
    const PageFrame frame = frameOf(paper);
    Pager pager{shown, frame, measure, colours, {}, 0};
    pager.newPage();
    headerBlock(pager, printedAt);
    for (const TableSection& section : sections(shown)) table(pager, section);

    // "Page N of M" needs M: the footers are added once every page is known.
    const int count = static_cast<int>(pager.pages.size());
    for (int n = 0; n < count; ++n) {
        pager.current = static_cast<std::size_t>(n);
        footer(pager, n + 1, count);
    }
    return std::move(pager.pages);
}
