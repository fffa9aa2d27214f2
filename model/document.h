// The document being edited and the process-wide document state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/report.h"
#include "model/helpers.h"

struct DataModel {
    std::array<std::vector<Row>, 2> tables;
    std::string safetyDays = "3";
    bool operator==(const DataModel&) const = default;
};

struct DocumentState {
    DataModel currentDocument;
    Report currentReport;
    std::u16string currentPath;
    bool dirty = false;
    bool showingSample = false;
    std::u16string statusText;
    int currentTable = 0;
    // Which commit the committed document is, and which of them its file or the sample holds
    // (0: none), so that a document Undo brings back knows whether it is saved.
    std::uint64_t version = 0;
    std::uint64_t savedVersion = 0;
    bool savedIsSample = false;
};

extern DocumentState documentState;

// The only ways the document state changes. Callers build every new value first, so that
// nothing can fail once the state begins to change.

// A calculated document and its report replace the committed ones together, as a new version.
void commitDocument(DataModel document, Report report);
// The document, its report and version replace the committed ones, which take their place.
void exchangeDocument(DataModel& document, Report& report, std::uint64_t& version) noexcept;
// A version for a new commit.
std::uint64_t nextDocumentVersion() noexcept;
// A document the history kept came back: unsaved unless it is the version its file or the
// sample holds.
void markRestored();
// A document just opened, made new or read from the sample: unchanged, showing table 0.
void markLoaded(std::u16string path, bool sample);
// The sample read again in another language replaced the committed one: unchanged still.
void markSampleReread();
// The committed document differs from its file (for a document read back from a recovery copy,
// also at the version just loaded).
void markChanged();
// The document was written to the path.
void markSaved(std::u16string path);
void setStatus(std::u16string text);
void setCurrentTable(int table);

// The tool's rows per table: 100 for the planner, 500 otherwise.
int rowLimit();

// Validates the row and stores it at the position (negative: append). A changed invoice or
// task ID follows into the rows that name it. Fails with a UserError and changes nothing.
void setRow(DataModel& document, int table, int position, Row row);

// The document as records, the data file's lines and the calculation's input: the stock tool's
// safety days first, then each table's rows in order (the payments tool's marked "I" and "P"),
// each record's cells joined by TABs and the records separated by lineEnd (also written after
// the last when endLast), in one buffer of the exact size.
std::string recordsText(const DataModel& document, std::string_view lineEnd, bool endLast);
