/*
 * Holds the one document state of the process, edits rows in a model the caller passes in, and
 * writes a model out as text records. setRow and recordsText work on whatever model they are
 * given, while commitDocument and exchangeDocument swap a finished one into the global state with
 * its report and version. The mark functions belong after that swap, because they copy or compare
 * the version it has just put in place. Whether a document counts as saved rests on version
 * against savedVersion, not on a comparison of contents. The table layout comes from the current
 * tool's rules.
 */
#include "model/document.h"

#include <cstring>
#include <span>
#include <utility>

#include "model/validation.h"
#include "texts/dictionary.h"
#include "texts/tools.h"

DocumentState documentState;

std::uint64_t nextDocumentVersion() noexcept {
    // Counts up before returning, so the first version is 1 and 0 stays free to mean that no
    // version is saved.
    static std::uint64_t last = 0;
    return ++last;
}

void commitDocument(DataModel document, Report report) {
    std::uint64_t version = nextDocumentVersion();
    // The swap leaves the previous document and report in the by-value parameters, which release
    // them on return, after the new state is complete.
    exchangeDocument(document, report, version);
}

// Calling it again with the same three objects reverses the exchange. Path, dirty flag and saved
// version are not touched, so a mark function has to bring them into line afterwards.
void exchangeDocument(DataModel& document, Report& report, std::uint64_t& version) noexcept {
    std::swap(documentState.currentDocument, document);
    std::swap(documentState.currentReport, report);
    std::swap(documentState.version, version);
}

void markLoaded(std::u16string path, bool sample) {
    documentState.currentPath = std::move(path);
    documentState.dirty = false;
    documentState.showingSample = sample;
    documentState.currentTable = 0;
    // Takes the version already committed: if the commit made it 7, an Undo that later returns to
    // version 7 finds the document unchanged.
    documentState.savedVersion = documentState.version;
    documentState.savedIsSample = sample;
}

void markSampleReread() {
    // Rereading commits under a new number, so the saved version must move along with it. Path,
    // table and the two flags keep their values.
    documentState.savedVersion = documentState.version;
    documentState.savedIsSample = true;
}

void markChanged() {
    // After an ordinary edit version has moved on, say to 8 with savedVersion 7, and the 7 is kept
    // so that Undo can still come back to a saved document.
    documentState.dirty = true;
    documentState.showingSample = false;
    // A recovered document is loaded and changed at once: no version of it is in its file.
    if (documentState.savedVersion == documentState.version) documentState.savedVersion = 0;
}

void markRestored() {
    // The test for 0 matters before the first commit, when both numbers are 0 and would otherwise
    // match as saved.
    const bool saved =
        documentState.savedVersion != 0 && documentState.version == documentState.savedVersion;
    documentState.dirty = !saved;
    documentState.showingSample = saved && documentState.savedIsSample;
}

void markSaved(std::u16string path) {
    documentState.currentPath = std::move(path);
    documentState.dirty = false;
    documentState.showingSample = false;
    // Only one version counts as saved: after saving version 9, going back to an earlier saved 7
    // makes the document dirty.
    documentState.savedVersion = documentState.version;
    documentState.savedIsSample = false;
}

void setStatus(std::u16string text) { documentState.statusText = std::move(text); }

void setCurrentTable(int table) {
    // A wrong index raises an internal error rather than a UserError, and the current table stays
    // as it was.
    require(table >= 0 && static_cast<std::size_t>(table) < currentToolRules().tables.size(),
            "no such table");
    documentState.currentTable = table;
}

int rowLimit() { return currentToolRules().rowLimit; }

namespace {

// A changed invoice or task ID follows into the rows that name it: a payment's invoice, a
// task's predecessors.
void followChangedId(DataModel& document, const std::string& oldId, const std::string& newId) {
    const ToolRules& rules = currentToolRules();
    for (std::size_t table = 0; table < rules.tables.size(); ++table) {
        const TableRules& cells = rules.tables[table];
        for (Row& row : document.tables[table]) {
            if (cells.invoiceCell != noCell && row[cells.invoiceCell] == oldId)
                row[cells.invoiceCell] = newId;
            // A lone "-" stands for no predecessors and is not an ID. The invoice cell is handled
            // first because this line skips the rest of the row.
            if (cells.predecessorsCell == noCell || row[cells.predecessorsCell] == "-") continue;
            std::string joined;
            // Whole pieces are compared, not substrings: renaming A to C turns "A,AB" into "C,AB"
            // and leaves AB alone.
            for (const std::string& piece : split(row[cells.predecessorsCell], ',')) {
                if (!joined.empty()) joined += ',';
                joined += piece == oldId ? newId : piece;
            }
            row[cells.predecessorsCell] = std::move(joined);
        }
    }
}

}  // namespace

