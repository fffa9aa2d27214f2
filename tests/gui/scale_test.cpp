// Placement of the controls in layout units on this screen's scale, the minimum window size,
// and the scaled numbers at 144 DPI.
#include <algorithm>

#include "gui_test.h"

// After windows.h, which it needs.
#include <commctrl.h>

namespace {

// One control's expected rectangle, relative to the client area of the main window. Tests compare
// it only after converting each number to pixels with device.
struct Placement {
    int id;
    int x, y, width, height;  // layout units; height 0: not compared (the combo box's list)
};

// Where every control of the tool belongs in a client area of w x h layout units.
std::vector<Placement> expectedPlacements(ToolKind tool, int w, int h) {
    // The two lists share the height left over by the fixed parts. With h = 625, half is 150: the
    // input list runs from 282 to 403 (150 - 29 = 121 high), the report list starts at 444 and is
    // 625 - 444 - 45 = 136 high. Below h = 527 the input list stays at its floor of 72.
    const int half = (h - 325) / 2;
    const int reportTop = half + 294;
    // clang-format off
    std::vector<Placement> placements{
        {.id = idLanguage, .x = w - 159, .y = 27, .width = 139, .height = 0},
        {.id = cmdNew, .x = 20, .y = 97, .width = 101, .height = 33},
        {.id = cmdOpen, .x = 129, .y = 97, .width = 141, .height = 33},
        {.id = cmdSave, .x = 278, .y = 97, .width = 157, .height = 33},
        {.id = cmdDemo, .x = 443, .y = 97, .width = 100, .height = 33},
        {.id = cmdExport, .x = w - 192, .y = 97, .width = 172, .height = 33},
        {.id = cmdAdd, .x = w - 408, .y = 240, .width = 134, .height = 33},
        {.id = cmdEdit, .x = w - 266, .y = 240, .width = 120, .height = 33},
        {.id = cmdDelete, .x = w - 138, .y = 240, .width = 118, .height = 33},
        {.id = idInputList, .x = 20, .y = 282, .width = w - 40, .height = std::max(half - 29, 72)},
        {.id = idReportList, .x = 20, .y = reportTop, .width = w - 40, .height = std::max(h - reportTop - 45, 72)},
    };
    // This button ends at 450, while Add starts at w - 408, so the two stay apart only from w =
    // 858 up.
    if (tool == ToolKind::Stock) placements.push_back({.id = cmdSafety, .x = 244, .y = 240, .width = 206, .height = 33});
    if (tool == ToolKind::Payments) {
        placements.push_back({.id = cmdTable1, .x = 20, .y = 240, .width = 170, .height = 33});
        placements.push_back({.id = cmdTable2, .x = 194, .y = 240, .width = 175, .height = 33});
    }
    // clang-format on
    return placements;
}

void expectLayout(HWND window, ToolKind tool) {
    const RECT client = clientRect(window);
    const int dpi = expectedUiDpi();
    // Back from pixels to layout units, rounded to the nearest: at 144 DPI, 1001 pixels give 667.
    // Right-aligned controls are then placed from this rounded width.
    const int w = MulDiv(client.right, 96, dpi), h = MulDiv(client.bottom, 96, dpi);
    SCOPED_TRACE("client area " + std::to_string(w) + " x " + std::to_string(h) + " layout units");
    for (const Placement& expected : expectedPlacements(tool, w, h)) {
        HWND child = GetDlgItem(window, expected.id);
        // A missing control ends only this function; the calling test goes on.
        ASSERT_NE(child, nullptr) << "control " << expected.id;
        const RECT rect = childRect(window, child);
        EXPECT_EQ(rect.left, device(expected.x)) << "control " << expected.id;
        EXPECT_EQ(rect.top, device(expected.y)) << "control " << expected.id;
        // The width is scaled by itself, not as the difference of two scaled edges. At 144 DPI, x
        // 129 and width 141 give 194 and 212, while the edges 194 and 405 would give 211.
        EXPECT_EQ(rect.right - rect.left, device(expected.width)) << "control " << expected.id;
        if (expected.height != 0) {
            EXPECT_EQ(rect.bottom - rect.top, device(expected.height)) << "control " << expected.id;
        }
    }
}

// Takes the outer size in pixels and returns the size the window really took, which differs when
// the program enforces its minimum.
RECT resize(HWND window, int width, int height) {
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    settle(window);
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

}  // namespace

class Layout : public GuiTest {};

TEST_F(Layout, PlacesTheControlsOfEachTool) {
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        SCOPED_TRACE(toolKey(tool));
        Program& program = start(tool);
        expectLayout(program.window, tool);
        const int rowHeight = referenceRowHeight(device(27), device(15));
        // Item 0 is measured, so both lists need a row right after a plain start.
        for (int id : {idInputList, idReportList}) {
            const RECT row = listItemRect(control(program, id), 0);
            EXPECT_EQ(row.bottom - row.top, rowHeight) << "list " << id;
        }
        EXPECT_EQ(closeProgram(program), 0);
    }
}

