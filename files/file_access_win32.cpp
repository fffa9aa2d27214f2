#include <windows.h>

#include <utility>

#include "files/file_access.h"
#include "model/helpers.h"
#include "texts/dictionary.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 paths are shared with the API");

namespace {

// Closes the handle on every path unless it is the invalid value.
struct HandleGuard {
    HANDLE handle = INVALID_HANDLE_VALUE;
    explicit HandleGuard(HANDLE opened) : handle(opened) {}
    HandleGuard(const HandleGuard&) = delete;
    HandleGuard& operator=(const HandleGuard&) = delete;
    ~HandleGuard() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};

void closeNow(HandleGuard& guard) {
    CloseHandle(guard.handle);
    guard.handle = INVALID_HANDLE_VALUE;
}

// The API reads the path up to its first NUL, which would name another file.
const wchar_t* systemPath(const std::u16string& path, std::string_view failureKey) {
    if (path.empty() || path.find(u'\0') != std::u16string::npos) failWith(failureKey);
    return reinterpret_cast<const wchar_t*>(path.c_str());
}

// Windows refuses to move over a read-only file, but Wine replaces it: ask first, so the
// target is kept on both.
bool isReadOnly(const wchar_t* path) {
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// The path the system itself resolves a handle to, with any "\\?\" prefix, or nothing.
std::u16string finalPathOf(HANDLE file) {
    const DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    const DWORD size = GetFinalPathNameByHandleW(file, nullptr, 0, flags);
    if (size == 0) return {};
    std::u16string path(size, u'\0');
    const DWORD length =
        GetFinalPathNameByHandleW(file, reinterpret_cast<wchar_t*>(path.data()), size, flags);
    if (length == 0 || length >= size) return {};
    path.resize(length);
    return path;
}

std::u16string fullPathOf(const wchar_t* path) {
    const DWORD size = GetFullPathNameW(path, 0, nullptr, nullptr);
    if (size == 0) return {};
    std::u16string full(size, u'\0');
    const DWORD length =
        GetFullPathNameW(path, size, reinterpret_cast<wchar_t*>(full.data()), nullptr);
    if (length == 0 || length >= size) return {};
    full.resize(length);
    return full;
}

// "\\?\C:\a" names C:\a and "\\?\UNC\s\a" names \\s\a.
std::u16string withoutLongPrefix(std::u16string_view path) {
    if (path.starts_with(u"\\\\?\\UNC\\")) return u"\\\\" + std::u16string(path.substr(8));
    if (path.starts_with(u"\\\\?\\")) return std::u16string(path.substr(4));
    return std::u16string(path);
}

bool sameName(std::u16string_view a, std::u16string_view b) {
    return CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a.data()),
                                static_cast<int>(a.size()),
                                reinterpret_cast<const wchar_t*>(b.data()),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// The file a save replaces: the target itself, or the file a symbolic link names, so that the
// link stays a link and the file is replaced in its own folder. A folder, a device, a pipe or a
// link that names nothing is refused before anything is made. A target that is not there is
// left to the creation of the temporary file.
std::u16string fileToReplace(const std::u16string& target) {
    const wchar_t* path = systemPath(target, "write");
    const DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return target;
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) failWith("write");
    const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;

    // Opened for its attributes only, following links, sharing everything: nobody is disturbed.
    HandleGuard file(CreateFileW(path, FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.handle == INVALID_HANDLE_VALUE) {
        if (link) failWith("write");
        return target;  // busy or closed to us: the move decides, as for any target
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file.handle) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(file.handle, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        failWith("write");

    // Wine shows a link of the host's file system as a plain file, but resolves it here too.
    const std::u16string named = finalPathOf(file.handle);
    if (named.empty()) {
        if (link) failWith("write");
        return target;
    }
    return sameName(withoutLongPrefix(named), fullPathOf(path)) ? target : named;
}

long long fileTimeCount(const FILETIME& time) {
    ULARGE_INTEGER count{};
    count.LowPart = time.dwLowDateTime;
    count.HighPart = time.dwHighDateTime;
    return static_cast<long long>(count.QuadPart);
}

// The whole open file in one call, or nothing when the system does not give exactly its size.
std::optional<std::string> readWhole(HANDLE file, unsigned long long size) {
    if (size > maxFileBytes) return std::nullopt;
    const DWORD length = static_cast<DWORD>(size);
    std::string bytes(length, '\0');
    DWORD read = 0;
    if (length != 0 && (!ReadFile(file, bytes.data(), length, &read, nullptr) || read != length))
        return std::nullopt;
    return bytes;
}

std::u16string decimal(unsigned long long value) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return digits;
}

}  // namespace

std::string readFileBytes(const std::u16string& path) {
    FileFacts facts;
    return readFileBytes(path, facts);
}

std::string readFileBytes(const std::u16string& path, FileFacts& facts) {
    // FILE_SHARE_READ only: a file another program is writing is refused, not read half-done.
    HandleGuard file(CreateFileW(systemPath(path, "read"), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.handle == INVALID_HANDLE_VALUE) failWith("read");

    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.handle, &size)) failWith("read");
    if (size.QuadPart <= 0 || static_cast<unsigned long long>(size.QuadPart) > maxFileBytes)
        failWith("read");
    FILETIME written{};
    if (!GetFileTime(file.handle, nullptr, nullptr, &written)) failWith("read");

