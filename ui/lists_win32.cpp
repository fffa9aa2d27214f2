// The two list views and the timeline bars.
#include "ui/lists_win32.h"

#include <algorithm>

#include "ui/binding_win32.h"
#include "ui/explanation.h"
#include "ui/lists.h"
#include "ui/main_window.h"
#include "ui/palette.h"
#include "ui/scale.h"

HWND createListView(int id) {
    HWND list = createChild(ui->mainWindow, WC_LISTVIEWW, id,
                            WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL |
                                LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | LVS_NOSORTHEADER,
                            L"", WS_EX_CLIENTEDGE);
    // A report row's tooltip explains its numbers.
    const DWORD tips = id == idReportList ? LVS_EX_INFOTIP : 0;
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP | LVS_EX_DOUBLEBUFFER | tips);
    // The 1-pixel images only give every row its height.
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL,
                 reinterpret_cast<LPARAM>(ui->rowHeightImages));
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    SendMessageW(header, WM_SETFONT, reinterpret_cast<WPARAM>(ui->fontStrong), TRUE);
    return list;
}

// The widths that spread a list's columns over its client width by their weights.
static std::vector<int> fittedWidths(HWND list, const std::vector<int>& weights) {
    RECT client{};
    GetClientRect(list, &client);
    return columnWidths(client.right, weights);
}

static void fitColumnWidths(HWND list, const std::vector<int>& weights) {
    const std::vector<int> widths = fittedWidths(list, weights);
    // Setting a width lays the header out again even when it is the same, so only a width that
    // differs is set; each only marks the list for the one repaint that follows.
    for (std::size_t i = 0; i < widths.size(); ++i)
        if (SendMessageW(list, LVM_GETCOLUMNWIDTH, i, 0) != widths[i])
            SendMessageW(list, LVM_SETCOLUMNWIDTH, i, widths[i]);
}

void fitListColumns() {
    fitColumnWidths(ui->inputList, columnWeights(shownInputTable(ui->shown)));
    fitColumnWidths(ui->reportList, columnWeights(ui->shown.report));
}

static int columnCount(HWND list) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    return static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
}

static std::u16string columnText(HWND list, int index) {
    wchar_t buffer[256] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = buffer;
    column.cchTextMax = 256;
    SendMessageW(list, LVM_GETCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
    return reinterpret_cast<const char16_t*>(buffer);
}

void setListColumns(HWND list, const std::vector<std::u16string>& headers,
                    const std::vector<int>& weights) {
    if (columnCount(list) == static_cast<int>(headers.size())) {
        // The same columns, perhaps in another language: only their headers change.
        for (std::size_t i = 0; i < headers.size(); ++i) {
            if (columnText(list, static_cast<int>(i)) == headers[i]) continue;
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT;
            column.pszText = const_cast<wchar_t*>(wide(headers[i]));
            SendMessageW(list, LVM_SETCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
        }
        return;
    }
    // Made at their fitted widths: fitting them afterwards would lay the header out once more
    // for every column.
    const std::vector<int> widths = fittedWidths(list, weights);
    const RedrawOff batch(list);
    while (SendMessageW(list, LVM_DELETECOLUMN, 0, 0)) {
    }
    for (std::size_t i = 0; i < headers.size(); ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.fmt = LVCFMT_LEFT;
        column.cx = i < widths.size() ? widths[i] : toDevice(140);
        column.pszText = const_cast<wchar_t*>(wide(headers[i]));
        column.iSubItem = static_cast<int>(i);
        SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
}

void fillListView(HWND list, std::size_t rowCount) {
    // As a list emptied and filled again: no row selected or focused, scrolled to the top.
    // Only the rows that hold a state are cleared, and the count is set only when it
    // changes: either, done for every row, costs in proportion to the rows. Redrawing is not
    // switched off around it: switching it on again costs in proportion to the rows too,
    // and these few changes only mark the list for one repaint.
    LVITEMW none{};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    if (SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0) > 0) {
        const LRESULT row =
            SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&none));
    }
    const LRESULT focused =
        SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
    if (focused >= 0)
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(focused),
                     reinterpret_cast<LPARAM>(&none));
    if (static_cast<std::size_t>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) != rowCount)
        SendMessageW(list, LVM_SETITEMCOUNT, rowCount, LVSICF_NOINVALIDATEALL);
    if (rowCount > 0) SendMessageW(list, LVM_ENSUREVISIBLE, 0, FALSE);
    InvalidateRect(list, nullptr, TRUE);
}

// The table a list shows: the input table shown, or the report.
static const ShownTable& tableOf(HWND list) {
    return list == ui->reportList ? ui->shown.report : shownInputTable(ui->shown);
}

static void copyText(const std::u16string& text, wchar_t* buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0) return;
    const std::size_t length = std::min<std::size_t>(text.size(), capacity - 1);
    std::copy_n(reinterpret_cast<const wchar_t*>(text.data()), length, buffer);
    buffer[length] = L'\0';
}

// The planner's timeline, in the report list only.
static const ShownTimeline* timelineOf(HWND list) {
    return list == ui->reportList && ui->shown.timeline ? &*ui->shown.timeline : nullptr;
}

void giveCellText(NMLVDISPINFOW* request) {
    LVITEMW& item = request->item;
    if ((item.mask & LVIF_TEXT) == 0) return;
    std::u16string text;
    const ShownTimeline* timeline = timelineOf(request->hdr.hwndFrom);
    if (item.iItem >= 0 && item.iSubItem >= 0) {
        const auto row = static_cast<std::size_t>(item.iItem);
        // A timeline cell's text is for a list proxy; custom draw paints the bar instead.
        if (timeline != nullptr && item.iSubItem == static_cast<int>(timeline->column))
            text = row < ui->shown.report.rowCount
                       ? timelineCellText(ui->shown.report.report->row(row),
                                          timeline->critical.at(row))
                       : std::u16string();
        else
            text = cellText(tableOf(request->hdr.hwndFrom), row,
                            static_cast<std::size_t>(item.iSubItem));
    }
    copyText(text, item.pszText, item.cchTextMax);
}

