// The row dialog's logic: what it shows for a row or the setting, its fields' limits, what
// Apply does, and where its controls go.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ui/main_window.h"

struct RowEditRequest {
    bool settingMode = false;  // the stock tool's safety days instead of a row
    int rowIndex = -1;         // row of the current table; -1 for a new row
    std::vector<std::u16string> labels;
    std::vector<std::string> values;  // initial field values, UTF-8
    std::u16string caption;
    std::u16string hint;
};

// What the dialog shows for a row (or the setting); nothing when the row index is not below
// the current table's row count. Fails with "invoiceFirst" for a payment without invoices.
std::optional<RowEditRequest> makeRowEditRequest(int rowIndex, bool settingMode);

// How many characters an edit field takes: 96, or 1800 for the planner's predecessors.
int fieldTextLimit(std::size_t field);

// Apply: the typed texts converted, trimmed, stored on a copy and committed. Fails with a
// UserError and changes nothing; the dialog then stays open. A refusal that concerns one field
// is a FieldRefusal naming it.
void applyRowEdit(const RowEditRequest& request, const std::vector<std::u16string>& fieldTexts);

// The dialog's controls in creation (Tab) order, in layout units.
struct DialogControl {
    enum Kind { Label, Edit, Hint, Apply, Cancel } kind;
    int id;
    LayoutRect rect;
};

// Control ids: labels labelId + i, edits editId + i, the hint, Apply 1 (IDOK), Cancel 2.
inline constexpr int labelId = 500;
inline constexpr int editId = 300;
inline constexpr int hintId = 550;

inline constexpr int rowDialogClientWidth = 552;
int rowDialogClientHeight(std::size_t fieldCount);  // 43 n + 141

std::vector<DialogControl> rowDialogLayout(std::size_t fieldCount);
