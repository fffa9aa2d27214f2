// Row operations: every change is made on a copy, calculated, and only then committed.
#pragma once

#include <string>
#include <string_view>

#include "model/document.h"
#include "ui/history.h"

// A deep copy of the committed document.
DataModel copyDocument();

// Calculates the new document; only when that succeeds commits it with its report as the
// change (which Undo takes back), marks the document changed and refreshes every view with the
// row selected. Fails with a UserError.
void applyDocumentChange(DataModel newDocument, int selectRow, DocumentChange change);

// The first cell of the row to delete; fails with "linkedInvoice" for an invoice that
// payments name.
std::string deletionKey(int selectedRow);

// The question asked before a row is deleted: "confirm", a line feed, the key.
std::u16string deleteQuestion(const std::string& key);

// Removes the row from a copy and applies it, selecting the row that took its place.
void deleteRow(int selectedRow);

// Pastes copied text: its rows go into the shown table after the selected row (at the end when
// none is selected), rows marked for the other payments table to that table's end; then one
// calculation, one commit and one refresh with the first pasted row selected. Fails with a
// UserError and changes nothing.
void pasteRows(std::u16string_view text, int selectedRow);
