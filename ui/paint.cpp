#include "ui/paint.h"

#include <string>

#include "ui/palette.h"
#include "ui/scale.h"

namespace {

// Longer values do not fit a card in fontValue.
constexpr std::size_t longestValueInValueFont = 17;

struct Painter {
    std::vector<PaintStep> steps;

    void fill(LayoutRect rect, std::uint32_t rgb, PaintedPart part = PaintedPart::None) {
        steps.push_back({PaintStep::Fill, rect, rgb, {}, FontRole::Ui, false, part});
    }
    void text(PaintedPart part, std::u16string text, LayoutRect rect, FontRole font,
              std::uint32_t rgb, bool rightAligned = false) {
        steps.push_back({PaintStep::Text, rect, rgb, std::move(text), font, rightAligned, part});
    }
};

}  // namespace

// The far edges are converted as sums, so equal layout edges land on the same pixel: the toolbar
// (86 + 56) and the rule on it (141 + 1) both end at toDevice(142).
DeviceEdges toDeviceEdges(const LayoutRect& rect) {
    return {toDevice(rect.x), toDevice(rect.y), toDevice(rect.x + rect.width),
            toDevice(rect.y + rect.height)};
}

std::vector<PaintStep> paintSteps(const Shown& shown, int layoutWidth, int layoutHeight,
                                  int reportTop) {
    const Palette& colours = activePalette();
    const int w = layoutWidth;
    const int h = layoutHeight;
    Painter paint;

    // The extra 2 units cover rounding: the background is never erased separately.
    paint.fill({0, 0, w + 2, h + 2}, colours.background);
    paint.fill({0, 0, w + 2, 86}, colours.band);
    paint.steps.push_back({PaintStep::Icon, {21, 18, 50, 50}, 0, {}, FontRole::Ui, false, {}});
    paint.text(PaintedPart::Heading, shown.heading, {84, 9, w - 282, 38}, FontRole::Title,
               colours.titleText);
    paint.text(PaintedPart::Hint, shown.hint, {85, 44, w - 260, 32}, FontRole::Small,
               colours.hintText);
    paint.fill({0, 86, w + 2, 56}, colours.toolbar);
    paint.fill({0, 141, w + 2, 1}, colours.rule);

    const std::vector<SummaryCard>& summary = shown.cards;
    const int cards = static_cast<int>(summary.size());
    for (int n = 0; n < cards; ++n) {
        // Each card's slot ends where the next begins, so the cards share W - 32 with no gaps.
        const int x0 = n * (w - 32) / cards;
        const int slot = (n + 1) * (w - 32) / cards - x0;
        paint.fill({x0 + 20, 155, slot - 8, 72}, colours.card, PaintedPart::Card);
        paint.fill({x0 + 20, 155, 4, 72}, n == 0 ? colours.firstCardMark : colours.cardMark);
        const SummaryCard& card = summary[static_cast<std::size_t>(n)];
        paint.text(PaintedPart::CardLabel, card.label, {x0 + 35, 161, slot - 31, 21},
                   FontRole::Small, colours.labelText);
        const std::u16string& value = card.value;
        const FontRole font =
            value.size() > longestValueInValueFont ? FontRole::Strong : FontRole::Value;
        paint.text(PaintedPart::CardValue, value, {x0 + 34, 181, slot - 28, 39}, font,
                   colours.valueText);
    }

    // With two tables, their captions are the table buttons' instead.
    if (shown.tables.size() == 1)
        paint.text(PaintedPart::TableCaption, shown.tables[0].caption, {20, 236, 259, 39},
                   FontRole::Strong, colours.headingText);
    paint.text(PaintedPart::ReportCaption, shown.report.caption, {20, reportTop - 40, w / 3, 38},
               FontRole::Strong, colours.headingText);
    if (shown.timeline)
        paint.text(PaintedPart::Legend, shown.timeline->legend,
                   {w / 3 + 23, reportTop - 40, w - w / 3 - 44, 38}, FontRole::Small,
                   colours.labelText, true);

    paint.fill({0, h - 34, w + 2, 34}, colours.band);
    paint.text(PaintedPart::Status, shown.status, {20, h - 34, w / 2 + 80, 34}, FontRole::Small,
               shown.unsaved ? colours.unsavedStatusText : colours.statusText);
    paint.text(PaintedPart::FooterHint, shown.footerHint, {w / 2 + 100, h - 34, w / 2 - 121, 34},
               FontRole::Small, colours.footerHintText, true);
    return paint.steps;
}
