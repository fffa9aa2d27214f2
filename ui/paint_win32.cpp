// Painting of the main window: the steps the paint model derives, executed with GDI.
#include "ui/paint_win32.h"

#include "ui/binding_win32.h"
#include "ui/paint.h"
#include "ui/scale.h"

// For GDI the right and bottom edges lie just outside the filled area, so neighbours that share an
// edge neither overlap nor leave a gap.
static RECT deviceRect(const LayoutRect& rect) {
    const DeviceEdges edges = toDeviceEdges(rect);
    return RECT{edges.left, edges.top, edges.right, edges.bottom};
}

static HFONT fontFor(FontRole role) {
    switch (role) {
        case FontRole::Strong:
            return ui->fontStrong;
        case FontRole::Small:
            return ui->fontSmall;
        case FontRole::Title:
            return ui->fontTitle;
        case FontRole::Value:
            return ui->fontValue;
        case FontRole::Ui:
            // Leaves the switch for the return below, which also serves as the fallback for a role
            // without a case.
            break;
    }
    return ui->fontUi;
}

void paintMainWindow(HDC dc) {
    const SavedDc saved(dc);
    SetBkMode(dc, TRANSPARENT);
    for (const PaintStep& step :
         paintSteps(ui->shown, ui->layoutWidth, ui->layoutHeight, ui->layout.reportTop)) {
        RECT rect = deviceRect(step.rect);
        switch (step.kind) {
            case PaintStep::Fill:
                fillSolid(dc, rect, step.rgb);
                break;
            case PaintStep::Text:
                SetTextColor(dc, colourOf(step.rgb));
                SelectObject(dc, fontFor(step.font));
                DrawTextW(dc, wide(step.text), static_cast<int>(step.text.size()), &rect,
                          (step.rightAligned ? DT_RIGHT : 0) | DT_SINGLELINE | DT_VCENTER |
                              DT_NOPREFIX | DT_END_ELLIPSIS);
                break;
            case PaintStep::Icon:
                DrawIconEx(dc, toDevice(step.rect.x), toDevice(step.rect.y), ui->appIcon,
                           toDevice(step.rect.width), toDevice(step.rect.width), 0, nullptr,
                           DI_NORMAL);
                break;
        }
    }
}
