// The file commands' logic: dialog requests, saving to a chosen path, the unsaved question.
#pragma once

#include <string>

struct FileDialogRequest {
    std::u16string extension;    // "tsv" or "csv", also the default extension
    std::u16string initialName;  // empty for Open
    std::u16string filterText;   // e.g. "TSV data (*.tsv)"
    std::u16string pattern;      // "*.tsv"
    std::u16string title;
};

FileDialogRequest fileDialogRequest(bool save, bool csv);

// The last part of a path, after its last "\\" or "/".
std::u16string fileNameOf(const std::u16string& path);

// The chosen name ends in the extension (ignoring case) and is longer than it.
bool hasExtension(const std::u16string& path, bool csv);

// saveFile after the dialog: checks the name, writes the TSV or CSV text safely and, for TSV,
// makes it the document's file; the status then names the file. Fails with "write".
void saveDocumentTo(const std::u16string& path, bool csv);

// Which question confirmDiscard asks before the document may be dropped.
enum class DiscardQuestion { None, ClearUnsaved, Unsaved };
DiscardQuestion discardQuestion();
