/*
 * Words the messages about work kept in a recovery copy and carries out the user's answer.
 * answerRecoveryQuestion reads the copy, drops it and only then loads the bytes into the document;
 * the open failure and the removal result go to recoveryOutcome, which joins them into one text.
 * The check for unsaved work and the hold reason read the shared documentState.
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
    if (!copy.originalPath.empty()) text += captionSeparator + fileNameOf(copy.originalPath);
    return text + u"\n\n" + uiText("recoveryOpen") + u"\n" + uiText("recoveryDrop");
}

std::u16string sessionHoldReason() {
    const DocumentState& state = documentState;
    const std::u16string name =
        state.currentPath.empty() ? currentToolTexts().title : fileNameOf(state.currentPath);
    return name + captionSeparator + uiText("changed") + u"\n" + uiText("sessionHold");
}

std::u16string answerRecoveryQuestion(const RecoveryCopy& copy, bool open) {
    // Read before the copy goes, so that Yes still opens it; removed before anything is said, so
    // that what is said is what happened.
    std::string bytes;
    std::optional<std::u16string> failure;
    std::optional<long long> keptAt;
    if (open) {
        // Only a UserError is turned into a message here; any other exception leaves the function
        // before the copy is dropped.
        try {
            bytes = readFileBytes(copy.copyPath);
            // Taken while the copy is still in place, because rememberRecoveredFile needs this
            // time after the drop.
            keptAt = fileWriteTime(copy.copyPath);
        } catch (const UserError& error) {
            failure = error.message;
        }
    }
    const CopyRemoval removal = dropRecoveryCopy(copy.copyPath);
    if (open && !failure) {
        try {
            loadRecoveredDocument(bytes, copy.originalPath);
            // What its own file holds now, and whether another program wrote it since the keep.
            rememberRecoveredFile(copy.originalPath, keptAt);
        } catch (const UserError& error) {
            failure = error.message;
        } catch (...) {
            // Set but empty still counts as a failure: recoveryOutcome then says recoveryBad
            // without a detail line.
            failure = u"";
        }
    }
    return recoveryOutcome(failure, removal, copy.copyPath);
}

std::u16string recoveryOutcome(const std::optional<std::u16string>& openFailure,
                               CopyRemoval removal, const std::u16string& copyPath) {
    std::u16string text;
    if (openFailure) {
        text = uiText("recoveryBad");
        if (removal == CopyRemoval::removed) text += u" " + uiText("recoveryRemoved");
        if (!openFailure->empty()) text += u"\n" + *openFailure;
    }
    // After a good open and a removal the text is still empty, so nothing is reported. A good open
    // with setAside gives recoveryLeft, the path and recoveryNotAgain.
    if (removal == CopyRemoval::removed) return text;
    if (!text.empty()) text += u"\n\n";
    return text + uiText("recoveryLeft") + u"\n" + copyPath + u"\n" +
           uiText(removal == CopyRemoval::setAside ? "recoveryNotAgain" : "recoveryAgain");
}
