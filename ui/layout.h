// Where the main window and its controls go, in layout units unless noted.
#pragma once

#include <cstdint>
#include <vector>

struct LayoutRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const LayoutRect&) const = default;
};

struct ControlPlacement {
    int id;
    LayoutRect rect;
};

struct MainLayout {
    int reportTop = 0;
    std::vector<ControlPlacement> controls;  // only the controls the current tool has
};

inline constexpr int minimumTrackWidth = 910;
inline constexpr int minimumTrackHeight = 624;

// The placement of every child control for a client area of W x H layout units.
MainLayout layoutMain(int layoutWidth, int layoutHeight);

// The relative column widths of a list for the current tool; the input list of the payments
// tool uses the weights of the given table.
const std::vector<int>& columnWeights(bool reportList, int table);

// Device-pixel widths that spread a list's client width over its columns by weight.
std::vector<int> columnWidths(int clientWidthPixels, const std::vector<int>& weights);

// The main window's device rectangle: 1120 x 816 units clamped to the work area and centred.
struct WindowPlacement {
    int x, y, width, height;
    bool operator==(const WindowPlacement&) const = default;
};
WindowPlacement mainWindowPlacement(int workLeft, int workTop, int workRight, int workBottom);
