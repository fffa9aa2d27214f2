// Work kept at the end of a session on the Win32 API: a read-only copy, and copies another
// program holds open.
#include <windows.h>

#include "files/recovery.h"
#include "recovery_test.h"
#include "test_support.h"

namespace fs = std::filesystem;

bool makeUnremovable(const fs::path& copy) {
    return SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_READONLY) != FALSE;
}

void makeRemovable(const fs::path& copy) {
    SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
}

namespace {

// Where no mark can be made beside it (a folder is in the mark's place), a copy another
// program holds open is emptied when that program lets others write, and stays otherwise.
TEST(RecoveryHeldOpen, TheCopyIsEmptiedWhereNoMarkCanBeMade) {
    const ToolScope tool{ToolKind::Stock, Language::English};
    TempFolder folder;
    for (const DWORD share : {DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE}, DWORD{FILE_SHARE_READ}}) {
        SCOPED_TRACE(share);
        const fs::path copy = folder.path / "stock-20261220-153045.tsv";
        writeBytes(copy, "5\r\n");
        fs::create_directories(folder.path / "stock-20261220-153045.answered");
        HANDLE other = CreateFileW(copy.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(other, INVALID_HANDLE_VALUE);
        const bool othersMayWrite = (share & FILE_SHARE_WRITE) != 0;
        EXPECT_EQ(dropRecoveryCopy(copy.u16string()),
                  othersMayWrite ? CopyRemoval::setAside : CopyRemoval::stays);
        CloseHandle(other);
        EXPECT_EQ(fs::file_size(copy), othersMayWrite ? 0u : 3u);
        EXPECT_EQ(findRecoveryCopy(folder.path.u16string()).has_value(), !othersMayWrite);
        fs::remove_all(folder.path / "stock-20261220-153045.answered");
    }
}

}  // namespace
