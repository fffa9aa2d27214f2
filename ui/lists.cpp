#include "ui/lists.h"

#include <algorithm>
#include <charconv>

#include "texts/dictionary.h"
#include "ui/number_format.h"
#include "ui/palette.h"
#include "ui/scale.h"

std::uint32_t rowBackground(int itemIndex, const Palette& palette) {
    return itemIndex % 2 != 0 ? palette.alternateRow : palette.row;
}

std::uint32_t rowBackground(int itemIndex) { return rowBackground(itemIndex, activePalette()); }

int rowToFocusOnEntry(int focusedRow, int selectedRow, std::size_t rowCount) {
    if (focusedRow >= 0 || rowCount == 0) return -1;
    return selectedRow >= 0 && static_cast<std::size_t>(selectedRow) < rowCount ? selectedRow : 0;
}

namespace {

// The scripts write days as unsigned whole numbers; anything else draws no bar.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<BarSpan> timelineBar(int trackLeft, int trackRight, const ReportRow& reportRow,
                                   std::string_view duration) {
    if (reportRow.size() < 5) return std::nullopt;
    const std::optional<int> days = wholeNumber(duration);
    const std::optional<int> first = wholeNumber(reportRow[2]);
    const std::optional<int> last = wholeNumber(reportRow[3]);
    if (!days || !first || !last || *days <= 0) return std::nullopt;
    // A span outside the project would be drawn over the neighbouring cells.
    if (*first < 1 || *last < *first || *last > *days) return std::nullopt;
    const int width = trackRight - trackLeft;
    int left = trackLeft + mulDiv(*first - 1, width, *days);
    // Even a one-day task in a long project stays visible; at the track's end the bar grows
    // to the left, so that it never covers the cell beside the track.
    const int right =
        std::min(std::max(trackLeft + mulDiv(*last, width, *days), left + 2), trackRight);
    left = std::max(trackLeft, std::min(left, right - 2));
    return BarSpan{left, right, reportRow[4] == "0"};
}

std::vector<BarFill> barFills(const BarSpan& bar, int top, int bottom, int outline,
                              const Palette& palette) {
    std::vector<BarFill> fills{
        {bar.left, top, bar.right, bottom, bar.critical ? palette.criticalBar : palette.slackBar}};
    // An outlined slack bar tells itself from a filled critical one without its colour.
    if (!bar.critical && palette.slackBarInside && bar.left + outline < bar.right - outline &&
        top + outline < bottom - outline)
        fills.push_back({bar.left + outline, top + outline, bar.right - outline, bottom - outline,
                         *palette.slackBarInside});
    return fills;
}

std::u16string timelineCellText(const ReportRow& reportRow) {
    if (reportRow.size() < 5) return {};
    // A one-day task has one day, not a span.
    std::u16string text = reportRow[2] == reportRow[3]
                              ? uiText("timelineDay") + u" " + formatGrouped(reportRow[2]) + u" · "
                              : uiText("timelineDays") + u" " + formatGrouped(reportRow[2]) + u"–" +
                                    formatGrouped(reportRow[3]) + u" · ";
    // Critical, as the bar's colour says it: a slack of exactly "0".
    if (reportRow[4] == "0") return text + uiText("timelineCritical");
    return text + uiText("timelineSlack") + u" " + formatGrouped(reportRow[4]);
}