    std::optional<std::string> bytes =
        readWhole(file.handle, static_cast<unsigned long long>(size.QuadPart));
    if (!bytes) failWith("read");
    facts = {size.QuadPart, fileTimeCount(written), contentDigest(*bytes)};
    return std::move(*bytes);
}

std::optional<FileFacts> fileFacts(const std::u16string& path) {
    if (path.empty() || path.find(u'\0') != std::u16string::npos) return std::nullopt;
    const wchar_t* name = reinterpret_cast<const wchar_t*>(path.c_str());
    // Every sharing allowed: a program that holds the file open is neither refused nor hindered.
    HandleGuard file(CreateFileW(name, GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.handle == INVALID_HANDLE_VALUE) {
        // Held closed by another program: its size and time still tell.
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!GetFileAttributesExW(name, GetFileExInfoStandard, &data) ||
            (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return std::nullopt;
        return FileFacts{
            static_cast<long long>((static_cast<unsigned long long>(data.nFileSizeHigh) << 32) |
                                   data.nFileSizeLow),
            fileTimeCount(data.ftLastWriteTime), std::nullopt};
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file.handle) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(file.handle, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return std::nullopt;
    const unsigned long long size =
        (static_cast<unsigned long long>(information.nFileSizeHigh) << 32) |
        information.nFileSizeLow;
    FileFacts facts{static_cast<long long>(size), fileTimeCount(information.ftLastWriteTime),
                    std::nullopt};
    if (const std::optional<std::string> bytes = readWhole(file.handle, size))
        facts.digest = contentDigest(*bytes);
    return facts;
}

bool samePath(const std::u16string& a, const std::u16string& b) {
    if (a.empty() || b.empty() || a.find(u'\0') != std::u16string::npos ||
        b.find(u'\0') != std::u16string::npos)
        return false;
    const std::u16string fullA = fullPathOf(reinterpret_cast<const wchar_t*>(a.c_str()));
    const std::u16string fullB = fullPathOf(reinterpret_cast<const wchar_t*>(b.c_str()));
    return !fullA.empty() && sameName(fullA, fullB);
}

namespace {

// The bytes in a new temporary file beside the target, flushed and closed; its name, with
// written false when they did not all reach the disk (the caller removes it either way it
// fails). Fails with "write" when no such file can be made.
std::u16string writeTemporaryBeside(const std::u16string& target, const std::string& bytes,
                                    bool& written) {
    std::u16string temporary =
        target + u"." + decimal(GetCurrentProcessId()) + u"." + decimal(GetTickCount64()) + u".tmp";
    HandleGuard file(CreateFileW(reinterpret_cast<const wchar_t*>(temporary.c_str()), GENERIC_WRITE,
                                 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.handle == INVALID_HANDLE_VALUE) failWith("write");
    written = bytes.size() <= MAXDWORD;
    if (written) {
        const DWORD length = static_cast<DWORD>(bytes.size());
        DWORD count = 0;
        written = WriteFile(file.handle, bytes.data(), length, &count, nullptr) &&
                  count == length && FlushFileBuffers(file.handle);
    }
    closeNow(file);
    return temporary;
}

}  // namespace

void writeFileSafely(const std::u16string& target, const std::string& bytes) {
    const std::u16string replaced = fileToReplace(target);
    const wchar_t* targetPath = systemPath(replaced, "write");
    bool done = false;
    const std::u16string temporary = writeTemporaryBeside(replaced, bytes, done);
    const wchar_t* temporaryPath = reinterpret_cast<const wchar_t*>(temporary.c_str());
    if (done && !isReadOnly(targetPath) &&
        MoveFileExW(temporaryPath, targetPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return;
    DeleteFileW(temporaryPath);
    failWith("write");
}

bool writeNewFile(const std::u16string& target, const std::string& bytes) {
    const wchar_t* targetPath = systemPath(target, "write");
    if (GetFileAttributesW(targetPath) != INVALID_FILE_ATTRIBUTES) return false;
    bool done = false;
    const std::u16string temporary = writeTemporaryBeside(target, bytes, done);
    const wchar_t* temporaryPath = reinterpret_cast<const wchar_t*>(temporary.c_str());
    // Without MOVEFILE_REPLACE_EXISTING the move takes the name only while it is free.
    if (done && MoveFileExW(temporaryPath, targetPath, MOVEFILE_WRITE_THROUGH)) return true;
    const DWORD error = done ? GetLastError() : ERROR_WRITE_FAULT;
    DeleteFileW(temporaryPath);
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return false;
    failWith("write");
}

std::optional<long long> fileWriteTime(const std::u16string& path) {
    if (path.empty() || path.find(u'\0') != std::u16string::npos) return std::nullopt;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(reinterpret_cast<const wchar_t*>(path.c_str()), GetFileExInfoStandard,
                              &data))
        return std::nullopt;
    return fileTimeCount(data.ftLastWriteTime);
}

std::u16string localDataFolder() {
    const DWORD size = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
    if (size == 0) return {};
    std::u16string folder(size, u'\0');
    const DWORD length =
        GetEnvironmentVariableW(L"LOCALAPPDATA", reinterpret_cast<wchar_t*>(folder.data()), size);
    if (length == 0 || length >= size) return {};
    folder.resize(length);
    return folder;
}
