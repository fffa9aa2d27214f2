// The file access on POSIX: permissions, and targets that are not regular files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_access_test.h"

std::error_code makeSymlink(const fs::path& target, const fs::path& link) {
    std::error_code made;
    // The overload with an error code reports a refusal without throwing, which lets the caller
    // skip its test; a clear code converts to false.
    fs::create_symlink(target, link, made);
    return made;
}

// Looks at the link itself and not at its target, so a dangling link still counts.
bool isLink(const fs::path& path) { return fs::is_symlink(path); }

void setEveningWriteTime(const fs::path& path, int hoursBefore) {
    // Seconds since 1970, then nanoseconds: 1234567 steps of 100 ns are 123456700. With the
    // 11644473600 seconds between 1601 and 1970 added, this is eveningWriteTime.
    const timespec evening{1797780645 - 3600 * hoursBefore, 123456700};
    const timespec times[2] = {evening, evening};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

namespace {

TEST_F(FileAccess, ReplacementKeepsTheTargetsPermissions) {
    writeBytes(folder / "private.tsv", "old");
    // Under a common umask a newly created file is readable by others, so a replacement has to
    // take over the old file's mode.
    fs::permissions(folder / "private.tsv", fs::perms::owner_read | fs::perms::owner_write);
    writeFileSafely(at("private.tsv"), "new");
    EXPECT_EQ(readBytes(folder / "private.tsv"), "new");
    EXPECT_EQ(fs::status(folder / "private.tsv").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FileAccess, TargetsThatAreNotFilesAreRefusedBeforeAnythingIsMade) {
    // Opening a pipe for writing normally waits for a reader, and there is none here, so its kind
    // must be found out first.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_directory(folder / "sub");
    fs::create_symlink(folder / "sub", folder / "link-to-folder");
    fs::create_symlink(folder / "pipe", folder / "link-to-pipe");
    const std::set<std::u16string> before = namesIn(folder);
    for (const char* name : {"pipe", "sub", "link-to-folder", "link-to-pipe"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(userErrorOf([&] { writeFileSafely(at(name), "new"); }), textOf("write"));
        EXPECT_EQ(namesIn(folder), before);
    }
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(folder / "pipe")));
    EXPECT_TRUE(fs::is_empty(folder / "sub"));
}

TEST_F(FileAccess, FolderWithoutWritePermissionGetsNothing) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder regardless of permissions";
    fs::create_directory(folder / "closed");
    // The folder can be listed and entered, but no name can be added, not even a temporary one.
    fs::permissions(folder / "closed", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(userErrorOf([&] { writeFileSafely(at(fs::path("closed") / "out.tsv"), "new"); }),
              textOf("write"));
    fs::permissions(folder / "closed", fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(folder / "closed"));
}

}  // namespace
