// The owner-drawn buttons: face, border, caption and focus.
#include "ui/buttons_win32.h"

#include "ui/binding_win32.h"
#include "ui/buttons.h"
#include "ui/scale.h"

void drawOwnerButton(const DRAWITEMSTRUCT* item) {
    HDC dc = item->hDC;
    // Declared before the first drawing call, so its destructor restores the DC after the last
    // one.
    const SavedDc saved(dc);
    const ButtonColours colours =
        buttonColours(ui->shown, static_cast<int>(item->CtlID),
                      (item->itemState & ODS_DISABLED) != 0, (item->itemState & ODS_SELECTED) != 0);
    RECT rect = item->rcItem;
    // The whole rectangle is filled with the border colour, then the face covers all but its outer
    // pixel.
    fillSolid(dc, rect, colours.border);
    InflateRect(&rect, -1, -1);  // a one-pixel border at every scale
    fillSolid(dc, rect, colours.face);

    wchar_t caption[160] = {};
    // A caption over 159 characters is cut here; one too wide for the button ends in an ellipsis
    // below.
    GetWindowTextW(item->hwndItem, caption, 160);
    SelectObject(dc, ui->fontStrong);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colourOf(colours.caption));
    DrawTextW(dc, caption, -1, &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);

    if (item->itemState & ODS_FOCUS) {
        InflateRect(&rect, -toDevice(3), -toDevice(3));
        DrawFocusRect(dc, &rect);
    }
}

int focusedButtonCommand(HWND window) {
    HWND focus = GetFocus();
    // Focus inside a control's own child, such as an edit box within a combo box, also gives 0.
    if (focus == nullptr || GetParent(focus) != window) return 0;
    return enterCommand(GetDlgCtrlID(focus));
}
