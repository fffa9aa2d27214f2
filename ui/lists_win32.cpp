// The two list views and the timeline bars.
#include "ui/lists_win32.h"

#include "model/document.h"
#include "texts/tools.h"
#include "ui/binding_win32.h"
#include "ui/colours.h"
#include "ui/lists.h"
#include "ui/main_window.h"
#include "ui/main_window_win32.h"
#include "ui/paint_win32.h"
#include "ui/scale.h"

HWND createListView(int id) {
    HWND list = createChild(ui->mainWindow, WC_LISTVIEWW, id,
                            WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                LVS_SHAREIMAGELISTS | LVS_NOSORTHEADER,
                            L"", WS_EX_CLIENTEDGE);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP | LVS_EX_DOUBLEBUFFER);
    // The 1-pixel images only give every row its height.
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL,
                 reinterpret_cast<LPARAM>(ui->rowHeightImages));
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    SendMessageW(header, WM_SETFONT, reinterpret_cast<WPARAM>(ui->fontStrong), TRUE);
    return list;
}

static void fitColumnWidths(HWND list, const std::vector<int>& weights) {
    RECT client{};
    GetClientRect(list, &client);
    const std::vector<int> widths = columnWidths(client.right, weights);
    // One repaint for all columns, not one per column.
    const RedrawOff batch(list);
    for (std::size_t i = 0; i < widths.size(); ++i)
        SendMessageW(list, LVM_SETCOLUMNWIDTH, i, widths[i]);
}

void fitListColumns() {
    fitColumnWidths(ui->inputList, columnWeights(false, documentState.currentTable));
    fitColumnWidths(ui->reportList, columnWeights(true, documentState.currentTable));
}

void setListColumns(HWND list, const std::vector<std::u16string>& headers) {
    // With hundreds of rows still in the list, every column change would repaint it.
    const RedrawOff batch(list);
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
}

void fillListView(HWND list, const std::vector<Row>& rows, bool numbers) {
    {
        // One repaint for the whole refill.
        const RedrawOff batch(list);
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
    }
    InvalidateRect(list, nullptr, TRUE);
}

static LRESULT drawTimelineCell(NMLVCUSTOMDRAW* draw, std::size_t row) {
    const SavedDc saved(draw->nmcd.hdc);
    const int item = static_cast<int>(row);
    RECT cell{};
    cell.top = timelineColumn;
    cell.left = LVIR_BOUNDS;
    SendMessageW(ui->reportList, LVM_GETSUBITEMRECT, item, reinterpret_cast<LPARAM>(&cell));
    fillSolid(draw->nmcd.hdc, cell, rowBackground(item));

    const RECT track{cell.left + toDevice(7), cell.top + toDevice(8), cell.right - toDevice(7),
                     cell.bottom - toDevice(8)};
    if (track.left >= track.right || track.top >= track.bottom) return CDRF_SKIPDEFAULT;
    fillSolid(draw->nmcd.hdc, track, colours::timelineTrack);

    const Report& report = documentState.currentReport;
    const std::string duration = report.totals.empty() ? std::string() : report.totals[0];
    if (const auto bar = timelineBar(track.left, track.right, report.rows[row], duration)) {
        const RECT span{bar->left, track.top, bar->right, track.bottom};
        fillSolid(draw->nmcd.hdc, span, bar->critical ? colours::criticalBar : colours::slackBar);
    }
    return CDRF_SKIPDEFAULT;
}

LRESULT customDrawList(NMLVCUSTOMDRAW* draw) {
    const std::size_t item = draw->nmcd.dwItemSpec;
    switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT:
            draw->clrText = colourOf(colours::headingText);
            draw->clrTextBk = colourOf(rowBackground(static_cast<int>(item)));
            return CDRF_NOTIFYSUBITEMDRAW;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
            if (currentToolRules().timeline && draw->nmcd.hdr.hwndFrom == ui->reportList &&
                draw->iSubItem == timelineColumn && item < documentState.currentReport.rows.size())
                return drawTimelineCell(draw, item);
            return CDRF_DODEFAULT;
        default:
            return CDRF_DODEFAULT;
    }
}
