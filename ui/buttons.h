// The owner-drawn buttons: their captions and colours.
#pragma once

#include <cstdint>
#include <string>

#include "ui/shown.h"

// The caption of a button (101-111) in the current language for what is shown.
std::u16string buttonCaption(const Shown& shown, int id);

struct ButtonColours {
    std::uint32_t caption, face, border;
    bool operator==(const ButtonColours&) const = default;
};

// The button of the table the input list shows: pressed, for a screen reader as for the eye.
bool tableButtonPressed(const Shown& shown, int id);

// Export, Add and the switch of the table shown stand out.
bool isAccentButton(const Shown& shown, int id);
ButtonColours buttonColours(const Shown& shown, int id, bool disabled, bool pressed);

// The command that Enter runs while the control with that id has the keyboard focus: the
// button's own, or 0. The dialog manager sends Enter on an owner-drawn button as IDOK.
int enterCommand(int focusedId);
