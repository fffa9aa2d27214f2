// Undo and Redo: the committed documents the changes replaced, newest last, and the ones Undo
// took back, so that every change can be undone and redone in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "calc/report.h"
#include "model/document.h"

enum class ChangeKind { Add, Edit, Delete, Paste, Safety };

// What a change did, for the menu's caption, and the row it concerns.
struct DocumentChange {
    ChangeKind kind = ChangeKind::Edit;
    std::string name;       // the row's first cell; empty for the safety days
    std::size_t count = 0;  // rows pasted
    int table = 0;          // the input table the change was made in
    int row = -1;           // the row to select when the change is undone or redone
};

// A document the history keeps, with its report and the version it had when committed.
struct HistoryStep {
    DocumentChange change;
    DataModel document;
    Report report;
    std::uint64_t version = 0;
    std::size_t bytes = 0;  // what the step holds in memory, about
};

struct History {
    std::deque<HistoryStep> undo;  // the documents before each change, oldest first
    std::deque<HistoryStep> redo;  // the documents Undo replaced, the next to redo last
    std::size_t bytes = 0;
};

extern History history;

inline constexpr std::size_t historyStepLimit = 100;
inline constexpr std::size_t historyByteLimit = std::size_t{64} << 20;

// A load: the history starts again, empty.
void startHistory();

// Commits a calculated document and its report as a change, keeping the document it replaces
// for Undo and dropping what Redo had; then marks it changed. Nothing changes when keeping the
// step fails. The caller refreshes.
void commitChange(DataModel document, Report report, DocumentChange change);

bool canUndo();
bool canRedo();

// The change Undo or Redo would take back or make again: its menu item's caption.
std::u16string undoCaption(bool redo);

// Commits the document before the last change (Undo) or after the last undone one (Redo) with
// its report and shows the table the change concerns; the document is unsaved unless it is the
// one last loaded or saved. Returns the row to select. Fails with an internal error and changes
// nothing when there is nothing to take. The caller refreshes.
int restoreFromHistory(bool redo);

// About the bytes a document and its report hold.
std::size_t documentBytes(const DataModel& document, const Report& report);
