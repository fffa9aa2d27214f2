/*
 * Builds the main window's paint list from the document state, with colours given as 0xRRGGBB
 * literals and tool differences decided by comparing currentTool. paintSteps appends through a
 * local Painter in drawing order, backgrounds before the marks and texts on them, and formats the
 * card values as it goes. Coordinates stay in layout units until toDeviceEdges converts them.
 */
#include "ui/paint_model.h"

#include <string>

#include "files/text_conversion.h"
#include "model/document.h"
#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/number_format.h"
#include "ui/scale.h"
#include "ui/view_state.h"

namespace {

// Longer values do not fit a card in fontValue.
constexpr std::size_t longestValueInValueFont = 17;

struct Painter {
    std::vector<PaintStep> steps;

    void fill(LayoutRect rect, std::uint32_t rgb) {
        steps.push_back({PaintStep::Fill, rect, rgb, {}, FontRole::Ui, false});
    }
    void text(std::u16string text, LayoutRect rect, FontRole font, std::uint32_t rgb,
              bool rightAligned = false) {
        steps.push_back({PaintStep::Text, rect, rgb, std::move(text), font, rightAligned});
    }
};

// The unit goes on the amounts of money: the purchase cost, and the three payment sums.
bool cardHasUnit(std::size_t card) {
    // The index is the card's position in totalLabels, counted from 0, so reordering a tool's
    // labels means changing these tests too.
    if (currentTool == ToolKind::Stock) return card == 0;
    if (currentTool == ToolKind::Payments) return card <= 2;
    return false;
}

}  // namespace

// Converts x + width as one sum instead of adding two converted numbers, so rounding cannot open a
// gap between a rectangle ending at 86 and one starting at 86.
DeviceEdges toDeviceEdges(const LayoutRect& rect) {
    return {toDevice(rect.x), toDevice(rect.y), toDevice(rect.x + rect.width),
            toDevice(rect.y + rect.height)};
}

std::vector<PaintStep> paintSteps(int layoutWidth, int layoutHeight, int reportTop) {
    const int w = layoutWidth;
    const int h = layoutHeight;
    const ToolTexts& texts = currentToolTexts();
    const DataModel& document = documentState.currentDocument;
    // Decides both the dash on the cards and the "empty" text in the status line, so the two
    // change together.
    const bool empty = document.tables[0].empty();
    Painter paint;

    // The extra 2 units cover rounding: the background is never erased separately.
    paint.fill({0, 0, w + 2, h + 2}, 0xF6F7F2);
    paint.fill({0, 0, w + 2, 86}, 0x0C3A2E);
    paint.steps.push_back({PaintStep::Icon, {21, 18, 50, 50}, 0, {}, FontRole::Ui, false});
    paint.text(texts.title + u"   ·   Python", {84, 9, w - 282, 38}, FontRole::Title, 0xFFFFFF);
    paint.text(uiText(std::string(toolKey(currentTool)) + "Hint"), {85, 44, w - 260, 32},
               FontRole::Small, 0xD8EBDE);
    paint.fill({0, 86, w + 2, 56}, 0xFFFFFF);
    paint.fill({0, 141, w + 2, 1}, 0xD7E2D9);

    const int cards = static_cast<int>(texts.totalLabels.size());
    for (int n = 0; n < cards; ++n) {
        // Each card's slot ends where the next begins, so the cards share W - 32 with no gaps.
        const int x0 = n * (w - 32) / cards;
        // Multiplying before dividing spreads the remainder: with w = 900 and three cards, x0 is
        // 0, 289 and 578 and the slots are 289, 289 and 290, together 868. With no cards the loop
        // does not run, so there is no division by zero.
        const int slot = (n + 1) * (w - 32) / cards - x0;
        paint.fill({x0 + 20, 155, slot - 8, 72}, 0xE1EFE7);
        // Lies over the card's left 4 units, so it must come after the card's fill.
        paint.fill({x0 + 20, 155, 4, 72}, n == 0 ? 0x13654D : 0x8FB79E);
        paint.text(texts.totalLabels[n], {x0 + 35, 161, slot - 31, 21}, FontRole::Small, 0x48625A);
        std::u16string value = u"—";
        if (!empty) {
            // Throws std::out_of_range when there are fewer totals than labels; an empty table 0
            // never gets here.
            value = formatGrouped(documentState.currentReport.totals.at(n));
            if (cardHasUnit(n)) value += u" ₸";
        }
        // Chosen after the unit is added, because its two characters count towards the limit, and
        // before value is moved into the step below.
        const FontRole font =
            value.size() > longestValueInValueFont ? FontRole::Strong : FontRole::Value;
        paint.text(std::move(value), {x0 + 34, 181, slot - 28, 39}, font, 0x0C3A2E);
    }

    // The payments tool shows its counts on the table buttons instead.
    if (currentTool != ToolKind::Payments)
        paint.text(texts.tableNames[0] + captionSeparator +
                       toWide(std::to_string(document.tables[0].size())),
                   {20, 236, 259, 39}, FontRole::Strong, 0x16352D);
    paint.text(texts.reportTitle, {20, reportTop - 40, w / 3, 38}, FontRole::Strong, 0x16352D);
    if (currentTool == ToolKind::Plan)
        paint.text(uiText("criticalKey"), {w / 3 + 23, reportTop - 40, w - w / 3 - 44, 38},
                   FontRole::Small, 0x48625A, true);

    paint.fill({0, h - 34, w + 2, 34}, 0x0C3A2E);
    // The message for an empty table takes the place of the status text, while the colour depends
    // on dirty alone.
    paint.text(empty ? uiText("empty") : documentState.statusText, {20, h - 34, w / 2 + 80, 34},
               FontRole::Small, documentState.dirty ? 0xFFDA87 : 0xFFFFFF);
    paint.text(uiText("tableHint"), {w / 2 + 100, h - 34, w / 2 - 121, 34}, FontRole::Small,
               0xCEE5DA, true);
    return paint.steps;
}
