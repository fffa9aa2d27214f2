#include "ui/palette.h"

#include "ui/colours.h"

namespace {

Palette active = normalPalette();

}  // namespace

Palette normalPalette() {
    using namespace colours;
    Palette p{};
    p.background = background;
    p.band = band;
    p.toolbar = toolbar;
    p.rule = rule;
    p.card = card;
    p.firstCardMark = firstCardMark;
    p.cardMark = cardMark;
    p.titleText = titleText;
    p.hintText = hintText;
    p.labelText = labelText;
    p.valueText = band;
    p.headingText = headingText;
    p.statusText = statusText;
    p.unsavedStatusText = unsavedStatusText;
    p.footerHintText = footerHintText;
    p.listText = headingText;
    p.row = row;
    p.alternateRow = alternateRow;
    p.timelineTrack = timelineTrack;
    p.criticalBar = criticalBar;
    p.slackBar = slackBar;
    p.buttonCaption = headingText;
    p.buttonFace = buttonFace;
    p.buttonBorder = buttonBorder;
    p.pressedButtonFace = pressedButtonFace;
    p.disabledCaption = disabledCaption;
    p.disabledFace = disabledFace;
    p.disabledBorder = disabledBorder;
    p.accentFace = accentFace;
    p.accentCaption = accentCaption;
    p.pressedAccentFace = pressedAccentFace;
    p.deleteCaption = deleteCaption;
    return p;
}

Palette highContrastPalette(const SystemColours& s) {
    Palette p{};
    // The window is a document: window colours. The bands and the buttons are the frame around
    // it: button colours. Marks and the primary actions take the highlight.
    p.background = s.window;
    p.band = s.buttonFace;
    p.toolbar = s.buttonFace;
    p.rule = s.buttonText;
    p.card = s.window;
    p.firstCardMark = s.highlight;
    p.cardMark = s.windowText;
    p.titleText = s.buttonText;
    p.hintText = s.buttonText;
    p.labelText = s.windowText;
    p.valueText = s.windowText;
    p.headingText = s.windowText;
    p.statusText = s.buttonText;
    // The status says so in words; a scheme's only other text colour on a button face is grey.
    p.unsavedStatusText = s.buttonText;
    p.footerHintText = s.buttonText;
    p.listText = s.windowText;
    p.row = s.window;
    p.alternateRow = s.window;
    p.timelineTrack = s.buttonFace;
    p.criticalBar = s.highlight;
    p.slackBar = s.windowText;
    p.slackBarInside = s.window;
    p.buttonCaption = s.buttonText;
    p.buttonFace = s.buttonFace;
    p.buttonBorder = s.buttonText;
    p.pressedButtonFace = s.highlight;
    p.disabledCaption = s.grayText;
    p.disabledFace = s.buttonFace;
    p.disabledBorder = s.grayText;
    p.accentFace = s.highlight;
    p.accentCaption = s.highlightText;
    p.pressedAccentFace = s.hotLight;
    p.deleteCaption = s.buttonText;
    p.pressedCaption = s.highlightText;
    return p;
}

Palette paletteFor(bool highContrast, const SystemColours& system) {
    return highContrast ? highContrastPalette(system) : normalPalette();
}

Palette pagePalette() { return normalPalette(); }

const Palette& activePalette() { return active; }

void setActivePalette(const Palette& palette) { active = palette; }
