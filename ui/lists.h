// The two list views: row colours and timeline bars.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/report.h"

std::uint32_t rowBackground(int itemIndex);  // alternating white and #F4F8F4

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
