// Colours and geometry of the list views, the timeline bars and the owner-drawn buttons.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/helpers.h"

inline constexpr std::uint32_t listText = 0x16352D;
std::uint32_t rowBackground(int itemIndex);  // alternating white and #F4F8F4

struct BarSpan {
    int left, right;  // device pixels
    bool critical;
};

// The bar of a report row on a track of device pixels; none when the row's days or the
// duration are not whole numbers, the duration is not positive, or the days do not lie within
// 1 to the duration.
std::optional<BarSpan> timelineBar(int trackLeft, int trackRight, const Row& reportRow,
                                   const std::string& duration);

struct ButtonColours {
    std::uint32_t caption, face, border;
    bool operator==(const ButtonColours&) const = default;
};

bool isAccentButton(int id);
ButtonColours buttonColours(int id, bool disabled, bool pressed);
