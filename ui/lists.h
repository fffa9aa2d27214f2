// The two list views: row colours and timeline bars.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/report.h"
#include "ui/palette.h"

// A list row's or a printed row's fill: alternating white and #F4F8F4 in the product's colours.
std::uint32_t rowBackground(int itemIndex, const Palette& palette);
std::uint32_t rowBackground(int itemIndex);  // in the active palette

// The row a list focuses as it receives the keyboard focus, so that the focus shows and a row
// is read: the selected row when none has the focus, else the first; -1 when a row has the
// focus already or there is none.
int rowToFocusOnEntry(int focusedRow, int selectedRow, std::size_t rowCount);

struct BarSpan {
    int left, right;  // in the track's pixels
    bool critical;
};

// The bar of a report row on a track in pixels of its device (the screen's, or the printer's
// on paper), at least 2 pixels wide and always within the track; none when the row's days or
// the duration are not whole numbers, the duration is not positive, or the days do not lie
// within 1 to the duration.
std::optional<BarSpan> timelineBar(int trackLeft, int trackRight, const ReportRow& reportRow,
                                   std::string_view duration);

// What a list proxy reads in a timeline cell, which custom draw paints as a bar: the days and
// whether the task is critical or how much slack it has ("days 3–6 · critical",
// "days 3–5 · slack 6", "day 12 · critical"); empty for a row without those cells.
std::u16string timelineCellText(const ReportRow& reportRow);

// What a bar paints, in order, on a track from top to bottom (device pixels): one fill, or with
// the palette's outlined slack bars an outline as thick as outline and its inside.
struct BarFill {
    int left, top, right, bottom;
    std::uint32_t rgb;
    bool operator==(const BarFill&) const = default;
};
std::vector<BarFill> barFills(const BarSpan& bar, int top, int bottom, int outline,
                              const Palette& palette);
