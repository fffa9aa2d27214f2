#include "ui/history.h"

#include <algorithm>
#include <utility>

#include "files/text_conversion.h"
#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/number_format.h"

History history;

namespace {

// The longest name a caption shows whole, in UTF-16 units; a longer one is cut with "…".
constexpr std::size_t captionNameLength = 32;

std::size_t rowsBytes(const std::vector<Row>& rows) {
    std::size_t bytes = rows.capacity() * sizeof(Row);
    for (const Row& row : rows) {
        bytes += row.capacity() * sizeof(std::string);
        for (const std::string& cell : row) bytes += cell.capacity() + 1;
    }
    return bytes;
}

// Drops the oldest steps until the history is within its limits; Redo's steps go last, as
// they were made after every step Undo keeps.
void keepWithinLimits() {
    auto over = [] {
        return history.undo.size() + history.redo.size() > historyStepLimit ||
               history.bytes > historyByteLimit;
    };
    while (over() && !history.undo.empty()) {
        history.bytes -= history.undo.front().bytes;
        history.undo.pop_front();
    }
    while (over() && !history.redo.empty()) {
        history.bytes -= history.redo.front().bytes;
        history.redo.pop_front();
    }
}

void dropRedo() {
    for (const HistoryStep& step : history.redo) history.bytes -= step.bytes;
    history.redo.clear();
}

std::u16string shownName(const std::string& name) {
    std::u16string text = displayText(name);
    if (text.size() > captionNameLength) {
        std::size_t cut = captionNameLength;
        if (cut > 0 && text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF) --cut;
        text.resize(cut);
        while (!text.empty() && text.back() == u' ') text.pop_back();
        text += u'…';
    }
    return text;
}

const char* captionKey(ChangeKind kind, bool redo) {
    switch (kind) {
        case ChangeKind::Add:
            return redo ? "redoAdd" : "undoAdd";
        case ChangeKind::Edit:
            return redo ? "redoEdit" : "undoEdit";
        case ChangeKind::Delete:
            return redo ? "redoDelete" : "undoDelete";
        case ChangeKind::Paste:
            return redo ? "redoPaste" : "undoPaste";
        case ChangeKind::Safety:
            break;
    }
    return redo ? "redoSafety" : "undoSafety";
}

// The status once the version comes back, as markRestored will mark it.
std::u16string statusAfterRestore(std::uint64_t version) {
    const DocumentState& state = documentState;
    const bool saved = state.savedVersion != 0 && version == state.savedVersion;
    return uiText(!saved ? "changed" : state.savedIsSample ? "sample" : "local");
}

}  // namespace

std::size_t documentBytes(const DataModel& document, const Report& report) {
    std::size_t bytes = sizeof(HistoryStep) + document.safetyDays.capacity();
    for (const std::vector<Row>& rows : document.tables) bytes += rowsBytes(rows);
    bytes += report.text.capacity() + report.cells.capacity() * sizeof(CellBounds) +
             report.rowFirst.capacity() * sizeof(std::uint32_t);
    bytes += report.totals.capacity() * sizeof(std::string);
    for (const std::string& total : report.totals) bytes += total.capacity() + 1;
    return bytes;
}

void startHistory() {
    history.undo.clear();
    history.redo.clear();
    history.bytes = 0;
}

void commitChange(DataModel document, Report report, DocumentChange change) {
    std::u16string status = uiText("changed");
    // The one step that can fail comes first: the step's place in the history.
    HistoryStep& step = history.undo.emplace_back();
    // Nothing below can fail: the document and its report are replaced together, and the ones
    // replaced are kept in the step.
    step.change = std::move(change);
    step.document = std::move(document);
    step.report = std::move(report);
    step.version = nextDocumentVersion();
    exchangeDocument(step.document, step.report, step.version);
    step.bytes = documentBytes(step.document, step.report);
    history.bytes += step.bytes;
    dropRedo();
    keepWithinLimits();
    markChanged();
    setStatus(std::move(status));
}

bool canUndo() { return !history.undo.empty(); }
bool canRedo() { return !history.redo.empty(); }

std::u16string undoCaption(bool redo) {
    const std::deque<HistoryStep>& steps = redo ? history.redo : history.undo;
    if (steps.empty()) return uiText(redo ? "redo" : "undo");
    const DocumentChange& change = steps.back().change;
    std::u16string caption = uiText(captionKey(change.kind, redo));
    if (change.kind == ChangeKind::Paste)
        caption += u" (" + toWide(std::to_string(change.count)) + u")";
    else if (const std::u16string name = shownName(change.name); !name.empty())
        caption += u" «" + name + u"»";
    return caption;
}

int restoreFromHistory(bool redo) {
    std::deque<HistoryStep>& from = redo ? history.redo : history.undo;
    std::deque<HistoryStep>& to = redo ? history.undo : history.redo;
    require(!from.empty(), "nothing to undo or redo");
    const DocumentChange& change = from.back().change;
    require(change.table >= 0 &&
                static_cast<std::size_t>(change.table) < currentToolRules().tables.size(),
            "no such table");
    std::u16string status = statusAfterRestore(from.back().version);
    // The one step that can fail comes first.
    HistoryStep& step = to.emplace_back();
    // Nothing below can fail.
    step = std::move(from.back());
    from.pop_back();
    history.bytes -= step.bytes;
    exchangeDocument(step.document, step.report, step.version);
    step.bytes = documentBytes(step.document, step.report);
    history.bytes += step.bytes;
    const int table = step.change.table, row = step.change.row;
    keepWithinLimits();  // may drop the step itself
    markRestored();
    setStatus(std::move(status));
    setCurrentTable(table);
    return row;
}
