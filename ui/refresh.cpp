/*
 * Derives the window title from documentState and fits a requested row to the rows there are.
 */
#include "ui/refresh.h"

#include <algorithm>

#include "files/file_commands.h"
#include "model/document.h"
#include "texts/dictionary.h"
#include "texts/tools.h"

std::u16string documentCaption() {
    // A path takes precedence over the sample flag.
    if (!documentState.currentPath.empty()) return fileNameOf(documentState.currentPath);
    if (documentState.showingSample) return uiText("sample");
    return {};
}

std::u16string windowTitle() {
    std::u16string title = documentState.dirty ? u"* " : u"";
    title += currentToolTexts().title;
    const std::u16string caption = documentCaption();
    if (!caption.empty()) title += captionSeparator + caption;
    return title + u"   —   Орвел-1 · Python";
}

// With 5 rows, a request for 7 gives 4, the last index; a negative request stays "none".
int rowToSelect(int requested, int rowCount) {
    if (requested < 0 || rowCount <= 0) return -1;
    return std::min(requested, rowCount - 1);
}
