// The palette: the product's colours exactly, and with high contrast only the system's.
#include <cstdio>
#include <string>

#include "ui/buttons.h"
#include "ui/lists.h"
#include "ui/main_window.h"
#include "ui/paint.h"
#include "ui/palette.h"
#include "ui_test_support.h"

namespace {

// Eight colours that no product colour equals, one per system colour.
SystemColours scheme() {
    return {.window = 0x000001,
            .windowText = 0x000002,
            .buttonFace = 0x000003,
            .buttonText = 0x000004,
            .highlight = 0x000005,
            .highlightText = 0x000006,
            .grayText = 0x000007,
            .hotLight = 0x000008};
}

// True for exactly the eight values scheme() hands out. Zero fails, so a colour left at zero is
// caught, and so does every product colour, since all of those lie far above 8.
bool isSystemColour(std::uint32_t rgb) { return rgb >= 1 && rgb <= 8; }

std::string hexOf(std::uint32_t rgb) {
    // Six digits and the closing zero take seven of the eight bytes; snprintf would cut a value of
    // eight digits to seven rather than overrun.
    char text[8];
    std::snprintf(text, sizeof text, "%06X", rgb);
    return text;
}

// Flattens the palette in a fixed order that the expected list in the first test repeats position
// by position. A colour added to Palette goes unchecked until it is listed here, and then needs
// its value at the same place there.
std::vector<std::uint32_t> everyColour(const Palette& p) {
    std::vector<std::uint32_t> all{p.background,
                                   p.band,
                                   p.toolbar,
                                   p.rule,
                                   p.card,
                                   p.firstCardMark,
                                   p.cardMark,
                                   p.titleText,
                                   p.hintText,
                                   p.labelText,
                                   p.valueText,
                                   p.headingText,
                                   p.statusText,
                                   p.unsavedStatusText,
                                   p.footerHintText,
                                   p.listText,
                                   p.row,
                                   p.alternateRow,
                                   p.timelineTrack,
                                   p.criticalBar,
                                   p.slackBar,
                                   p.buttonCaption,
                                   p.buttonFace,
                                   p.buttonBorder,
                                   p.pressedButtonFace,
                                   p.disabledCaption,
                                   p.disabledFace,
                                   p.disabledBorder,
                                   p.accentFace,
                                   p.accentCaption,
                                   p.pressedAccentFace,
                                   p.deleteCaption};
    // The optional colours go last and only when set, so the 32 fixed positions never shift and an
    // unset one is not read.
    if (p.slackBarInside) all.push_back(*p.slackBarInside);
    if (p.pressedCaption) all.push_back(*p.pressedCaption);
    return all;
}

TEST(UiPalette, NormalColoursAreTheProductsOwn) {
    // The scheme is passed even with high contrast off: a system colour leaking in would show up
    // as a value from 1 to 8.
    const Palette p = paletteFor(false, scheme());
    // Eight values to a line in everyColour's order: the third line's fourth and fifth, 0x13654D
    // and 0xC18225, are criticalBar and slackBar.
    const std::vector<std::uint32_t> expected{
        0xF6F7F2, 0x0C3A2E, 0xFFFFFF, 0xD7E2D9, 0xE1EFE7, 0x13654D, 0x8FB79E, 0xFFFFFF,
        0xD8EBDE, 0x48625A, 0x0C3A2E, 0x16352D, 0xFFFFFF, 0xFFDA87, 0xCEE5DA, 0x16352D,
        0xFFFFFF, 0xF4F8F4, 0xE3ECE1, 0x13654D, 0xC18225, 0x16352D, 0xFFFFFF, 0xBACEC5,
        0xE1EFE7, 0x75857F, 0xE8EBE7, 0xD7E2D9, 0x13654D, 0xFFFFFF, 0x0C3A2E, 0x91352B};
    EXPECT_EQ(everyColour(p), expected);  // no outlined bars, no pressed caption of its own
    // Holds only while no PaletteScope with another palette is alive.
    EXPECT_EQ(everyColour(activePalette()), expected);
}

TEST(UiPalette, HighContrastPaintsOnlySystemColours) {
    const Palette p = paletteFor(true, scheme());
    for (std::uint32_t rgb : everyColour(p)) EXPECT_TRUE(isSystemColour(rgb)) << hexOf(rgb);

    // What the window, the lists and the buttons take from the active palette.
    const PaletteScope contrast(p);
    StateScope state;
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        // Must precede buildShown(), which takes no arguments and so depends on the tool set here.
        ToolScope scope(tool, Language::English);
        const Shown shown = buildShown();
        for (const PaintStep& step : paintSteps(shown, 1100, 780, 430)) {
            if (step.kind == PaintStep::Icon) continue;
            EXPECT_TRUE(isSystemColour(step.rgb)) << toolKey(tool) << " " << hexOf(step.rgb);
        }
        // Walks the command ids as one unbroken range, so their numeric order decides which
        // buttons are covered.
        for (int id = cmdNew; id <= cmdSafety; ++id)
            for (int look : {0, 1, 2, 3}) {
                // The two low bits of look are the two flags: 0 sets neither, 1 the first, 2 the
                // second, 3 both.
                const ButtonColours c = buttonColours(shown, id, (look & 1) != 0, (look & 2) != 0);
                for (std::uint32_t rgb : {c.caption, c.face, c.border})
                    EXPECT_TRUE(isSystemColour(rgb)) << id << " " << look << " " << hexOf(rgb);
            }
    }
    // rowBackground is given no palette, so these checks must stay inside the lifetime of
    // contrast.
    EXPECT_TRUE(isSystemColour(rowBackground(0)));
    EXPECT_TRUE(isSystemColour(rowBackground(1)));
}

TEST(UiPalette, BarsDifferByShapeAsWellAsColour) {
    // A scheme whose highlight and text colours are one: only the shape tells the bars apart.
    SystemColours same = scheme();
    same.highlight = same.windowText;
    const Palette contrast = paletteFor(true, same);
    const BarSpan critical{10, 60, true}, slack{10, 60, false};
    EXPECT_EQ(barFills(critical, 0, 11, 2, contrast),
              (std::vector<BarFill>{{10, 0, 60, 11, same.highlight}}));
    // The order counts: the inside is painted over the outline. With an edge of 2, the span 10 to
    // 60 by 0 to 11 leaves 12 to 58 by 2 to 9; a span of 10 to 13 would leave 12 to 11, which is
    // nothing.
    EXPECT_EQ(
        barFills(slack, 0, 11, 2, contrast),
        (std::vector<BarFill>{{10, 0, 60, 11, same.windowText}, {12, 2, 58, 9, same.window}}));
    // Too thin for an inside: the outline alone.
    EXPECT_EQ(barFills({10, 13, false}, 0, 11, 2, contrast).size(), 1u);

    // The product's colours: filled bars, green and gold.
    const Palette normal = normalPalette();
    EXPECT_EQ(barFills(critical, 0, 11, 2, normal),
              (std::vector<BarFill>{{10, 0, 60, 11, 0x13654D}}));
    // With slackBarInside unset, the slack bar is a single fill and the edge of 2 changes nothing.
    EXPECT_EQ(barFills(slack, 0, 11, 2, normal), (std::vector<BarFill>{{10, 0, 60, 11, 0xC18225}}));
}

}  // namespace