void setRow(DataModel& document, int table, int position, Row row) {
    // Runs before anything is stored and trims the cells in place, so the ID comparison below sees
    // the new ID in its stored form.
    validateRow(row, table);
    std::vector<Row>& rows = document.tables.at(static_cast<std::size_t>(table));
    if (position < 0) {
        // The limit applies to appending only; a row of a full table can still be replaced.
        if (static_cast<int>(rows.size()) >= rowLimit()) failWith("limit");
        rows.push_back(std::move(row));
        return;
    }
    require(static_cast<std::size_t>(position) < rows.size(), "no row at this position");
    const std::string oldId = rows[static_cast<std::size_t>(position)][0];
    // Only IDs of table 0 are named by other rows, so a changed first cell in the other table is
    // not followed.
    if (table == 0 && row[0] != oldId) followChangedId(document, oldId, row[0]);
    // Stored last: followChangedId may rewrite the old row at this position, and the caller's
    // cells then replace it exactly as given.
    rows[static_cast<std::size_t>(position)] = std::move(row);
}

namespace {

// Every record in the data file's order: visit(mark, cells) with the mark of a marked table's
// record (empty for the others) and the record's other cells.
template <class Visit>
void forEachRecord(const DataModel& document, Visit&& visit) {
    const ToolRules& rules = currentToolRules();
    // The safety days form a record of one cell, passed as a span over the string itself without a
    // copy.
    if (rules.safetyDays)
        visit(std::string_view(), std::span<const std::string>(&document.safetyDays, 1));
    for (std::size_t table = 0; table < rules.tables.size(); ++table) {
        const char* mark = rules.tables[table].recordMark;
        // A string_view must not be built from a null pointer, so a table without a mark passes
        // the empty text.
        const std::string_view markText = mark != nullptr ? mark : "";
        for (const Row& row : document.tables[table])
            visit(markText, std::span<const std::string>(row));
    }
}

}  // namespace

std::string recordsText(const DataModel& document, std::string_view lineEnd, bool endLast) {
    // The first pass only measures. A record marked "P" with the cells "P1" and "X" has three
    // items, so two TABs, one byte of mark and three of cells: six bytes.
    std::size_t size = 0, count = 0;
    forEachRecord(document, [&](std::string_view mark, std::span<const std::string> cells) {
        const std::size_t items = cells.size() + (mark.empty() ? 0 : 1);
        size += items > 0 ? items - 1 : 0;  // the TABs
        size += mark.size();
        for (const std::string& cell : cells) size += cell.size();
        ++count;
    });
    // Without records there is no line end either, even with endLast, and count - 1 below would
    // wrap around.
    if (count == 0) return {};
    // Three records with a two-byte line end add six bytes when endLast is set, otherwise four.
    size += lineEnd.size() * (endLast ? count : count - 1);

    std::string text(size, '\0');
    char* out = text.data();
    auto put = [&out](std::string_view piece) {
        std::memcpy(out, piece.data(), piece.size());
        out += piece.size();
    };
    // A mark or a line end is a byte or two: copied in place rather than by a call.
    auto putShort = [&out](std::string_view piece) {
        for (char c : piece) *out++ = c;
    };
    bool first = true;
    forEachRecord(document, [&](std::string_view mark, std::span<const std::string> cells) {
        // The line end goes before every record but the first, so the last one gets its own only
        // through endLast.
        if (!first) putShort(lineEnd);
        first = false;
        putShort(mark);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // After a mark even the first cell needs a TAB in front of it.
            if (i > 0 || !mark.empty()) *out++ = '\t';
            put(cells[i]);
        }
    });
    if (endLast) putShort(lineEnd);
    // The writers above check no bounds, so whatever the second pass writes must also be counted
    // in the first.
    require(out == text.data() + text.size(), "records size");
    return text;
}
