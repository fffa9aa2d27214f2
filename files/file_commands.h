// The file commands' logic: dialog requests, saving to a chosen path, the unsaved question.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_access.h"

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
// makes it the document's file, remembered as written; the status then names the file. Fails
// with "write".
void saveDocumentTo(const std::u16string& path, bool csv);

// The document's file as this program last read or wrote it. Kept for the path the document
// state names; any other path makes it no longer the document's file.
void rememberDocumentFile(std::u16string path, const FileFacts& facts);

// A document read back from a recovery copy that was kept at keptAt (fileWriteTime's count):
// its file as it is now, so that a change made after this is asked about; and when the file was
// written after the copy was kept, another program changed it since, and Save asks at once.
void rememberRecoveredFile(const std::u16string& path, std::optional<long long> keptAt);

// Whether saving the document's TSV to the path would replace its own file after another
// program changed it: its size, write time or content is not what this program last read or
// wrote there. A file no longer there, or one whose facts cannot be told, is not.
bool changedElsewhere(const std::u16string& path);

// The question before such a file is replaced: its name, what was changed and what replacing
// it loses, then whether to.
std::u16string changedElsewhereQuestion(const std::u16string& path);

// Which question confirmDiscard asks before the document may be dropped.
enum class DiscardQuestion { None, ClearUnsaved, Unsaved };
DiscardQuestion discardQuestion();

// A name the window system hands over when the user drops files onto the main window.
struct DroppedFile {
    std::u16string path;
    bool folder = false;
};

// What a drop does: open its one file (path), or refuse it with the dictionary text of refusal
// and change nothing; nothing dropped does nothing. More than one file is refused, since one
// document is open at a time. A folder, a shortcut (which names another file) and a name that
// could not be taken from the drop get the text Open gives for a file it cannot read. Any other
// file is read and loaded as Open loads it.
struct DropDecision {
    std::u16string path;
    std::string_view refusal;
};
DropDecision dropDecision(const std::vector<DroppedFile>& files);
