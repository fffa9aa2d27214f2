// Which tool the build is, the interface language, and the nine per-tool text records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class ToolKind { Stock = 0, Payments = 1, Plan = 2 };
enum class Language { Russian = 0, Kazakh = 1, English = 2 };

extern ToolKind currentTool;
extern Language currentLanguage;

struct ToolTexts {
    std::u16string title;
    std::u16string reportTitle;
    std::vector<std::u16string> tableNames;
    std::vector<std::vector<std::u16string>> columns;
    std::vector<std::u16string> resultHeaders;
    std::vector<std::u16string> totalLabels;
    std::string sample;  // UTF-8, in the data-file format
};

// What a column holds, which decides how every view shows and aligns its cells: a text or an ID
// as it was written (an ID may consist of digits, "0101", and is still no number), a number as
// a number.
enum class CellKind { Text, Id, Number };

// A cell that holds a whole number in [minimum, maximum]; its label is the column's name.
struct IntegerCell {
    std::size_t cell;
    std::int64_t minimum, maximum;
};

inline constexpr std::size_t noCell = static_cast<std::size_t>(-1);

// What the rows of one input table hold, and how the row dialog edits them.
struct TableRules {
    std::size_t cellCount;
    std::vector<IntegerCell> integers;  // checked in this order
    std::size_t nameCell;               // 1 to 48 characters, or noCell
    std::size_t predecessorsCell;       // "-" or table 0's IDs joined by ",", or noCell
    std::size_t invoiceCell;            // names an ID of table 0 exactly, or noCell
    const char* recordMark;             // the data file's first cell, or nullptr
    std::vector<std::string> newRow;    // a new row's fields; an invoice cell takes the first ID
    const char* dialogLabel;            // dictionary keys: the dialog caption's noun, its hint
    const char* dialogHint;
    std::vector<int> fieldLimits;  // characters each field takes
    std::vector<int> columnWeights;
    std::vector<CellKind> cellKinds;  // one per cell; the integer cells are the numbers
};

// Everything but the texts that differs between the tools.
struct ToolRules {
    std::vector<TableRules> tables;
    int rowLimit;
    bool safetyDays;                    // the stock setting: first data line, button, calculation
    std::size_t moneyCards;             // the first cards are amounts of money, shown with "₸"
    bool timeline;                      // the report list ends in the timeline column
    std::vector<int> reportWeights;     // the report list's columns, the timeline included
    std::vector<CellKind> reportKinds;  // one per report column, the timeline not included
};

const ToolRules& toolRules(ToolKind tool);
const ToolRules& currentToolRules();

const ToolTexts& toolTexts(ToolKind tool, Language language);
const ToolTexts& currentToolTexts();
const char* toolKey(ToolKind tool);
const char16_t* windowClassName(ToolKind tool);
// The name shown for the language in the language selector.
const char16_t* languageName(Language language);
