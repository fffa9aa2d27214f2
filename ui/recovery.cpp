/*
 * Decides from the shared documentState whether work would be lost, words the messages about kept
 * work, and hands a kept copy to the loader.
 */
#include "ui/recovery.h"

#include "files/file_access.h"
#include "files/file_commands.h"
#include "model/document.h"
#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/number_format.h"
#include "ui/session.h"

bool hasWorkToKeep() {
    return documentState.dirty && !documentState.currentDocument.tables[0].empty();
}

std::u16string localTimeText(const LocalTime& time) {
    return dateTimeText(time.year, time.month, time.day, time.hour, time.minute);
}

std::u16string recoveryQuestion(const RecoveryCopy& copy) {
    std::u16string text = uiText("recoveryKept") + u"\n" + localTimeText(copy.kept);
    // Without an original path the question names only the time.
    if (!copy.originalPath.empty()) text += captionSeparator + fileNameOf(copy.originalPath);
    return text + u"\n\n" + uiText("recoveryOpen");
}

std::u16string sessionHoldReason() {
    const DocumentState& state = documentState;
    const std::u16string name =
        state.currentPath.empty() ? currentToolTexts().title : fileNameOf(state.currentPath);
    return name + captionSeparator + uiText("changed") + u"\n" + uiText("sessionHold");
}

void restoreRecoveryCopy(const RecoveryCopy& copy) {
    // The bytes come from the copy, while the path passed along is the original's, not the copy's.
    loadRecoveredDocument(readFileBytes(copy.copyPath), copy.originalPath);
}
