// Work kept at the end of a Windows session: the copy, the held session and the question.
#include "ui/recovery_win32.h"

#include <optional>
#include <string>

#include "files/recovery.h"
#include "model/helpers.h"
#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/binding_win32.h"
#include "ui/recovery.h"

namespace {

std::u16string keptCopy;  // the copy made for the session end under way
bool sessionHeld = false;

void dropKeptWork() {
    if (!keptCopy.empty()) removeRecoveryCopy(keptCopy);
    keptCopy.clear();
    if (sessionHeld) ShutdownBlockReasonDestroy(ui->mainWindow);
    sessionHeld = false;
}

}  // namespace

bool keepWorkAtSessionEnd() {
    // A second query of the same end replaces the first one's copy.
    dropKeptWork();
    if (!hasWorkToKeep()) return true;
    try {
        keptCopy = keepRecoveryCopy(recoveryFolder(), localTimeNow());
        return true;
    } catch (...) {
        // No box here: Windows shows the reason, and the user can go back and save.
        const std::u16string reason = sessionHoldReason();
        sessionHeld = ShutdownBlockReasonCreate(ui->mainWindow, wide(reason)) != FALSE;
        return false;
    }
}

void sessionEndCancelled() { dropKeptWork(); }

void offerRecoveredWork() {
    const std::optional<RecoveryCopy> copy = findRecoveryCopy(recoveryFolder());
    if (!copy) return;
    const bool open =
        MessageBoxW(ui->mainWindow, wide(recoveryQuestion(*copy)), wide(currentToolTexts().title),
                    MB_YESNO | MB_ICONQUESTION) == IDYES;
    const std::u16string outcome = answerRecoveryQuestion(*copy, open);
    if (!outcome.empty()) showWarning(ui->mainWindow, outcome);
}
