// The colours the window paints with: the product's own, or with high contrast on, the
// system's scheme. The Win32 binding reads the display settings at start and whenever they
// change and makes the palette active; painting, the lists and the buttons read the active one.
#pragma once

#include <cstdint>
#include <optional>

// The system colours a high-contrast palette is made of, as 0xRRGGBB.
struct SystemColours {
    std::uint32_t window = 0xFFFFFF;
    std::uint32_t windowText = 0x000000;
    std::uint32_t buttonFace = 0xF0F0F0;
    std::uint32_t buttonText = 0x000000;
    std::uint32_t highlight = 0x0078D7;
    std::uint32_t highlightText = 0xFFFFFF;
    std::uint32_t grayText = 0x6D6D6D;
    std::uint32_t hotLight = 0x0066CC;
};

// Every colour of the main window, the lists and the buttons, as 0xRRGGBB.
struct Palette {
    // The window's areas.
    std::uint32_t background, band, toolbar, rule, card, firstCardMark, cardMark;
    // Texts.
    std::uint32_t titleText, hintText, labelText, valueText, headingText, statusText,
        unsavedStatusText, footerHintText;
    // The lists and the timeline.
    std::uint32_t listText, row, alternateRow, timelineTrack, criticalBar, slackBar;
    // A slack bar drawn as an outline of slackBar around this colour, so that it differs from a
    // critical bar by its shape as well; none: filled like a critical bar.
    std::optional<std::uint32_t> slackBarInside;
    // The owner-drawn buttons.
    std::uint32_t buttonCaption, buttonFace, buttonBorder, pressedButtonFace, disabledCaption,
        disabledFace, disabledBorder, accentFace, accentCaption, pressedAccentFace, deleteCaption;
    // The caption of a pressed button; none: the caption it has unpressed.
    std::optional<std::uint32_t> pressedCaption;
};

// The product's own colours.
Palette normalPalette();
// Only system colours, for a high-contrast scheme.
Palette highContrastPalette(const SystemColours& system);
Palette paletteFor(bool highContrast, const SystemColours& system);

// The printed page's colours: always the product's own, since paper has no display settings;
// high contrast changes only the screen.
Palette pagePalette();

// The palette in use: the normal one until the display settings make another active.
const Palette& activePalette();
void setActivePalette(const Palette& palette);
