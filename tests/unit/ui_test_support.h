// Shared helpers of the window-core tests: the scale and the document state, set for one test;
// a snapshot of that state; the session tests' fixture with the fake runtime in place.
#pragma once

#include <ostream>
#include <utility>

#include "fake_runtime.h"
#include "model/document.h"
#include "test_support.h"
#include "ui/palette.h"
#include "ui/scale.h"
#include "ui/session.h"

struct DpiScope {
    int saved = uiDpi;
    explicit DpiScope(int dpi) { uiDpi = dpi; }
    ~DpiScope() { uiDpi = saved; }
};

// Puts the process-wide document state back when the test ends.
// The palette made active for one test, the normal one afterwards.
struct PaletteScope {
    explicit PaletteScope(const Palette& palette) { setActivePalette(palette); }
    ~PaletteScope() { setActivePalette(normalPalette()); }
};

struct StateScope {
    DocumentState saved = documentState;
    StateScope() = default;
    explicit StateScope(DocumentState state) { documentState = std::move(state); }
    ~StateScope() { documentState = saved; }
};

// Everything a command may change: the document state and the language.
struct Snapshot {
    DataModel document;
    Report report;
    std::u16string path, status;
    bool dirty, sample;
    int table;
    Language language;
    bool operator==(const Snapshot&) const = default;
};

inline Snapshot snapshot() {
    const DocumentState& s = documentState;
    return {s.currentDocument, s.currentReport, s.currentPath,  s.statusText,
            s.dirty,           s.showingSample, s.currentTable, currentLanguage};
}

inline void PrintTo(const Snapshot& s, std::ostream* out) {
    *out << "{rows " << s.document.tables[0].size() << "+" << s.document.tables[1].size()
         << ", safety " << s.document.safetyDays << ", report rows " << s.report.rowCount()
         << ", path '" << toUtf8(s.path) << "', status '" << toUtf8(s.status) << "', dirty "
         << s.dirty << ", sample " << s.sample << ", table " << s.table << ", language "
         << static_cast<int>(s.language) << "}";
}

// A table of n distinct rows of the given width.
inline std::vector<Row> rowsOf(std::size_t n, std::size_t cells = 2) {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < n; ++i) rows.push_back(Row(cells, std::to_string(i + 1)));
    return rows;
}

// The first cells of an input table's rows.
inline std::vector<std::string> keysOf(int table) {
    std::vector<std::string> keys;
    for (const Row& row : documentState.currentDocument.tables[table]) keys.push_back(row[0]);
    return keys;
}

// The rows each refresh of one test was asked to select, in order.
inline std::vector<int> refreshes;

struct RefreshLog {
    void (*saved)(int) = refreshView;
    RefreshLog() {
        refreshes.clear();
        refreshView = [](int row) { refreshes.push_back(row); };
    }
    ~RefreshLog() { refreshView = saved; }
};

// The document session with the fake runtime as the process-wide one and every refresh
// recorded; the payments tool in English unless a test says otherwise.
class SessionTest : public ::testing::Test {
protected:
    ToolScope tool{ToolKind::Payments, Language::English};
    StateScope state;
    FakeRuntime fake{pythonRuntime};
    RefreshLog refreshLog;

    // The tool's sample, loaded as at start, with nothing refreshed or calculated since.
    static void loadSample(ToolKind kind, Language language = Language::English) {
        currentTool = kind;
        currentLanguage = language;
        loadDocument(currentToolTexts().sample, u"", true);
        refreshes.clear();
        fakeScript.calls = 0;
    }
};
