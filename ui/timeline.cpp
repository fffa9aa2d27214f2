/*
 * Works out colours for list rows and owner-drawn buttons, and the horizontal span of a task's
 * bar, without drawing anything itself. timelineBar takes its days as cell text and returns no
 * span when they are unusable. The button colours depend on the current table, so switching tables
 * changes which table button is accented.
 */
#include "ui/timeline.h"

#include <algorithm>
#include <charconv>

#include "model/document.h"
#include "ui/commands.h"
#include "ui/scale.h"

std::uint32_t rowBackground(int itemIndex) { return itemIndex % 2 != 0 ? 0xF4F8F4 : 0xFFFFFF; }

namespace {

// The scripts write days as unsigned whole numbers; anything else draws no bar.
std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars would accept a minus sign, so the first character has to be a digit. Trailing
    // characters and overflow are refused below.
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<BarSpan> timelineBar(int trackLeft, int trackRight, const Row& reportRow,
                                   const std::string& duration) {
    if (reportRow.size() < 5) return std::nullopt;
    const std::optional<int> days = wholeNumber(duration);
    const std::optional<int> first = wholeNumber(reportRow[2]);
    const std::optional<int> last = wholeNumber(reportRow[3]);
    if (!days || !first || !last || *days <= 0) return std::nullopt;
    // A span outside the project would be drawn over the neighbouring cells.
    if (*first < 1 || *last < *first || *last > *days) return std::nullopt;
    const int width = trackRight - trackLeft;
    // Days are 1-based and inclusive. On a track from 100 to 300 over 10 days, days 3 to 5 run
    // from 100 + 40 = 140 to 100 + 100 = 200.
    const int left = trackLeft + mulDiv(*first - 1, width, *days);
    // Even a one-day task in a long project stays visible.
    const int right = std::max(trackLeft + mulDiv(*last, width, *days), left + 2);
    return BarSpan{left, right, reportRow[4] == "0"};
}

bool isAccentButton(int id) {
    const int table = documentState.currentTable;
    return id == cmdExport || id == cmdAdd || (id == cmdTable1 && table == 0) ||
           (id == cmdTable2 && table == 1);
}

ButtonColours buttonColours(int id, bool disabled, bool pressed) {
    const bool accent = isAccentButton(id);
    ButtonColours colours{0x16352D, 0xFFFFFF, 0xBACEC5};
    if (disabled)
        colours = {0x75857F, 0xE8EBE7, 0xD7E2D9};
    else if (accent)
        colours = {0xFFFFFF, 0x13654D, 0x13654D};
    else if (id == cmdDelete)
        colours.caption = 0x91352B;
    // Applied last, over whichever colours were chosen above. Only accent buttons change their
    // border as well.
    if (pressed) {
        colours.face = accent ? 0x0C3A2E : 0xE1EFE7;
        if (accent) colours.border = colours.face;
    }
    return colours;
}
