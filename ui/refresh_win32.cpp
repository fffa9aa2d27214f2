// The refresh of every view from the document state, and the small window helpers.
#include "ui/refresh_win32.h"

#include "model/document.h"
#include "texts/tools.h"
#include "ui/binding_win32.h"
#include "ui/buttons.h"
#include "ui/lists.h"
#include "ui/lists_win32.h"
#include "ui/main_window.h"
#include "ui/main_window_win32.h"
#include "ui/refresh.h"

bool refreshing = false;

static void refreshViews(int requestedRow) {
    for (int id = cmdNew; id <= cmdSafety; ++id)
        if (controlExists(id))
            SetWindowTextW(GetDlgItem(ui->mainWindow, id), wide(buttonCaption(id)));
    updateWindowTitle();

    setListColumns(ui->reportList, reportColumns());
    setListColumns(ui->inputList, inputColumns());
    const std::vector<Row>& rows = documentState.currentDocument.tables[documentState.currentTable];
    fillListView(ui->inputList, rows, false);
    fillListView(ui->reportList, documentState.currentReport.rows, true);

    const int row = rowToSelect(requestedRow, static_cast<int>(rows.size()));
    if (row >= 0) {
        LVITEMW state{};
        state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(ui->inputList, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
        SendMessageW(ui->inputList, LVM_ENSUREVISIBLE, row, FALSE);
    }
}

void refreshWindow(int requestedRow) {
    {
        // Selection changes made here are not the user's: the list's notifications wait.
        const FlagScope inProgress(refreshing);
        refreshViews(requestedRow);
    }
    updateCommandStates();
    layoutIfResized();
    RedrawWindow(ui->mainWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void updateCommandStates() {
    const CommandStates states = commandStates(selectedRowIndex());
    EnableWindow(GetDlgItem(ui->mainWindow, cmdSave), states.save);
    EnableWindow(GetDlgItem(ui->mainWindow, cmdExport), states.exportCsv);
    EnableWindow(GetDlgItem(ui->mainWindow, cmdAdd), states.add);
    EnableWindow(GetDlgItem(ui->mainWindow, cmdEdit), states.edit);
    EnableWindow(GetDlgItem(ui->mainWindow, cmdDelete), states.remove);
}

void updateWindowTitle() { SetWindowTextW(ui->mainWindow, wide(windowTitle())); }

int selectedRowIndex() {
    return static_cast<int>(
        SendMessageW(ui->inputList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void showWarning(HWND owner, const std::u16string& text) {
    MessageBoxW(owner, wide(text), wide(currentToolTexts().title), MB_ICONWARNING | MB_OK);
}
