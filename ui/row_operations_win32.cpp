// The delete command: the refusal, the question, then the deletion.
#include "ui/row_operations_win32.h"

#include "texts/tools.h"
#include "ui/binding_win32.h"
#include "ui/row_operations.h"

void deleteSelectedRow() {
    const int selected = selectedRowIndex();
    if (selected < 0) return;
    // The linked-invoice refusal comes before the question.
    const std::string key = deletionKey(selected);
    if (MessageBoxW(ui->mainWindow, wide(deleteQuestion(key)), wide(currentToolTexts().title),
                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    deleteRow(selected);
    SetFocus(ui->inputList);
}
