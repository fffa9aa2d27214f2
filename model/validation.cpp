/*
 * Brings one row into its stored form or refuses it with an error the user can read. validateRow
 * first normalises every cell, then applies the name, integer and predecessor rules that the
 * current tool sets for the table. The basic checks checkInteger and checkId raise internal
 * errors, which their callers here turn into UserErrors; validateRow then adds the cell's index.
 * Cells are changed in place, so a refused row may already be partly normalised.
 */
#include "model/validation.h"

#include "files/text_conversion.h"
#include "texts/dictionary.h"
#include "texts/tools.h"

namespace {

constexpr std::size_t maxCellBytes = 2048;
// Counted in UTF-16 units, unlike the cell limit in bytes: a Cyrillic letter counts once, a
// character outside the basic plane twice.
constexpr std::size_t maxNameUnits = 48;

// Plain ranges depend on no locale and, unlike std::isalnum, accept negative char values.
bool isAsciiLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::u16string asciiToWide(const std::string& text) {
    // Widens byte by byte, which is right for ASCII only; other UTF-8 text needs toWide.
    return std::u16string(text.begin(), text.end());
}

// Trimmed, bounded, free of control bytes and valid UTF-8.
void normaliseCell(std::string& cell) {
    // Trimming comes first, so outer spaces do not count towards the limit. It does not remove
    // TABs, which the control byte test then refuses; one inside a cell would split the record in
    // the data file.
    cell = trim(cell);
    if (cell.size() > maxCellBytes) failWith("invalid");
    // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed, and
    // all non-ASCII text would be refused.
    for (char c : cell)
        if (const auto byte = static_cast<unsigned char>(c); byte < 0x20 || byte == 0x7F)
            failWith("invalid");
    toWide(cell);  // throws the "invalid" UserError on a bad sequence
}

void checkName(const std::string& cell) {
    if (cell.empty() || toWide(cell).size() > maxNameUnits) failWith("name");
}

// "-" for none, else IDs joined by "," without spaces.
void normalisePredecessors(std::string& cell) {
    if (cell.empty()) cell.push_back('-');
    if (cell == "-") return;
    std::string joined;
    // "A, B" becomes "A,B". An empty piece as in "A,,B" and a "-" within a list are refused by
    // checkId. Whether the IDs exist is not checked here.
    for (const std::string& piece : split(cell, ',')) {
        std::string id = trim(piece);
        try {
            checkId(id);
        } catch (const std::runtime_error&) {
            failWith("refs");
        }
        if (!joined.empty()) joined += ',';
        joined += id;
    }
    cell = std::move(joined);
}

}  // namespace

std::int64_t checkInteger(std::string_view text, std::int64_t minimum, std::int64_t maximum) {
    bool ok = !text.empty() && text.size() <= 10;
    std::int64_t value = 0;
    // Only a text of at most ten digits is summed, so a long one cannot overflow.
    for (std::size_t i = 0; ok && i < text.size(); ++i) {
        const char c = text[i];
        // A sign, space or other character clears ok and ends the loop; the value is then
        // meaningless, but require tests ok first.
        ok = c >= '0' && c <= '9';
        value = value * 10 + (c - '0');
    }
    require(ok && value >= minimum && value <= maximum, "Invalid number: " + std::string(text));
    return value;
}

std::int64_t checkIntegerField(std::string_view text, std::int64_t minimum, std::int64_t maximum,
                               const std::u16string& label) {
    try {
        return checkInteger(text, minimum, maximum);
    } catch (const std::runtime_error&) {
        // With the limits 0 and 365 the second line of the message ends in "0–365.".
        throw UserError{label + u"\n" + uiText("numbers") + u" " +
                        asciiToWide(std::to_string(minimum)) + u"–" +
                        asciiToWide(std::to_string(maximum)) + u"."};
    }
}

void checkId(std::string_view text) {
    // The emptiness test must stay ahead of text[0].
    bool ok = !text.empty() && text.size() <= 16 && isAsciiLetterOrDigit(text[0]);
    for (char c : text)
        if (!isAsciiLetterOrDigit(c) && c != '_' && c != '-') ok = false;
    require(ok, "Invalid ID: " + std::string(text));
}

void validateRow(Row& row, int table) {
    const ToolRules& rules = currentToolRules();
    if (table < 0 || static_cast<std::size_t>(table) >= rules.tables.size()) failWith("invalid");
    const TableRules& cells = rules.tables[static_cast<std::size_t>(table)];
    // No single cell is at fault here, so this stays a plain UserError. It also guards the
    // indexing by cell number below.
    if (row.size() != cells.cellCount) failWith("invalid");
    // Each check concerns one cell, which the refusal names.
    const auto checkCell = [&](std::size_t cell, auto check) {
        try {
            check(row[cell]);
        } catch (const UserError& refusal) {
            // Only UserErrors gain a cell index; an internal error passes through unchanged.
            FieldRefusal named;
            named.message = refusal.message;
            named.cell = cell;
            throw named;
        }
    };
    // All cells are normalised before any specific rule, so the later checks see trimmed text, and
    // a control byte in the last cell is reported before an empty name.
    for (std::size_t cell = 0; cell < row.size(); ++cell) checkCell(cell, normaliseCell);

    if (cells.nameCell != noCell) checkCell(cells.nameCell, checkName);
    const std::vector<std::u16string>& labels =
        currentToolTexts().columns[static_cast<std::size_t>(table)];
    // The number itself is discarded: the cell keeps its digits as typed, so "007" is checked as 7
    // and stays "007".
    for (const IntegerCell& integer : cells.integers)
        checkCell(integer.cell, [&](const std::string& cell) {
            checkIntegerField(cell, integer.minimum, integer.maximum, labels[integer.cell]);
        });
    if (cells.predecessorsCell != noCell) checkCell(cells.predecessorsCell, normalisePredecessors);
}
