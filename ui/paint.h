// What the main window paints, as an ordered list of steps derived from what is shown; the
// window binding only executes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/main_window.h"
#include "ui/shown.h"

enum class FontRole { Ui, Strong, Small, Title, Value };

// Which fact a step paints, for the window's accessible objects, which stand where it is painted.
enum class PaintedPart {
    None,
    Heading,
    Hint,
    Card,  // a card's fill; its label and value follow
    CardLabel,
    CardValue,
    TableCaption,
    ReportCaption,
    Legend,
    Status,
    FooterHint,
};

struct PaintStep {
    enum Kind { Fill, Text, Icon } kind;
    LayoutRect rect;        // Fill and Text: converted edge by edge; Icon: x, y and size
    std::uint32_t rgb = 0;  // 0xRRGGBB
    std::u16string text;    // Text only
    FontRole font = FontRole::Ui;
    bool rightAligned = false;
    PaintedPart part = PaintedPart::None;
};

// The whole client area for W x H units with the report list at reportTop.
std::vector<PaintStep> paintSteps(const Shown& shown, int layoutWidth, int layoutHeight,
                                  int reportTop);

// A painted rectangle in device pixels: converted edge by edge, so that adjacent areas meet.
struct DeviceEdges {
    int left, top, right, bottom;
    bool operator==(const DeviceEdges&) const = default;
};
DeviceEdges toDeviceEdges(const LayoutRect& rect);
