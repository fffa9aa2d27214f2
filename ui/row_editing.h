// Row operations and the row dialog's logic: every change is made on a copy, calculated, and
// only then committed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/document.h"

struct RowEditRequest {
    bool settingMode = false;  // the stock tool's safety days instead of a row
    int rowIndex = -1;         // row of the current table; -1 for a new row
    std::vector<std::u16string> labels;
    std::vector<std::string> values;  // initial field values, UTF-8
    std::u16string caption;
    std::u16string hint;
};

// A deep copy of the committed document.
DataModel copyDocument();

// Calculates the new document; only when that succeeds commits it with its report, marks the
// document changed and refreshes every view with the row selected. Fails with a UserError.
void applyDocumentChange(DataModel newDocument, int selectRow);

// What the dialog shows for a row (or the setting); nothing when the row index is not below
// the current table's row count. Fails with "invoiceFirst" for a payment without invoices.
std::optional<RowEditRequest> makeRowEditRequest(int rowIndex, bool settingMode);

// How many characters an edit field takes: 96, or 1800 for the planner's predecessors.
int fieldTextLimit(std::size_t field);

// Apply: the typed texts converted, trimmed, stored on a copy and committed. Fails with a
// UserError and changes nothing; the dialog then stays open.
void applyRowEdit(const RowEditRequest& request, const std::vector<std::u16string>& fieldTexts);

// The first cell of the row to delete; fails with "linkedInvoice" for an invoice that
// payments name.
std::string deletionKey(int selectedRow);

// The question asked before a row is deleted: "confirm", a line feed, the key.
std::u16string deleteQuestion(const std::string& key);

// Removes the row from a copy and applies it, selecting the row that took its place.
void deleteRow(int selectedRow);
