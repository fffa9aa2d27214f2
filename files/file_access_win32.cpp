#include "files/file_access.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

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

[[noreturn]] void fail(std::string_view key) { throw UserError{uiText(key)}; }

// The API reads the path up to its first NUL, which would name another file.
const wchar_t* systemPath(const std::u16string& path, std::string_view failureKey) {
    if (path.empty() || path.find(u'\0') != std::u16string::npos) fail(failureKey);
    return reinterpret_cast<const wchar_t*>(path.c_str());
}

// Windows refuses to move over a read-only file, but Wine replaces it: ask first, so the
// target is kept on both.
bool isReadOnly(const wchar_t* path) {
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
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
    // FILE_SHARE_READ only: a file another program is writing is refused, not read half-done.
    HandleGuard file(CreateFileW(systemPath(path, "read"), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.handle == INVALID_HANDLE_VALUE) fail("read");

    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.handle, &size)) fail("read");
    if (size.QuadPart <= 0 || static_cast<unsigned long long>(size.QuadPart) > maxFileBytes)
        fail("read");

    const DWORD length = static_cast<DWORD>(size.QuadPart);
    std::string bytes(length, '\0');
    DWORD read = 0;
    if (!ReadFile(file.handle, bytes.data(), length, &read, nullptr) || read != length)
        fail("read");
    return bytes;
}

void writeFileSafely(const std::u16string& target, const std::string& bytes) {
    const wchar_t* targetPath = systemPath(target, "write");
    const std::u16string temporary =
        target + u"." + decimal(GetCurrentProcessId()) + u"." + decimal(GetTickCount64()) + u".tmp";
    const wchar_t* temporaryPath = reinterpret_cast<const wchar_t*>(temporary.c_str());

    HandleGuard file(CreateFileW(temporaryPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.handle == INVALID_HANDLE_VALUE) fail("write");

    bool done = bytes.size() <= MAXDWORD;
    if (done) {
        const DWORD length = static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        done = WriteFile(file.handle, bytes.data(), length, &written, nullptr) &&
               written == length && FlushFileBuffers(file.handle);
    }
    closeNow(file);
    if (done && !isReadOnly(targetPath) &&
        MoveFileExW(temporaryPath, targetPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return;
    DeleteFileW(temporaryPath);
    fail("write");
}