TEST_F(Layout, RefusesASizeBelowTheMinimumAndFollowsAResize) {
    Program& program = start(ToolKind::Stock);
    RECT rect = resize(program.window, 400, 300);
    EXPECT_EQ(rect.right - rect.left, device(910));
    EXPECT_EQ(rect.bottom - rect.top, device(624));
    expectLayout(program.window, ToolKind::Stock);

    // Above the minimum, so the size must be taken unchanged, and the controls must move back out
    // after the shrink.
    rect = resize(program.window, device(1000), device(700));
    EXPECT_EQ(rect.right - rect.left, device(1000));
    EXPECT_EQ(rect.bottom - rect.top, device(700));
    expectLayout(program.window, ToolKind::Stock);
    EXPECT_EQ(closeProgram(program), 0);
}

// The expected numbers are written out in pixels here, so that they check the scaling
// independently of device.
TEST_F(HighDpi, ScalesEveryLayoutNumberByOneAndAHalf) {
    Program& program = start(ToolKind::Stock);

    RECT window{};
    GetWindowRect(program.window, &window);
    EXPECT_EQ(window.right - window.left, 1680);
    HWND add = control(program, cmdAdd);
    const RECT addRect = childRect(program.window, add);
    // 33 units are 49.5 pixels, rounded up; the top is 240 x 1.5 = 360.
    EXPECT_EQ(addRect.bottom - addRect.top, 50);
    EXPECT_EQ(addRect.top, 360);
    // Rows are as high as a 41-pixel image list makes them (the system may add a pixel).
    const int rowHeight = referenceRowHeight(41, 23);
    for (int id : {idInputList, idReportList}) {
        const RECT row = listItemRect(control(program, id), 0);
        EXPECT_EQ(row.bottom - row.top, rowHeight) << "list " << id;
    }
    expectLayout(program.window, ToolKind::Stock);

    // The header band ends at 86 units, 129 pixels.
    const ScreenImage image = captureWindow(program.window);
    // Rows 128 and 130 lie on either side of the edge. Column 10 is left of the controls, which
    // start at 30 pixels.
    const POINT inHeader = screenPoint(program.window, 10, 128);
    const POINT inToolbar = screenPoint(program.window, 10, 130);
    EXPECT_EQ(hexColour(image.at(inHeader.x, inHeader.y)), hexColour(0x0C3A2E));
    EXPECT_EQ(hexColour(image.at(inToolbar.x, inToolbar.y)), hexColour(0xFFFFFF));

    const RECT smallest = resize(program.window, 400, 300);
    // The minimum of 910 x 624 units, times 1.5.
    EXPECT_EQ(smallest.right - smallest.left, 1365);
    EXPECT_EQ(smallest.bottom - smallest.top, 936);
    EXPECT_EQ(closeProgram(program), 0);
}
