// The owner-drawn buttons: their captions and colours.
#pragma once

#include <cstdint>
#include <string>

// The caption of a button (101-111) in the current language for the current document.
std::u16string buttonCaption(int id);

struct ButtonColours {
    std::uint32_t caption, face, border;
    bool operator==(const ButtonColours&) const = default;
};

bool isAccentButton(int id);
ButtonColours buttonColours(int id, bool disabled, bool pressed);
