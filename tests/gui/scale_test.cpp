// Placement of the controls in layout units on this screen's scale, the minimum window size,
// and the scaled numbers at 144 DPI.
#include <algorithm>

#include "gui_test.h"

// After windows.h, which it needs.
#include <commctrl.h>

namespace {

struct Placement {
    int id;
    int x, y, width, height;  // layout units; height 0: not compared (the combo box's list)
};

// Where every control of the tool belongs in a client area of w x h layout units.
std::vector<Placement> expectedPlacements(ToolKind tool, int w, int h) {
    const int half = (h - 325) / 2;
    const int reportTop = half + 294;
    std::vector<Placement> placements{
        {112, w - 159, 27, 139, 0},
        {101, 20, 97, 101, 33},
        {102, 129, 97, 141, 33},
        {103, 278, 97, 157, 33},
        {105, 443, 97, 100, 33},
        {104, w - 192, 97, 172, 33},
        {106, w - 408, 240, 134, 33},
        {107, w - 266, 240, 120, 33},
        {108, w - 138, 240, 118, 33},
        {113, 20, 282, w - 40, std::max(half - 29, 72)},
        {114, 20, reportTop, w - 40, std::max(h - reportTop - 45, 72)},
    };
    if (tool == ToolKind::Stock) placements.push_back({111, 244, 240, 206, 33});
    if (tool == ToolKind::Payments) {
        placements.push_back({109, 20, 240, 170, 33});
        placements.push_back({110, 194, 240, 175, 33});
    }
    return placements;
}

void expectLayout(HWND window, ToolKind tool) {
    const RECT client = clientRect(window);
    const int dpi = expectedUiDpi();
    const int w = MulDiv(client.right, 96, dpi), h = MulDiv(client.bottom, 96, dpi);
    SCOPED_TRACE("client area " + std::to_string(w) + " x " + std::to_string(h) + " layout units");
    for (const Placement& expected : expectedPlacements(tool, w, h)) {
        HWND child = GetDlgItem(window, expected.id);
        ASSERT_NE(child, nullptr) << "control " << expected.id;
        const RECT rect = childRect(window, child);
        EXPECT_EQ(rect.left, device(expected.x)) << "control " << expected.id;
        EXPECT_EQ(rect.top, device(expected.y)) << "control " << expected.id;
        EXPECT_EQ(rect.right - rect.left, device(expected.width)) << "control " << expected.id;
        if (expected.height != 0) {
            EXPECT_EQ(rect.bottom - rect.top, device(expected.height)) << "control " << expected.id;
        }
    }
}

RECT resize(HWND window, int width, int height) {
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    settle(window);
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

}  // namespace

class Layout : public GuiTest {};
class HighDpi : public GuiTest {};

TEST_F(Layout, PlacesTheControlsOfEachTool) {
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        SCOPED_TRACE(toolKey(tool));
        Program& program = start(tool);
        ASSERT_NE(program.window, nullptr);
        expectLayout(program.window, tool);
        const int rowHeight = referenceRowHeight(device(27), device(15));
        for (int id : {113, 114}) {
            const RECT row = listItemRect(GetDlgItem(program.window, id), 0);
            EXPECT_EQ(row.bottom - row.top, rowHeight) << "list " << id;
        }
        EXPECT_EQ(closeProgram(program), 0);
    }
}

TEST_F(Layout, RefusesASizeBelowTheMinimumAndFollowsAResize) {
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);
    RECT rect = resize(program.window, 400, 300);
    EXPECT_EQ(rect.right - rect.left, device(910));
    EXPECT_EQ(rect.bottom - rect.top, device(624));
    expectLayout(program.window, ToolKind::Stock);

    rect = resize(program.window, device(1000), device(700));
    EXPECT_EQ(rect.right - rect.left, device(1000));
    EXPECT_EQ(rect.bottom - rect.top, device(700));
    expectLayout(program.window, ToolKind::Stock);
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(HighDpi, ScalesEveryLayoutNumberByOneAndAHalf) {
    ASSERT_EQ(screenDpi(), 144) << "run this group in a prefix set to 144 DPI";
    ASSERT_EQ(expectedUiDpi(), 144) << "the screen's work area is too small for 144 DPI";
    Program& program = start(ToolKind::Stock);
    ASSERT_NE(program.window, nullptr);

    RECT window{};
    GetWindowRect(program.window, &window);
    EXPECT_EQ(window.right - window.left, 1680);
    HWND add = GetDlgItem(program.window, 106);
    const RECT addRect = childRect(program.window, add);
    EXPECT_EQ(addRect.bottom - addRect.top, 50);
    EXPECT_EQ(addRect.top, 360);
    // Rows are as high as a 41-pixel image list makes them (the system may add a pixel).
    const int rowHeight = referenceRowHeight(41, 23);
    for (int id : {113, 114}) {
        const RECT row = listItemRect(GetDlgItem(program.window, id), 0);
        EXPECT_EQ(row.bottom - row.top, rowHeight) << "list " << id;
    }
    expectLayout(program.window, ToolKind::Stock);

    // The header band ends at 86 units, 129 pixels.
    const ScreenImage image = captureWindow(program.window);
    const POINT inHeader = screenPoint(program.window, 10, 128);
    const POINT inToolbar = screenPoint(program.window, 10, 130);
    EXPECT_EQ(hexColour(image.at(inHeader.x, inHeader.y)), hexColour(0x0C3A2E));
    EXPECT_EQ(hexColour(image.at(inToolbar.x, inToolbar.y)), hexColour(0xFFFFFF));

    const RECT smallest = resize(program.window, 400, 300);
    EXPECT_EQ(smallest.right - smallest.left, 1365);
    EXPECT_EQ(smallest.bottom - smallest.top, 936);
    EXPECT_EQ(closeProgram(program), 0);
}