void giveNoText(NMLVDISPINFOW* request) {
    LVITEMW& item = request->item;
    if ((item.mask & LVIF_TEXT) != 0 && item.pszText != nullptr && item.cchTextMax > 0)
        item.pszText[0] = L'\0';
}

void giveExplanationTip(NMLVGETINFOTIPW* request) {
    const ShownTable& report = ui->shown.report;
    if (request->hdr.hwndFrom != ui->reportList || request->iItem < 0 ||
        static_cast<std::size_t>(request->iItem) >= report.rowCount)
        return;
    const std::u16string text = explainReportRow(*ui->shown.document, *report.report,
                                                 static_cast<std::size_t>(request->iItem));
    // The tip holds the box's lines: as wide as the longest, in the tip's own font.
    if (HWND tip = reinterpret_cast<HWND>(SendMessageW(ui->reportList, LVM_GETTOOLTIPS, 0, 0))) {
        HDC dc = GetDC(tip);
        HGDIOBJ previous =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(tip, WM_GETFONT, 0, 0)));
        RECT area{};
        DrawTextW(dc, wide(text), -1, &area, DT_CALCRECT | DT_NOPREFIX);
        SelectObject(dc, previous);
        ReleaseDC(tip, dc);
        SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, area.right + toDevice(8));
    }
    copyText(text, request->pszText, request->cchTextMax);
}

int findRow(const NMLVFINDITEMW* request) {
    const LVFINDINFOW& find = request->lvfi;
    if ((find.flags & (LVFI_STRING | LVFI_PARTIAL)) == 0 || find.psz == nullptr) return -1;
    const ShownTable& table = tableOf(request->hdr.hwndFrom);
    const std::u16string typed = reinterpret_cast<const char16_t*>(find.psz);
    const bool prefix = (find.flags & LVFI_PARTIAL) != 0;
    const int count = static_cast<int>(table.rowCount);
    if (count == 0) return -1;
    const int start = request->iStart >= 0 && request->iStart < count ? request->iStart : 0;
    for (int n = 0; n < count; ++n) {
        const int index = (start + n) % count;
        if (index < start && (find.flags & LVFI_WRAP) == 0) break;
        const std::u16string first = cellText(table, static_cast<std::size_t>(index), 0);
        const std::size_t length = prefix ? std::min(first.size(), typed.size()) : first.size();
        if (prefix && first.size() < typed.size()) continue;
        if (CompareStringOrdinal(reinterpret_cast<const wchar_t*>(first.data()),
                                 static_cast<int>(length), find.psz, static_cast<int>(typed.size()),
                                 TRUE) == CSTR_EQUAL)
            return index;
    }
    return -1;
}

static LRESULT drawTimelineCell(NMLVCUSTOMDRAW* draw, std::size_t row,
                                const ShownTimeline& timeline) {
    const SavedDc saved(draw->nmcd.hdc);
    const int item = static_cast<int>(row);
    RECT cell{};
    ListView_GetSubItemRect(ui->reportList, item, static_cast<int>(timeline.column), LVIR_BOUNDS,
                            &cell);
    fillSolid(draw->nmcd.hdc, cell, rowBackground(item));

    const RECT track{cell.left + toDevice(7), cell.top + toDevice(8), cell.right - toDevice(7),
                     cell.bottom - toDevice(8)};
    if (track.left >= track.right || track.top >= track.bottom) return CDRF_SKIPDEFAULT;
    const Palette& colours = activePalette();
    fillSolid(draw->nmcd.hdc, track, colours.timelineTrack);

    const Report& report = *ui->shown.report.report;
    if (const auto bar = timelineBar(track.left, track.right, report.row(row), timeline.duration,
                                     timeline.critical.at(row))) {
        for (const BarFill& fill : barFills(*bar, track.top, track.bottom, toDevice(2), colours))
            fillSolid(draw->nmcd.hdc, RECT{fill.left, fill.top, fill.right, fill.bottom}, fill.rgb);
    }
    return CDRF_SKIPDEFAULT;
}

LRESULT customDrawList(NMLVCUSTOMDRAW* draw) {
    const std::size_t item = draw->nmcd.dwItemSpec;
    switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT:
            draw->clrText = colourOf(activePalette().listText);
            draw->clrTextBk = colourOf(rowBackground(static_cast<int>(item)));
            // The row's colours hold for all its cells; only the timeline draws a cell itself.
            return timelineOf(draw->nmcd.hdr.hwndFrom) != nullptr ? CDRF_NOTIFYSUBITEMDRAW
                                                                  : CDRF_DODEFAULT;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
            const ShownTimeline* timeline = timelineOf(draw->nmcd.hdr.hwndFrom);
            if (timeline != nullptr && draw->iSubItem == static_cast<int>(timeline->column) &&
                item < ui->shown.report.rowCount)
                return drawTimelineCell(draw, item, *timeline);
            return CDRF_DODEFAULT;
        }
        default:
            return CDRF_DODEFAULT;
    }
}

void focusRowOnEntry(HWND list) {
    const auto rows = static_cast<std::size_t>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    const int row =
        rowToFocusOnEntry(static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM,
                                                        static_cast<WPARAM>(-1), LVNI_FOCUSED)),
                          static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM,
                                                        static_cast<WPARAM>(-1), LVNI_SELECTED)),
                          rows);
    if (row < 0) return;
    LVITEMW state{};
    state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&state));
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}
