// Shared helpers of the window-core tests: the scale and the document state, set for one test.
#pragma once

#include <utility>

#include "model/document.h"
#include "test_support.h"
#include "ui/scale.h"

struct DpiScope {
    int saved = uiDpi;
    explicit DpiScope(int dpi) { uiDpi = dpi; }
    ~DpiScope() { uiDpi = saved; }
};

// Puts the process-wide document state back when the test ends.
struct StateScope {
    DocumentState saved = documentState;
    StateScope() = default;
    explicit StateScope(DocumentState state) { documentState = std::move(state); }
    ~StateScope() { documentState = saved; }
};

// A table of n distinct rows of the given width.
inline std::vector<Row> rowsOf(std::size_t n, std::size_t cells = 2) {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < n; ++i) rows.push_back(Row(cells, std::to_string(i + 1)));
    return rows;
}
