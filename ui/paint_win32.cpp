// Painting of the main window: the steps the paint model derives, executed with GDI.
#include "ui/paint_model.h"
#include "ui/scale.h"
#include "ui/window_win32.h"

void fillSolid(HDC dc, const RECT& rect, std::uint32_t rgb) {
    SetDCBrushColor(dc, colourOf(rgb));
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

static RECT deviceRect(int x, int y, int width, int height) {
    const DeviceEdges edges = toDeviceEdges(LayoutRect{x, y, width, height});
    return RECT{edges.left, edges.top, edges.right, edges.bottom};
}

void fillLayoutRect(HDC dc, int x, int y, int width, int height, std::uint32_t rgb) {
    fillSolid(dc, deviceRect(x, y, width, height), rgb);
}

void drawLabel(HDC dc, const std::u16string& text, int x, int y, int width, int height, HFONT font,
               std::uint32_t rgb, UINT alignment) {
    RECT rect = deviceRect(x, y, width, height);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colourOf(rgb));
    HGDIOBJ previous = SelectObject(dc, font);
    DrawTextW(dc, wide(text), static_cast<int>(text.size()), &rect,
              alignment | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, previous);
}

static HFONT fontFor(FontRole role) {
    switch (role) {
        case FontRole::Strong:
            return fontStrong;
        case FontRole::Small:
            return fontSmall;
        case FontRole::Title:
            return fontTitle;
        case FontRole::Value:
            return fontValue;
        case FontRole::Ui:
            break;
    }
    return fontUi;
}

void paintMainWindow(HDC dc) {
    for (const PaintStep& step : paintSteps(layoutWidth, layoutHeight, reportTop)) {
        const LayoutRect& r = step.rect;
        switch (step.kind) {
            case PaintStep::Fill:
                fillLayoutRect(dc, r.x, r.y, r.width, r.height, step.rgb);
                break;
            case PaintStep::Text:
                drawLabel(dc, step.text, r.x, r.y, r.width, r.height, fontFor(step.font), step.rgb,
                          step.rightAligned ? DT_RIGHT : 0);
                break;
            case PaintStep::Icon:
                DrawIconEx(dc, toDevice(r.x), toDevice(r.y), appIcon, toDevice(r.width),
                           toDevice(r.width), 0, nullptr, DI_NORMAL);
                break;
        }
    }
}
