// Work kept when Windows ends the session while the document has unsaved changes: the document
// as Save TSV writes it, and beside it the document's own path, in the user's local data folder
// (Orvel-1/Recovered), one copy per tool and moment, at most ten per tool. The next plain start
// offers the newest back. A copy whose question was answered but that could not be removed
// carries a mark beside it (the copy's name with ".answered"), or, where nothing can be made in
// the folder, is emptied in place: neither is offered again.
#pragma once

#include <cstddef>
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

inline constexpr std::size_t keptCopiesPerTool = 10;

// Writes the committed document (as Save TSV) and, when it has one, its path into the folder,
// which is made when missing, under a name no other window of the tool takes at the same time,
// then removes this tool's oldest copies beyond the ten newest, answered ones first.
// Returns the copy's path. Fails with the UserError of "write" and then leaves nothing of its
// own behind.
std::u16string keepRecoveryCopy(const std::u16string& folder, const LocalTime& now);

// The copy of the current tool in the folder written last (by the file's write time, not by its
// name), if there is one not yet answered. A copy written while the clock was set ahead, its
// write time still later than the clock now, comes only after every copy that is not.
std::optional<RecoveryCopy> findRecoveryCopy(const std::u16string& folder);

// Removes the copy and the files kept beside it; true when the copy is gone (a side file left
// behind is never offered, and no later copy takes its name).
bool removeRecoveryCopy(const std::u16string& copyPath);

// What became of a copy once the user answered its question.
enum class CopyRemoval {
    removed,
    setAside,  // still there, but never offered again
    stays,     // still there, and offered again at the next start
};

// Removes the answered copy; one that cannot be removed is set aside when that can be done.
CopyRemoval dropRecoveryCopy(const std::u16string& copyPath);
