// The modal row dialog, built in memory.
#include "ui/row_dialog_win32.h"

#include <cstddef>
#include <optional>

#include "files/text_conversion.h"
#include "model/helpers.h"
#include "model/validation.h"
#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/binding_win32.h"
#include "ui/row_dialog.h"
#include "ui/scale.h"

namespace {

// A classic template without items, menu, class, title or font: the dialog procedure sizes
// and fills the dialog itself.
struct alignas(4) RowDialogTemplate {
    // The dialog manager reads the three words straight after this 18-byte header. A zero in each
    // means no menu, the standard dialog class and an empty title, which is why openRowEditor
    // value-initialises the whole struct.
    DLGTEMPLATE dialog;
    WORD menu;
    WORD windowClass;
    WORD title;
};
static_assert(offsetof(RowDialogTemplate, menu) == 18, "the template is packed by WORDs");

// Without DS_SETFONT the dialog manager expects no font data after the title word. Without
// WS_VISIBLE the window stays hidden while WM_INITDIALOG sizes and fills it; the modal call shows
// it afterwards.
constexpr DWORD rowDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
static_assert(rowDialogStyle == 0x80C80880);

// Longest text read back from a field; the edit limits are far below it.
constexpr int fieldReadLength = 2048;

// Gives null until initialiseDialog has stored the pointer. The request is borrowed, not owned: it
// is a local of openRowEditor, which stays alive because the modal call returns only after the
// dialog has ended.
const RowEditRequest* storedRequest(HWND dialog) {
    return reinterpret_cast<const RowEditRequest*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// Turns a control id back into an index into the request: label 502 shows labels[2], edit 302
// shows values[2]. at() throws when labels and values differ in length, and rowEditDialogProc
// catches that while the dialog is being built.
HWND createDialogControl(HWND dialog, const RowEditRequest& request, const DialogControl& control) {
    HWND window = nullptr;
    switch (control.kind) {
        case DialogControl::Label:
            window = createChild(dialog, L"STATIC", control.id, SS_NOPREFIX | SS_CENTERIMAGE,
                                 wide(request.labels.at(control.id - labelId)), 0);
            SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(ui->fontStrong), TRUE);
            break;
        case DialogControl::Edit: {
            const std::size_t field = control.id - editId;
            window = createChild(dialog, L"EDIT", control.id, WS_TABSTOP | ES_AUTOHSCROLL,
                                 wide(toWide(request.values.at(field))), WS_EX_CLIENTEDGE);
            // Limits what the user can type or paste, not text set by the program, so a longer
            // stored value still appears whole.
            SendMessageW(window, EM_LIMITTEXT, fieldTextLimit(field), 0);
            SendMessageW(window, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                         MAKELPARAM(toDevice(6), toDevice(6)));
            break;
        }
        case DialogControl::Hint:
            window = createChild(dialog, L"STATIC", control.id, SS_NOPREFIX, wide(request.hint), 0);
            SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(ui->fontSmall), TRUE);
            break;
        case DialogControl::Apply:
            window = createChild(dialog, L"BUTTON", control.id, WS_TABSTOP | BS_DEFPUSHBUTTON,
                                 wide(uiText("apply")), 0);
            break;
        case DialogControl::Cancel:
            window = createChild(dialog, L"BUTTON", control.id, WS_TABSTOP | BS_PUSHBUTTON,
                                 wide(uiText("cancel")), 0);
            break;
    }
    return window;
}

void initialiseDialog(HWND dialog, const RowEditRequest& request) {
    // WM_COMMAND handling finds the request through this slot, so it is filled before any control
    // exists that could send a command.
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&request));
    SetWindowTextW(dialog, wide(request.caption));
    SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(ui->appSmallIcon));

    const std::size_t fields = request.labels.size();
    // The layout gives the client area, but SetWindowPos wants the outer size. AdjustWindowRectEx
    // adds caption and borders around the rectangle, moving left and top below zero, so the size
    // is taken as a difference of edges.
    RECT outer{0, 0, toDevice(rowDialogClientWidth), toDevice(rowDialogClientHeight(fields))};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    RECT owner{};
    GetWindowRect(ui->mainWindow, &owner);
    // Centres the dialog over the main window: an owner from 100 to 1100 and a width of 600 give
    // (100 + 1100 - 600) / 2 = 300, with 200 pixels free on each side.
    SetWindowPos(dialog, nullptr, (owner.left + owner.right - width) / 2,
                 (owner.top + owner.bottom - height) / 2, width, height, SWP_NOACTIVATE);

    for (const DialogControl& control : rowDialogLayout(fields))
        placeChild(createDialogControl(dialog, request, control), control.rect.x, control.rect.y,
                   control.rect.width, control.rect.height);

    // The first field starts with its whole text selected, so typing replaces it. Setting the
    // focus here is the reason WM_INITDIALOG answers FALSE; TRUE would let the dialog manager
    // choose the focus itself.
    HWND first = GetDlgItem(dialog, editId);
    SetFocus(first);
    SendMessageW(first, EM_SETSEL, 0, -1);
}

