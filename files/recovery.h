// Work kept when Windows ends the session while the document has unsaved changes: the document
// as Save TSV writes it, and beside it the document's own path, in the user's local data folder
// (Orvel-1/Recovered), one copy per tool and moment. The next plain start offers it back.
#pragma once

#include <optional>
#include <string>

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool operator==(const LocalTime&) const = default;
};
LocalTime localTimeNow();

struct RecoveryCopy {
    std::u16string copyPath;      // the kept document: stock-20261220-153045.tsv
    std::u16string originalPath;  // the document's own file; empty for a new one or the sample
    LocalTime kept;
    bool operator==(const RecoveryCopy&) const = default;
};

// The local data folder's Orvel-1/Recovered, or empty when the system names no such folder.
std::u16string recoveryFolder();

// The copy's file name for the current tool: the tool key, the date and the time, then ".tsv";
// a number after the time tells apart copies kept in the same second ("-2").
std::u16string recoveryFileName(const LocalTime& time, int number);

// Writes the committed document (as Save TSV) and, when it has one, its path into the folder,
// which is made when missing. Returns the copy's path. Fails with the UserError of "write" and
// then leaves nothing of its own behind.
std::u16string keepRecoveryCopy(const std::u16string& folder, const LocalTime& now);

// The newest copy of the current tool in the folder, if there is one.
std::optional<RecoveryCopy> findRecoveryCopy(const std::u16string& folder);

// Removes the copy and the path kept beside it; true when neither is left.
bool removeRecoveryCopy(const std::u16string& copyPath);
