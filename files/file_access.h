// Whole-file reading with a size limit and writing that replaces a target completely or not at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::size_t maxFileBytes = 2097152;  // 2 MiB

// The whole file, 1 to maxFileBytes bytes; fails with the UserError of "read".
std::string readFileBytes(const std::u16string& path);

// What tells one state of a file from another, whoever wrote it: its size, its write time (as
// fileWriteTime counts) and a digest of its bytes, nothing when they could not be read.
struct FileFacts {
    long long size = 0;
    long long writeTime = 0;
    std::optional<std::uint64_t> digest;
    bool operator==(const FileFacts&) const = default;
};

// The same read, also telling the facts of the bytes it returns, taken from the open file.
std::string readFileBytes(const std::u16string& path, FileFacts& facts);

// The file's facts now. Its bytes are read only for the digest, sharing the file with every
// other program; a file held closed or larger than maxFileBytes has no digest. Nothing when no
// file is there.
std::optional<FileFacts> fileFacts(const std::u16string& path);

// 64-bit FNV-1a of the bytes: equal bytes give equal digests, and a change of content almost
// never keeps one.
inline std::uint64_t contentDigest(std::string_view bytes) {
    std::uint64_t digest = 14695981039346656037ULL;
    for (const char byte : bytes)
        digest = (digest ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
    return digest;
}

// Whether two paths name the same file as the system reads names: both made full, and on
// Windows compared without regard to case.
bool samePath(const std::u16string& a, const std::u16string& b);

// Writes a flushed temporary file beside the target and moves it over the target;
// fails with the UserError of "write", leaving the target as it was.
void writeFileSafely(const std::u16string& target, const std::string& bytes);

// writeFileSafely for a name no file may have yet: the flushed temporary file takes the name only
// while it is free, in one step, so that of two programs writing the same new name at once
// exactly one gets it. False, leaving nothing of its own, when the name is taken; fails with the
// UserError of "write" otherwise.
bool writeNewFile(const std::u16string& target, const std::string& bytes);

// When the file was last written, in 100-nanosecond steps since 1 January 1601 UTC (the count
// Windows keeps), or nothing when the file is not there or cannot be looked at. Tells which of
// two files is newer whatever their names say.
std::optional<long long> fileWriteTime(const std::u16string& path);

// The user's own folder for a program's local data (LOCALAPPDATA on Windows, the XDG data
// folder elsewhere), or empty when the system names none.
std::u16string localDataFolder();
