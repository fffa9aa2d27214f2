// The refresh of every view from the document state, and the small window helpers.
#include "model/document.h"
#include "texts/tools.h"
#include "ui/commands.h"
#include "ui/session.h"
#include "ui/view_state.h"
#include "ui/window_win32.h"

bool refreshing = false;

// Every document change of the session ends in this window's refresh.
[[maybe_unused]] static const bool refreshHooked = (refreshView = refreshWindow, true);

static void refreshViews(int requestedRow) {
    for (int id = cmdNew; id <= cmdSafety; ++id)
        if (controlExists(id)) SetWindowTextW(GetDlgItem(mainWindow, id), wide(buttonCaption(id)));
    updateWindowTitle();

    setListColumns(reportList, reportColumns());
    setListColumns(inputList, inputColumns());
    const std::vector<Row>& rows = documentState.currentDocument.tables[documentState.currentTable];
    fillListView(inputList, rows, false);
    fillListView(reportList, documentState.currentReport.rows, true);

    const int row = rowToSelect(requestedRow, static_cast<int>(rows.size()));
    if (row >= 0) {
        LVITEMW state{};
        state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(inputList, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
        SendMessageW(inputList, LVM_ENSUREVISIBLE, row, FALSE);
    }
}

void refreshWindow(int requestedRow) {
    refreshing = true;
    // A failed refresh must not leave every command locked out.
    try {
        refreshViews(requestedRow);
    } catch (...) {
        refreshing = false;
        throw;
    }
    refreshing = false;
    updateCommandStates();
    layoutMainWindow();
    RedrawWindow(mainWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void updateCommandStates() {
    const CommandStates states = commandStates(selectedRowIndex());
    EnableWindow(GetDlgItem(mainWindow, cmdSave), states.save);
    EnableWindow(GetDlgItem(mainWindow, cmdExport), states.exportCsv);
    EnableWindow(GetDlgItem(mainWindow, cmdAdd), states.add);
    EnableWindow(GetDlgItem(mainWindow, cmdEdit), states.edit);
    EnableWindow(GetDlgItem(mainWindow, cmdDelete), states.remove);
}

void updateWindowTitle() { SetWindowTextW(mainWindow, wide(windowTitle())); }

int selectedRowIndex() {
    return static_cast<int>(
        SendMessageW(inputList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void showWarning(HWND owner, const std::u16string& text) {
    MessageBoxW(owner, wide(text), wide(currentToolTexts().title), MB_ICONWARNING | MB_OK);
}
