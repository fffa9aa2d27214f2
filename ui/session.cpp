#include "ui/session.h"

#include <utility>

#include "calc/calculation.h"
#include "files/tsv.h"
#include "model/document.h"
#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/view_state.h"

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
    DocumentState& state = documentState;
    state.currentDocument = std::move(document);
    state.currentReport = std::move(report);
    state.dirty = false;
    state.currentTable = 0;
    state.showingSample = sample;
    state.currentPath = std::move(committedPath);
    state.statusText = std::move(status);
    refreshView(0);
}

void switchLanguage(int index, int selectedRow) {
    if (index < 0 || index > 2) return;
    const Language language = static_cast<Language>(index);
    DocumentState& state = documentState;
    if (state.showingSample) {
        // Read and calculated before the language changes: should it fail, the window and its
        // message stay in the language it shows.
        DataModel document = parseDocument(toolTexts(currentTool, language).sample);
        Report report = calculateReport(document);
        currentLanguage = language;
        state.currentDocument = std::move(document);
        state.currentReport = std::move(report);
    } else {
        currentLanguage = language;
    }
    state.statusText = uiText(state.showingSample ? "sample" : state.dirty ? "changed" : "local");
    refreshView(selectedRow);
}

void switchTable(int table) {
    require(table == 0 || table == 1, "no such table");
    documentState.currentTable = table;
    refreshView(0);
}
