#include "files/tsv.h"

#include "files/file_access.h"
#include "files/text_conversion.h"
#include "model/validation.h"
#include "texts/dictionary.h"
#include "texts/tools.h"

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The file's text as UTF-8. Spreadsheets save "Unicode text" as UTF-16 little-endian behind the
// mark FF FE: such a file is decoded strictly into `decoded`. Other UTF-16 and UTF-32 forms are
// refused rather than read as UTF-8.
bool isUtf8(std::string_view text) {
    try {
        toWide(text);
        return true;
    } catch (const UserError&) {
        return false;
    }
}

// The file's text as UTF-8. Spreadsheets save "Unicode text" as UTF-16 little-endian behind the
// mark FF FE: such a file is decoded strictly into `decoded`. Other UTF-16 and UTF-32 forms are
// refused rather than read as UTF-8.
std::string_view fileText(std::string_view bytes, std::string& decoded) {
    // Tested before the UTF-16 mark because both begin with FF FE. The explicit length keeps the
    // two NULs, at which a plain literal would end.
    const bool utf32le = bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4));
    if (utf32le || bytes.starts_with("\xFE\xFF")) failWith("read");
    if (!bytes.starts_with("\xFF\xFE")) return bytes;
    bytes.remove_prefix(2);
    if (bytes.size() % 2 != 0) failWith("read");
    std::u16string units(bytes.size() / 2, u'\0');
    // The low byte comes first: the bytes 16 04 become 0x0416. Going through unsigned char
    // prevents sign extension from filling the upper bits.
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    try {
        decoded = toUtf8(units);
    } catch (const UserError&) {
        failWith("read");  // an unpaired surrogate: not a text file
    }
    // The returned view points into the caller's string, which must therefore outlive it.
    return decoded;
}

// The table a line's record belongs to; a marked table's mark, compared before any trimming,
// is removed from the cells.
std::size_t tableOfRecord(const ToolRules& rules, Row& cells) {
    // Without a mark on the first table, every record goes to table 0 with its cells untouched.
    if (rules.tables[0].recordMark == nullptr) return 0;
    for (std::size_t table = 0; table < rules.tables.size(); ++table) {
        // split returns at least one piece, so cells[0] exists. The match is exact: a mark
        // followed by a space is refused.
        if (cells[0] == rules.tables[table].recordMark) {
            cells.erase(cells.begin());
            return table;
        }
    }
    failWith("invalid");
}

}  // namespace

bool onlyTabs(std::string_view line) {
    return line.find_first_not_of('\t') == std::string_view::npos;
}

// Stops at the record's own width, so empty cells that belong to it survive: with a width of 4,
// six cells ending in two empty ones become 4. A short row is not filled up; validateRow rejects
// it.
void dropPadding(Row& cells, std::size_t recordCells) {
    while (cells.size() > recordCells && cells.back().empty()) cells.pop_back();
}

std::string formatDocument(const DataModel& document) {
    return recordsText(document, "\r\n", true);
}

DataModel parseDocument(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > maxFileBytes) failWith("read");
    std::string decoded;
    const std::string_view text = fileText(bytes, decoded);
    if (text.find('\0') != std::string_view::npos) failWith("read");
    // A spreadsheet's plain "Text" is written in the Windows code page, which the file does not
    // name: its letters cannot be told, so it is refused as a whole rather than guessed at.
    if (decoded.empty() && !isUtf8(text)) failWith("notUtf8");

    const ToolRules& rules = currentToolRules();
    DataModel document;
    bool firstLine = true;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;

        if (firstLine && line.starts_with(byteOrderMark)) line.remove_prefix(byteOrderMark.size());
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        if (line.size() > maxLineBytes) failWith("invalid");
        if (onlyTabs(line)) continue;
        if (rules.safetyDays && firstLine) {
            document.safetyDays = trim(line.substr(0, line.find_last_not_of('\t') + 1));
            firstLine = false;
            continue;
        }
        firstLine = false;

        Row cells = split(line, '\t');
        const std::size_t table = tableOfRecord(rules, cells);
        dropPadding(cells, rules.tables[table].cellCount);
        if (static_cast<int>(document.tables[table].size()) >= rowLimit()) failWith("limit");
        validateRow(cells, static_cast<int>(table));
        document.tables[table].push_back(std::move(cells));
    }
    if (document.tables[0].empty()) failWith(rules.tables.size() > 1 ? "invoiceFirst" : "invalid");
    return document;
}
