// What the views show, derived from the document state: captions, title, states, texts.
#pragma once

#include <string>

#include "model/helpers.h"

inline constexpr const char16_t* captionSeparator = u"   ·   ";

std::u16string fileNameOf(const std::u16string& path);

// The caption of a button (101-111) in the current language for the current document.
std::u16string buttonCaption(int id);

std::u16string windowTitle();

struct CommandStates {
    bool save, exportCsv, add, edit, remove;
    bool operator==(const CommandStates&) const = default;
};
CommandStates commandStates(int selectedRow);

// The list columns: the report's headers (and the timeline column in the planner), and the
// current input table's columns.
std::vector<std::u16string> reportColumns();
std::vector<std::u16string> inputColumns();

// The text of a list cell: report number columns grouped, everything else as entered.
std::u16string listCellText(const std::string& cell, std::size_t column, bool reportList);

// The row to select after a refresh: min(requested, count - 1), or -1 for none.
int rowToSelect(int requested, int rowCount);