std::vector<std::u16string> fieldTexts(HWND dialog, std::size_t fields) {
    std::vector<std::u16string> texts;
    for (std::size_t i = 0; i < fields; ++i) {
        // The extra unit is for the terminating null, which the size passed to GetDlgItemTextW
        // includes and the returned length does not. Cutting the buffer to that length removes the
        // null and the unused rest; an empty field becomes an empty string.
        std::u16string buffer(fieldReadLength + 1, u'\0');
        const int length =
            GetDlgItemTextW(dialog, editId + static_cast<int>(i),
                            reinterpret_cast<wchar_t*>(buffer.data()), fieldReadLength + 1);
        buffer.resize(static_cast<std::size_t>(length));
        texts.push_back(std::move(buffer));
    }
    return texts;
}

// The field a refusal concerns takes the focus with its text selected, so that a screen reader
// says its label and value next.
void focusField(HWND dialog, std::size_t field) {
    HWND edit = GetDlgItem(dialog, editId + static_cast<int>(field));
    if (edit == nullptr) return;
    // With TRUE as the last argument the message takes a window handle. Unlike a bare SetFocus, it
    // also keeps the dialog manager's default button in step with the focus.
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
    SendMessageW(edit, EM_SETSEL, 0, -1);
}

// Refusals keep the dialog open with what the user typed.
void apply(HWND dialog, const RowEditRequest& request) {
    try {
        // Runs inside the dialog procedure, so every exception is stopped here. FieldRefusal comes
        // first among the handlers because only it tells which field to return to.
        applyRowEdit(request, fieldTexts(dialog, request.labels.size()));
    } catch (const FieldRefusal& refusal) {
        showWarning(dialog, refusal.message);
        focusField(dialog, refusal.cell);
        return;
    } catch (const UserError& error) {
        showWarning(dialog, error.message);
        return;
    } catch (...) {
        showWarning(dialog, uiText("invalid"));
        return;
    }
    // Reached only after the change was applied, since each handler returns before it.
    EndDialog(dialog, IDOK);
}

}  // namespace

// TRUE tells the dialog manager that a message was handled; FALSE leaves it to the default
// handling.
INT_PTR CALLBACK rowEditDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // Nothing may unwind into the dialog manager: a dialog that cannot be built ends
            // as one that could not be created, which the caller reports.
            try {
                initialiseDialog(dialog, *reinterpret_cast<const RowEditRequest*>(lParam));
            } catch (...) {
                EndDialog(dialog, -1);
            }
            return FALSE;  // the focus is set
        case WM_CLOSE:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                // Esc arrives here as well as the Cancel button, just as Enter arrives as IDOK
                // through the default button.
                case IDCANCEL:
                    EndDialog(dialog, IDCANCEL);
                    return TRUE;
                case IDOK:
                    if (const RowEditRequest* request = storedRequest(dialog)) {
                        apply(dialog, *request);
                        return TRUE;
                    }
                    return FALSE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

void openRowEditor(int rowIndex, bool settingMode) {
    const std::optional<RowEditRequest> request = makeRowEditRequest(rowIndex, settingMode);
    if (!request) return;
    RowDialogTemplate dialogTemplate{};
    dialogTemplate.dialog.style = rowDialogStyle;
    // Nominal size in dialog units; initialiseDialog replaces it with one computed from the number
    // of fields.
    dialogTemplate.dialog.cx = 300;
    dialogTemplate.dialog.cy = 125;
    const INT_PTR result =
        DialogBoxIndirectParamW(ui->appInstance, &dialogTemplate.dialog, ui->mainWindow,
                                rowEditDialogProc, reinterpret_cast<LPARAM>(&*request));
    // OK and Cancel need no distinction here: on OK the change was committed and the views
    // refreshed before the dialog closed.
    if (result == -1) failWith("invalid");
    SetFocus(ui->inputList);
}
