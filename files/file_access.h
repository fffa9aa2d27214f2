// Whole-file reading with a size limit and writing that replaces a target completely or not at all.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

inline constexpr std::size_t maxFileBytes = 2097152;  // 2 MiB

// The whole file, 1 to maxFileBytes bytes; fails with the UserError of "read".
std::string readFileBytes(const std::u16string& path);

// Writes a flushed temporary file beside the target and moves it over the target;
// fails with the UserError of "write", leaving the target as it was.
void writeFileSafely(const std::u16string& target, const std::string& bytes);

// When the file was last written, in 100-nanosecond steps since 1 January 1601 UTC (the count
// Windows keeps), or nothing when the file is not there or cannot be looked at. Tells which of
// two files is newer whatever their names say.
std::optional<long long> fileWriteTime(const std::u16string& path);

// The user's own folder for a program's local data (LOCALAPPDATA on Windows, the XDG data
// folder elsewhere), or empty when the system names none.
std::u16string localDataFolder();
