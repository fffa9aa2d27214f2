#include "ui/recovery.h"

#include "files/file_access.h"
#include "files/file_commands.h"
#include "model/document.h"
#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/session.h"

namespace {

std::u16string digits(int value, int width) {
    std::u16string text;
    for (int i = 0; i < width || value > 0; ++i) {
        text.insert(text.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    }
    return text;
}

}  // namespace

bool hasWorkToKeep() {
    return documentState.dirty && !documentState.currentDocument.tables[0].empty();
}

std::u16string localTimeText(const LocalTime& time) {
    const std::u16string clock = digits(time.hour, 2) + u":" + digits(time.minute, 2);
    if (currentLanguage == Language::English)
        return digits(time.year, 4) + u"-" + digits(time.month, 2) + u"-" + digits(time.day, 2) +
               u" " + clock;
    return digits(time.day, 2) + u"." + digits(time.month, 2) + u"." + digits(time.year, 4) + u" " +
           clock;
}

std::u16string recoveryQuestion(const RecoveryCopy& copy) {
    std::u16string text = uiText("recoveryKept") + u"\n" + localTimeText(copy.kept);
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
    loadRecoveredDocument(readFileBytes(copy.copyPath), copy.originalPath);
}
