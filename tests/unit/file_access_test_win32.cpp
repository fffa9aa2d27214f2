// The file access on the Win32 API: links as Windows makes them, and other programs' share
// modes.
#include <windows.h>

#include "file_access_test.h"

std::error_code makeSymlink(const fs::path& target, const fs::path& link) {
    // The flag lets a process without administrator rights make links when the system is in
    // developer mode.
    const DWORD allowUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    // The Win32 call takes the link first and the target second, the reverse of this function's
    // order.
    if (!CreateSymbolicLinkW(link.c_str(), target.c_str(), allowUnprivileged))
        return std::error_code(static_cast<int>(GetLastError()), std::system_category());
    // Wine reports success and makes nothing.
    if (GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES)
        return std::make_error_code(std::errc::function_not_supported);
    return {};
}

bool isLink(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // The first test is needed because INVALID_FILE_ATTRIBUTES has all bits set, so a missing path
    // would otherwise pass as a link. The attributes are those of the link itself, so a dangling
    // link counts too, as does any other reparse point.
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

void setEveningWriteTime(const fs::path& path, int hoursBefore) {
    const SYSTEMTIME evening{2026, 12, 0, 20, 15, 30, 45, 0};
    FILETIME time{};
    ASSERT_TRUE(SystemTimeToFileTime(&evening, &time));
    ULARGE_INTEGER count{};
    count.LowPart = time.dwLowDateTime;
    count.HighPart = time.dwHighDateTime;
    // Below the millisecond, which SYSTEMTIME cannot say; then the hours in 100-ns steps.
    count.QuadPart += 1234567 - 36000000000ULL * static_cast<unsigned>(hoursBefore);
    time.dwLowDateTime = count.LowPart;
    time.dwHighDateTime = count.HighPart;
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const BOOL set = SetFileTime(file, nullptr, nullptr, &time);
    CloseHandle(file);
    ASSERT_TRUE(set);
}

namespace {

// OPEN_EXISTING fails for a missing file instead of creating it. wchar_t is 16 bits wide on
// Windows, which lets the UTF-16 path be passed by a cast. The caller closes the handle.
HANDLE openForWriting(const std::u16string& path, DWORD share) {
    return CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_WRITE, share,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST_F(FileAccess, FileAnotherHandleWritesCannotBeRead) {
    writeBytes(folder / "busy.tsv", "3\r\n");
    // The writer itself allows everything: the refusal comes from the reader's share mode.
    HANDLE writer = openForWriting(at("busy.tsv"), FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(userErrorOf([&] { readFileBytes(at("busy.tsv")); }), textOf("read"));
    CloseHandle(writer);
    // The same file is readable once the writer is closed, so the open handle was the reason for
    // the refusal.
    EXPECT_EQ(readFileBytes(at("busy.tsv")), "3\r\n");
}

TEST_F(FileAccess, TargetAnotherProgramHasOpenIsNotReplaced) {
    writeBytes(folder / "open.tsv", "old");
    // The reader shares reading only, so while its handle is open the file can be neither written
    // nor deleted or renamed over.
    HANDLE reader =
        CreateFileW(reinterpret_cast<const wchar_t*>(at("open.tsv").c_str()), GENERIC_READ,
                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_EQ(userErrorOf([&] { writeFileSafely(at("open.tsv"), "new"); }), textOf("write"));
    // The handle stays open during the save attempt and is closed before the content is checked.
    CloseHandle(reader);
    EXPECT_EQ(readBytes(folder / "open.tsv"), "old");
    EXPECT_EQ(namesIn(folder), std::set<std::u16string>{u"open.tsv"});
}

// A program writing the file does not keep its facts from being told, nor is it hindered; one
// that lets nobody read it still shows its size and time.
TEST_F(FileAccess, TheFactsOfAFileAnotherProgramHoldsOpen) {
    writeBytes(folder / "held.tsv", "3\r\n");
    setEveningWriteTime(folder / "held.tsv");
    const FileFacts free{3, eveningWriteTime, contentDigest("3\r\n")};
    for (const DWORD share : {DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE}, DWORD{0}}) {
        SCOPED_TRACE(share);
        HANDLE writer = openForWriting(at("held.tsv"), share);
        ASSERT_NE(writer, INVALID_HANDLE_VALUE);
        const std::optional<FileFacts> facts = fileFacts(at("held.tsv"));
        CloseHandle(writer);
        FileFacts expected = free;
        if (share == 0) expected.digest.reset();
        EXPECT_EQ(facts, expected);
    }
    EXPECT_TRUE(samePath(at("HELD.tsv"), at("held.tsv"))) << "Windows names ignore case";
}

}  // namespace
