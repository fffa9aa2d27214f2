#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "files/file_access.h"
#include "files/text_conversion.h"
#include "model/helpers.h"
#include "texts/dictionary.h"

namespace {

// Closes the descriptor on every path unless it is the invalid value.
struct HandleGuard {
    int fd = -1;
    explicit HandleGuard(int descriptor) : fd(descriptor) {}
    HandleGuard(const HandleGuard&) = delete;
    HandleGuard& operator=(const HandleGuard&) = delete;
    ~HandleGuard() {
        if (fd != -1) ::close(fd);
    }
};

// Closes now and reports whether the system accepted it.
bool closeNow(HandleGuard& guard) {
    const int fd = guard.fd;
    guard.fd = -1;
    return ::close(fd) == 0;
}

// A path the system can take; a NUL would silently cut it short and name another file.
std::string systemPath(const std::u16string& path, std::string_view failureKey) {
    if (path.empty() || path.find(u'\0') != std::u16string::npos) failWith(failureKey);
    try {
        return toUtf8(path);
    } catch (const UserError&) {
        failWith(failureKey);
    }
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

unsigned long long monotonicMilliseconds() {
    timespec now{};
    require(::clock_gettime(CLOCK_MONOTONIC, &now) == 0, "clock_gettime failed");
    return static_cast<unsigned long long>(now.tv_sec) * 1000ULL +
           static_cast<unsigned long long>(now.tv_nsec) / 1000000ULL;
}

// Windows refuses to replace a read-only file even for administrators, while rename() here
// would replace any file of a writable folder: treat a file without any write permission bit,
// or one this process may not write, as read-only.
bool isReadOnly(const std::string& path, const struct stat& info) {
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

// The file a save replaces and what it is now. A symbolic link is written through: the file it
// names is replaced in its own folder and the link stays a link. Anything but a regular file (a
// folder, a device, a FIFO, a socket, a dangling link) is refused before anything is made.
struct Replaced {
    std::string name;
    bool exists = false;
    struct stat info {};
};

Replaced fileToReplace(const std::string& targetName) {
    Replaced file{targetName};
    struct stat entry {};
    // Not there, or not to be looked at: the temporary file's creation then decides.
    if (::lstat(targetName.c_str(), &entry) != 0) return file;
    if (S_ISLNK(entry.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(targetName.c_str(), resolved) == nullptr) failWith("write");
        file.name = resolved;
        if (::stat(file.name.c_str(), &entry) != 0) failWith("write");
    }
    if (!S_ISREG(entry.st_mode)) failWith("write");
    file.exists = true;
    file.info = entry;
    return file;
}

// The write time as Windows counts it: 100-nanosecond steps since 1601.
long long writeTimeOf(const struct stat& info) {
    // The Unix epoch, 1970, is this many seconds after the Windows one, 1601.
    constexpr long long epochDistance = 11644473600LL;
    return (static_cast<long long>(info.st_mtim.tv_sec) + epochDistance) * 10000000LL +
           static_cast<long long>(info.st_mtim.tv_nsec) / 100;
}

// Exactly size bytes from the open file and then its end, or nothing: a file that shrank or grew
// meanwhile is never returned in part.
std::optional<std::string> readWhole(int fd, off_t size) {
    if (size < 0 || static_cast<unsigned long long>(size) > maxFileBytes) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        done += static_cast<std::size_t>(got);
    }
    char extra;
    ssize_t more;
    do {
        more = ::read(fd, &extra, 1);
    } while (more < 0 && errno == EINTR);
    if (more != 0) return std::nullopt;
    return bytes;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

std::string readFileBytes(const std::u16string& path) {
    FileFacts facts;
    return readFileBytes(path, facts);
}

std::string readFileBytes(const std::u16string& path, FileFacts& facts) {
    const std::string name = systemPath(path, "read");
    // O_NONBLOCK keeps a FIFO from blocking the open; regular files ignore it.
    HandleGuard file(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.fd == -1) failWith("read");

    struct stat info {};
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) failWith("read");
    if (info.st_size <= 0 || static_cast<unsigned long long>(info.st_size) > maxFileBytes)
        failWith("read");
    std::optional<std::string> bytes = readWhole(file.fd, info.st_size);
    if (!bytes) failWith("read");
    facts = {static_cast<long long>(info.st_size), writeTimeOf(info), contentDigest(*bytes)};
    return std::move(*bytes);
}

std::optional<FileFacts> fileFacts(const std::u16string& path) {
    std::string name;
    try {
        name = systemPath(path, "read");
    } catch (const UserError&) {
        return std::nullopt;
    }
    HandleGuard file(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat info {};
    // A file this process may not read still tells its size and time.
    if (file.fd == -1 ? ::stat(name.c_str(), &info) != 0 : ::fstat(file.fd, &info) != 0)
        return std::nullopt;
    if (!S_ISREG(info.st_mode)) return std::nullopt;
    FileFacts facts{static_cast<long long>(info.st_size), writeTimeOf(info), std::nullopt};
    if (file.fd != -1)
        if (const std::optional<std::string> bytes = readWhole(file.fd, info.st_size))
            facts.digest = contentDigest(*bytes);
    return facts;
}

bool samePath(const std::u16string& a, const std::u16string& b) {
    std::string first, second;
    try {
        first = systemPath(a, "read");
        second = systemPath(b, "read");
    } catch (const UserError&) {
        return false;
    }
    std::error_code error;
    const std::filesystem::path fullA = std::filesystem::absolute(first, error).lexically_normal();
    if (error) return false;
    const std::filesystem::path fullB = std::filesystem::absolute(second, error).lexically_normal();
    return !error && fullA == fullB;
}

namespace {

// The bytes in a new temporary file beside the target, synced and closed, with the permissions
// of the file keep describes when there is one; its name, with written false when they did not all
// reach the disk (the caller removes it either way it fails). Fails with "write" when no such file
// can be made.
std::string writeTemporaryBeside(const std::string& targetName, const std::string& bytes,
                                 const struct stat* keep, bool& written) {
    std::string temporaryName = targetName + "." + std::to_string(::getpid()) + "." +
                                std::to_string(monotonicMilliseconds()) + ".tmp";
    HandleGuard temporary(
        ::open(temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (temporary.fd == -1) failWith("write");
    written = keep == nullptr || ::fchmod(temporary.fd, keep->st_mode & 0777) == 0;
    written = written && writeAll(temporary.fd, bytes) && ::fsync(temporary.fd) == 0;
    written = closeNow(temporary) && written;
    return temporaryName;
}

}  // namespace

void writeFileSafely(const std::u16string& target, const std::string& bytes) {
    const Replaced file = fileToReplace(systemPath(target, "write"));
    const std::string& targetName = file.name;
    HandleGuard folder(::open(folderOf(targetName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd == -1) failWith("write");
    if (file.exists && isReadOnly(targetName, file.info)) failWith("write");

    // The replacement keeps the target's permissions, so a private file stays private.
    bool done = false;
    const std::string temporaryName =
        writeTemporaryBeside(targetName, bytes, file.exists ? &file.info : nullptr, done);
    done = done && ::rename(temporaryName.c_str(), targetName.c_str()) == 0;
    if (!done) {
        ::unlink(temporaryName.c_str());
        failWith("write");
    }
    // Once the rename is done the target holds the new bytes and the save is complete; syncing
    // the folder only hastens the new name to disk. Reporting a failure now would tell the user
    // the file was left as it was when it was not.
    ::fsync(folder.fd);
}

bool writeNewFile(const std::u16string& target, const std::string& bytes) {
    const std::string targetName = systemPath(target, "write");
    struct stat entry {};
    if (::lstat(targetName.c_str(), &entry) == 0) return false;
    HandleGuard folder(::open(folderOf(targetName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd == -1) failWith("write");

    bool done = false;
    const std::string temporaryName = writeTemporaryBeside(targetName, bytes, nullptr, done);
    // A hard link takes a name only while no entry has it; the temporary name then goes.
    const int linked = done ? ::link(temporaryName.c_str(), targetName.c_str()) : -1;
    const bool taken = done && linked != 0 && errno == EEXIST;
    ::unlink(temporaryName.c_str());
    if (taken) return false;
    if (linked != 0) failWith("write");
    ::fsync(folder.fd);
    return true;
}

std::optional<long long> fileWriteTime(const std::u16string& path) {
    std::string name;
    try {
        name = systemPath(path, "read");
    } catch (const UserError&) {
        return std::nullopt;  // a path the system cannot take names no file
    }
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) return std::nullopt;
    return writeTimeOf(info);
}

std::u16string localDataFolder() {
    // A folder name that is not UTF-8 is no folder this program can name.
    try {
        if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/')
            return toWide(data);
        if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/')
            return toWide(std::string(home) + "/.local/share");
    } catch (const UserError&) {
    }
    return {};
}
