// The refresh of every view from the document state, and the layout of the main window.
#include "ui/refresh_win32.h"

#include "model/document.h"
#include "texts/tools.h"
#include "ui/accessible_win32.h"
#include "ui/binding_win32.h"
#include "ui/buttons.h"
#include "ui/clipboard_win32.h"
#include "ui/lists.h"
#include "ui/lists_win32.h"
#include "ui/main_window.h"
#include "ui/refresh.h"
#include "ui/scale.h"

bool refreshing = false;

// Setting a text repaints the control: only a changed one is set.
static void setTextIfChanged(HWND window, const std::u16string& text) {
    const int length = GetWindowTextLengthW(window);
    if (length == static_cast<int>(text.size())) {
        std::u16string shown(static_cast<std::size_t>(length) + 1, u'\0');
        GetWindowTextW(window, reinterpret_cast<wchar_t*>(shown.data()), length + 1);
        shown.resize(static_cast<std::size_t>(length));
        if (shown == text) return;
    }
    SetWindowTextW(window, wide(text));
}

static void refreshViews(int requestedRow) {
    ui->shown = buildShown();
    const Shown& shown = ui->shown;
    updateControlLabels(shown);
    for (int id = cmdNew; id <= cmdSafety; ++id)
        if (controlExists(id))
            setTextIfChanged(GetDlgItem(ui->mainWindow, id), buttonCaption(shown, id));
    setTextIfChanged(ui->mainWindow, shown.windowTitle);

    const ShownTable& input = shownInputTable(shown);
    setListColumns(ui->reportList, columnHeaders(shown.report), columnWeights(shown.report));
    setListColumns(ui->inputList, columnHeaders(input), columnWeights(input));
    fillListView(ui->inputList, input.rowCount);
    fillListView(ui->reportList, shown.report.rowCount);

    const int row = rowToSelect(requestedRow, static_cast<int>(input.rowCount));
    if (row >= 0) {
        LVITEMW state{};
        state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(ui->inputList, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
        SendMessageW(ui->inputList, LVM_ENSUREVISIBLE, row, FALSE);
    }
}

void refreshWindow(int requestedRow) {
    const std::vector<AccessibleItem> before = currentAccessibleItems();
    {
        // Selection changes made here are not the user's: the list's notifications wait.
        const FlagScope inProgress(refreshing);
        refreshViews(requestedRow);
    }
    updateCommandStates();
    // A window still hidden is laid out as it is shown, when its size has changed. The widths
    // follow the rows as well: a vertical scroll bar that comes or goes changes a list's width.
    const bool visible = IsWindowVisible(ui->mainWindow) != FALSE;
    if (!visible || !layoutIfResized()) fitListColumns();
    if (!visible) return;
    announceChanges(before);
    // The lists have repainted themselves; the window's own painting and the table buttons,
    // whose accent follows the shown table, are what is left.
    InvalidateRect(ui->mainWindow, nullptr, FALSE);
    for (int id : {cmdTable1, cmdTable2})
        if (HWND button = GetDlgItem(ui->mainWindow, id)) InvalidateRect(button, nullptr, FALSE);
}

CommandContext commandContext(bool askClipboard) {
    CommandContext context;
    context.inputRow = selectedRowIndex();
    context.reportRow = static_cast<int>(
        SendMessageW(ui->reportList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    context.clipboardHasText = askClipboard && clipboardHasText();
    return context;
}

void updateCommandStates() {
    decideCommands(ui->shown, commandContext());
    for (const ShownCommand& command : ui->shown.commands.window)
        if (HWND button = GetDlgItem(ui->mainWindow, command.id);
            button != nullptr && command.id != idLanguage)
            EnableWindow(button, command.enabled);
}

void refreshShownTexts() {
    const std::vector<AccessibleItem> before = currentAccessibleItems();
    ui->shown = buildShown(commandContext());
    announceChanges(before);
    setTextIfChanged(ui->mainWindow, ui->shown.windowTitle);
    InvalidateRect(ui->mainWindow, nullptr, FALSE);
}

void layoutMainWindow() {
    RECT client{};
    GetClientRect(ui->mainWindow, &client);
    ui->layoutWidth = toLayout(client.right);
    ui->layoutHeight = toLayout(client.bottom);
    ui->layout = layoutMain(ui->layoutWidth, ui->layoutHeight);

    // One batch: the children move together and repaint once.
    HDWP batch = BeginDeferWindowPos(static_cast<int>(ui->layout.controls.size()));
    for (const ControlPlacement& control : ui->layout.controls) {
        HWND child = GetDlgItem(ui->mainWindow, control.id);
        const LayoutRect& r = control.rect;
        if (batch != nullptr)
            batch = DeferWindowPos(batch, child, nullptr, toDevice(r.x), toDevice(r.y),
                                   toDevice(r.width), toDevice(r.height),
                                   SWP_NOZORDER | SWP_NOACTIVATE);
        if (batch == nullptr) placeChild(child, r.x, r.y, r.width, r.height);  // out of memory
    }
    if (batch != nullptr) EndDeferWindowPos(batch);
    fitListColumns();
    InvalidateRect(ui->mainWindow, nullptr, FALSE);
}

bool layoutIfResized() {
    RECT client{};
    GetClientRect(ui->mainWindow, &client);
    if (toLayout(client.right) == ui->layoutWidth && toLayout(client.bottom) == ui->layoutHeight)
        return false;
    layoutMainWindow();
    return true;
}
