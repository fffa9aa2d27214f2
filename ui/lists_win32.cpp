// The two list views, the timeline bars and the owner-drawn buttons.
#include "model/document.h"
#include "texts/tools.h"
#include "ui/commands.h"
#include "ui/scale.h"
#include "ui/timeline.h"
#include "ui/view_state.h"
#include "ui/window_win32.h"

static constexpr std::uint32_t timelineTrack = 0xE3ECE1;
static constexpr std::uint32_t criticalBar = 0x13654D;
static constexpr std::uint32_t slackBar = 0xC18225;
static constexpr int timelineColumn = 5;

void setListColumns(HWND list, const std::vector<std::u16string>& headers) {
    // With hundreds of rows still in the list, every column change would repaint it.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    while (SendMessageW(list, LVM_DELETECOLUMN, 0, 0)) {
    }
    for (std::size_t i = 0; i < headers.size(); ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.fmt = LVCFMT_LEFT;
        column.cx = toDevice(140);
        column.pszText = const_cast<wchar_t*>(wide(headers[i]));
        column.iSubItem = static_cast<int>(i);
        SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

void fillListView(HWND list, const std::vector<Row>& rows, bool numbers) {
    // One repaint for the whole refill.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            const std::u16string text = listCellText(rows[i][j], j, numbers);
            LVITEMW item{};
            item.iItem = static_cast<int>(i);
            item.iSubItem = static_cast<int>(j);
            item.pszText = const_cast<wchar_t*>(wide(text));
            if (j == 0) {
                item.mask = LVIF_TEXT;
                SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
            } else {
                SendMessageW(list, LVM_SETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
            }
        }
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

static LRESULT drawTimelineCell(NMLVCUSTOMDRAW* draw, std::size_t row) {
    const int item = static_cast<int>(row);
    RECT cell{};
    cell.top = timelineColumn;
    cell.left = LVIR_BOUNDS;
    SendMessageW(reportList, LVM_GETSUBITEMRECT, item, reinterpret_cast<LPARAM>(&cell));
    fillSolid(draw->nmcd.hdc, cell, rowBackground(item));

    const RECT track{cell.left + toDevice(7), cell.top + toDevice(8), cell.right - toDevice(7),
                     cell.bottom - toDevice(8)};
    if (track.left >= track.right || track.top >= track.bottom) return CDRF_SKIPDEFAULT;
    fillSolid(draw->nmcd.hdc, track, timelineTrack);

    const Report& report = documentState.currentReport;
    const std::string duration = report.totals.empty() ? std::string() : report.totals[0];
    if (const auto bar = timelineBar(track.left, track.right, report.rows[row], duration)) {
        const RECT span{bar->left, track.top, bar->right, track.bottom};
        fillSolid(draw->nmcd.hdc, span, bar->critical ? criticalBar : slackBar);
    }
    return CDRF_SKIPDEFAULT;
}

LRESULT customDrawList(NMLVCUSTOMDRAW* draw) {
    const std::size_t item = draw->nmcd.dwItemSpec;
    switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT:
            draw->clrText = colourOf(listText);
            draw->clrTextBk = colourOf(rowBackground(static_cast<int>(item)));
            return CDRF_NOTIFYSUBITEMDRAW;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
            if (currentTool == ToolKind::Plan && draw->nmcd.hdr.hwndFrom == reportList &&
                draw->iSubItem == timelineColumn && item < documentState.currentReport.rows.size())
                return drawTimelineCell(draw, item);
            return CDRF_DODEFAULT;
        default:
            return CDRF_DODEFAULT;
    }
}

void drawOwnerButton(const DRAWITEMSTRUCT* item) {
    HDC dc = item->hDC;
    const ButtonColours colours =
        buttonColours(static_cast<int>(item->CtlID), (item->itemState & ODS_DISABLED) != 0,
                      (item->itemState & ODS_SELECTED) != 0);
    RECT rect = item->rcItem;
    fillSolid(dc, rect, colours.border);
    InflateRect(&rect, -1, -1);  // a one-pixel border at every scale
    fillSolid(dc, rect, colours.face);

    wchar_t caption[160] = {};
    GetWindowTextW(item->hwndItem, caption, 160);
    HGDIOBJ previous = SelectObject(dc, fontStrong);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colourOf(colours.caption));
    DrawTextW(dc, caption, -1, &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, previous);

    if (item->itemState & ODS_FOCUS) {
        InflateRect(&rect, -toDevice(3), -toDevice(3));
        DrawFocusRect(dc, &rect);
    }
}
