#include "ui/session.h"

#include <utility>

#include "calc/calculation.h"
#include "files/file_access.h"
#include "files/file_commands.h"
#include "files/tsv.h"
#include "model/document.h"
#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/history.h"

namespace {

void refreshNothing(int) {}

}  // namespace

void (*refreshView)(int rowToSelect) = refreshNothing;

void loadDocument(const std::string& text, const std::u16string& path, bool sample) {
    DataModel document = text.empty() ? DataModel{} : parseDocument(text);
    Report report = calculateReport(document);
    std::u16string status = sample          ? uiText("sample")
                            : !path.empty() ? uiText("loaded") + captionSeparator + fileNameOf(path)
                                            : uiText("local");
    std::u16string committedPath = path;

    // Nothing below can fail: the document, its report and the flags change together.
    commitDocument(std::move(document), std::move(report));
    markLoaded(std::move(committedPath), sample);
    startHistory();
    setStatus(std::move(status));
    refreshView(0);
}

void openDocumentFile(const std::u16string& path) {
    FileFacts facts;
    const std::string bytes = readFileBytes(path, facts);
    loadDocument(bytes, path, false);
    rememberDocumentFile(path, facts);
}

void loadRecoveredDocument(const std::string& text, const std::u16string& path) {
    DataModel document = parseDocument(text);
    Report report = calculateReport(document);
    std::u16string status = uiText("changed");
    std::u16string committedPath = path;

    // As a document opened from its file and then changed: Save writes it back there.
    commitDocument(std::move(document), std::move(report));
    markLoaded(std::move(committedPath), false);
    markChanged();
    startHistory();
    setStatus(std::move(status));
    refreshView(0);
}

void switchLanguage(int index, int selectedRow) {
    if (index < 0 || index > 2) return;
    const Language language = static_cast<Language>(index);
    const DocumentState& state = documentState;
    if (state.showingSample) {
        // Read and calculated before the language changes: should it fail, the window and its
        // message stay in the language it shows.
        DataModel document = parseDocument(toolTexts(currentTool, language).sample);
        Report report = calculateReport(document);
        currentLanguage = language;
        // The sample read again is a load: what was undone before it is no longer there.
        commitDocument(std::move(document), std::move(report));
        markSampleReread();
        startHistory();
    } else {
        currentLanguage = language;
    }
    setStatus(uiText(state.showingSample ? "sample" : state.dirty ? "changed" : "local"));
    refreshView(selectedRow);
}

void undoChange(bool redo) { refreshView(restoreFromHistory(redo)); }

void switchTable(int table) {
    setCurrentTable(table);
    refreshView(0);
}
