// Every colour of the main window, the lists and the buttons, as 0xRRGGBB.
#pragma once

#include <cstdint>

namespace colours {

// The window's areas.
inline constexpr std::uint32_t background = 0xF6F7F2;
inline constexpr std::uint32_t band = 0x0C3A2E;  // header and footer; the values on the cards
inline constexpr std::uint32_t toolbar = 0xFFFFFF;
inline constexpr std::uint32_t rule = 0xD7E2D9;
inline constexpr std::uint32_t card = 0xE1EFE7;
inline constexpr std::uint32_t firstCardMark = 0x13654D;
inline constexpr std::uint32_t cardMark = 0x8FB79E;

// Texts.
inline constexpr std::uint32_t titleText = 0xFFFFFF;
inline constexpr std::uint32_t hintText = 0xD8EBDE;
inline constexpr std::uint32_t labelText = 0x48625A;
inline constexpr std::uint32_t headingText = 0x16352D;  // headings, list rows, plain captions
inline constexpr std::uint32_t statusText = 0xFFFFFF;
inline constexpr std::uint32_t unsavedStatusText = 0xFFDA87;
inline constexpr std::uint32_t footerHintText = 0xCEE5DA;

// The lists and the timeline.
inline constexpr std::uint32_t row = 0xFFFFFF;
inline constexpr std::uint32_t alternateRow = 0xF4F8F4;
inline constexpr std::uint32_t timelineTrack = 0xE3ECE1;
inline constexpr std::uint32_t criticalBar = 0x13654D;
inline constexpr std::uint32_t slackBar = 0xC18225;

// The owner-drawn buttons.
inline constexpr std::uint32_t buttonFace = 0xFFFFFF;
inline constexpr std::uint32_t buttonBorder = 0xBACEC5;
inline constexpr std::uint32_t pressedButtonFace = 0xE1EFE7;
inline constexpr std::uint32_t disabledCaption = 0x75857F;
inline constexpr std::uint32_t disabledFace = 0xE8EBE7;
inline constexpr std::uint32_t disabledBorder = 0xD7E2D9;
inline constexpr std::uint32_t accentFace = 0x13654D;  // also its border
inline constexpr std::uint32_t accentCaption = 0xFFFFFF;
inline constexpr std::uint32_t pressedAccentFace = 0x0C3A2E;
inline constexpr std::uint32_t deleteCaption = 0x91352B;

}  // namespace colours
