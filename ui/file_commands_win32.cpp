// The open and save dialogs, saving, the question before unsaved changes are dropped, and files
// dropped onto the main window.
#include "ui/file_commands_win32.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "files/file_commands.h"
#include "model/document.h"
#include "model/helpers.h"
#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/binding_win32.h"
#include "ui/refresh_win32.h"
#include "ui/session.h"

// The dialog's buffer, in UTF-16 units: room for the longest path Windows accepts.
static constexpr DWORD fileNameBufferLength = 32768;

std::u16string chooseFile(bool save, bool csv) {
    // The common dialogs' library is loaded on the first Open or Save: it costs every start a
    // noticeable time.
    const CommonDialogs& dialogs = commonDialogs();
    if (dialogs.GetOpenFileNameW == nullptr || dialogs.GetSaveFileNameW == nullptr ||
        dialogs.CommDlgExtendedError == nullptr)
        failWith(save ? "write" : "read");
    const FileDialogRequest request = fileDialogRequest(save, csv);
    std::vector<wchar_t> fileName(fileNameBufferLength, L'\0');
    std::copy_n(request.initialName.begin(),
                std::min<std::size_t>(request.initialName.size(), fileNameBufferLength - 1),
                reinterpret_cast<char16_t*>(fileName.data()));
    // One entry: display text and pattern, each ended by a zero, and a closing zero.
    std::u16string filter = request.filterText;
    filter += u'\0';
    filter += request.pattern;
    filter += u'\0';
    filter += u'\0';

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = ui->mainWindow;
    dialog.lpstrFilter = wide(filter);
    dialog.lpstrFile = fileName.data();
    dialog.nMaxFile = fileNameBufferLength;
    dialog.lpstrTitle = wide(request.title);
    dialog.lpstrDefExt = wide(request.extension);
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                   OFN_DONTADDTORECENT | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    if (!(save ? dialogs.GetSaveFileNameW(&dialog) : dialogs.GetOpenFileNameW(&dialog))) {
        if (dialogs.CommDlgExtendedError() == 0) return {};  // cancelled
        failWith(save ? "write" : "read");
    }
    return reinterpret_cast<const char16_t*>(fileName.data());
}

namespace {

// Whether to write over the document's own file that another program changed: Yes replaces
// it, No goes back to the save dialog, Cancel saves nothing. No is the default, so that Enter,
// pressed as after the dialog's own question, loses nobody's work.
enum class Replace { yes, chooseAgain, cancel };

Replace askReplace(const std::u16string& path) {
    switch (MessageBoxW(ui->mainWindow, wide(changedElsewhereQuestion(path)),
                        wide(currentToolTexts().title),
                        MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON2)) {
        case IDYES:
            return Replace::yes;
        case IDNO:
            return Replace::chooseAgain;
        default:
            return Replace::cancel;
    }
}

}  // namespace

bool saveFile(bool csv) {
    if (documentState.currentDocument.tables[0].empty()) return false;
    std::u16string path;
    for (;;) {
        path = chooseFile(true, csv);
        if (path.empty()) return false;
        // A name that cannot be saved is refused before anything is asked.
        if (!hasExtension(path, csv)) failWith("write");
        if (csv || !changedElsewhere(path)) break;
        const Replace replace = askReplace(path);
        if (replace == Replace::yes) break;
        if (replace == Replace::cancel) return false;
    }
    saveDocumentTo(path, csv);
    // The title loses its mark of changes, and the footer shows the new status.
    refreshShownTexts();
    return true;
}

bool confirmDiscard() {
    const std::u16string& title = currentToolTexts().title;
    switch (discardQuestion()) {
        case DiscardQuestion::None:
            return true;
        case DiscardQuestion::ClearUnsaved:
            // An empty table 0 cannot be saved: only continue or stay.
            return MessageBoxW(ui->mainWindow, wide(uiText("clearUnsaved")), wide(title),
                               MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) == IDOK;
        case DiscardQuestion::Unsaved:
            switch (MessageBoxW(ui->mainWindow, wide(uiText("unsaved")), wide(title),
                                MB_YESNOCANCEL | MB_ICONQUESTION)) {
                case IDNO:
                    return true;
                case IDYES:
                    // A cancelled save dialog means stay.
                    return saveFile(false);
                default:
                    return false;
            }
    }
    return false;
}

void acceptDroppedFiles(HWND window) {
    if (const auto accept = shellDrops().DragAcceptFiles) accept(window, TRUE);
}

std::vector<DroppedFile> takeDroppedFiles(HDROP drop) {
    const ShellDrops& shell = shellDrops();
    if (shell.DragQueryFileW == nullptr || shell.DragFinish == nullptr) return {};
    const OnScopeExit release([&shell, drop] { shell.DragFinish(drop); });
    const UINT count = shell.DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<DroppedFile> files;
    for (UINT i = 0; i < count && i < 2; ++i) {
        const UINT length = shell.DragQueryFileW(drop, i, nullptr, 0);
        std::u16string path(length, u'\0');
        if (length == 0 || shell.DragQueryFileW(drop, i, reinterpret_cast<wchar_t*>(path.data()),
                                                length + 1) != length)
            path.clear();  // a name that cannot be read: refused as unreadable
        const DWORD attributes =
            path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(wide(path));
        files.push_back({std::move(path), attributes != INVALID_FILE_ATTRIBUTES &&
                                              (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    }
    return files;
}

void openDroppedFiles(const std::vector<DroppedFile>& files) {
    const DropDecision decision = dropDecision(files);
    if (!decision.refusal.empty()) failWith(decision.refusal);
    if (decision.path.empty()) return;
    if (confirmDiscard()) openDocumentFile(decision.path);
}
