#include "files/file_access.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "model/helpers.h"
#include "texts/dictionary.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

template <typename Call>
std::u16string errorOf(Call call) {
    try {
        call();
    } catch (const UserError& error) {
        return error.message;
    }
    return u"(no error)";
}

std::set<std::u16string> namesIn(const fs::path& folder) {
    std::set<std::u16string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().u16string());
    return names;
}

void putFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string contentOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A symbolic link; an error when the system or its runtime makes none.
std::error_code makeSymlink(const fs::path& target, const fs::path& link) {
#ifdef _WIN32
    const DWORD allowUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    if (!CreateSymbolicLinkW(link.c_str(), target.c_str(), allowUnprivileged))
        return std::error_code(static_cast<int>(GetLastError()), std::system_category());
    // Wine reports success and makes nothing.
    if (GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES)
        return std::make_error_code(std::errc::function_not_supported);
    return {};
#else
    std::error_code made;
    fs::create_symlink(target, link, made);
    return made;
#endif
}

bool isLink(const fs::path& path) {
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
    return fs::is_symlink(path);
#endif
}

void makeReadOnly(const fs::path& path, bool readOnly) {
    const fs::perms write =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(path, readOnly ? write : fs::perms::owner_write,
                    readOnly ? fs::perm_options::remove : fs::perm_options::add);
}

// Each test gets its own empty folder, removed afterwards.
class FileAccess : public ::testing::Test {
protected:
    fs::path folder;

    void SetUp() override {
        std::random_device random;
        folder = fs::temp_directory_path() /
                 ("orvel-files-" + std::to_string(random()) + "-" + std::to_string(random()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
            if (!entry.is_symlink()) makeReadOnly(entry.path(), false);
        fs::remove_all(folder);
    }
    std::u16string at(const fs::path& name) const { return (folder / name).u16string(); }
};

TEST_F(FileAccess, WrittenBytesReadBackUnchangedWithNoTemporaryLeft) {
    const std::string bytes =
        "\xEF\xBB\xBF"
        "3\r\nМука\t12\0\xFF\n"s;
    const fs::path name = u"Склад ₸.tsv";
    writeFileSafely(at(name), bytes);
    EXPECT_EQ(readFileBytes(at(name)), bytes);
    EXPECT_EQ(namesIn(folder), std::set<std::u16string>{name.u16string()});
}

TEST_F(FileAccess, OverwriteReplacesTheWholeContent) {
    putFile(folder / "data.tsv", std::string(5000, 'x'));
    writeFileSafely(at("data.tsv"), "short");
    EXPECT_EQ(contentOf(folder / "data.tsv"), "short");
    EXPECT_EQ(namesIn(folder), std::set<std::u16string>{u"data.tsv"});
}

TEST_F(FileAccess, ReadAcceptsOneByteToTwoMebibytes) {
    for (std::size_t size : {std::size_t{1}, maxFileBytes}) {
        SCOPED_TRACE(size);
        const std::string bytes(size, 'a');
        putFile(folder / "f", bytes);
        EXPECT_EQ(readFileBytes(at("f")), bytes);
    }
}

TEST_F(FileAccess, ReadFailures) {
    putFile(folder / "empty", "");
    putFile(folder / "large", std::string(maxFileBytes + 1, 'a'));
    putFile(folder / "a", "a");
    fs::create_directory(folder / "sub");
    const struct {
        const char* name;
        std::u16string path;
    } cases[] = {
        {"empty file", at("empty")},
        {"one byte over the limit", at("large")},
        {"missing file", at("missing")},
        {"a folder", at("sub")},
        {"a path cut short by a NUL", at("a") + u'\0' + u"b"},
        {"empty path", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf([&] { readFileBytes(c.path); }), uiText("read"));
    }
}

TEST_F(FileAccess, FailedWriteLeavesTargetAndFolderUntouched) {
    fs::create_directory(folder / "sub");
    putFile(folder / "sub" / "inner", "inner");
    putFile(folder / "locked.tsv", "old");
    makeReadOnly(folder / "locked.tsv", true);
    putFile(folder / "a", "a");
    const std::set<std::u16string> before = namesIn(folder);
    const struct {
        const char* name;
        std::u16string target;
    } cases[] = {
        {"target is a folder", at("sub")},
        {"missing folder", at(fs::path("missing") / "out.tsv")},
        {"read-only target", at("locked.tsv")},
        {"a path cut short by a NUL", at("a") + u'\0' + u"b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf([&] { writeFileSafely(c.target, "new"); }), uiText("write"));
        EXPECT_EQ(namesIn(folder), before);
    }
    EXPECT_TRUE(fs::is_directory(folder / "sub"));
    EXPECT_EQ(namesIn(folder / "sub"), std::set<std::u16string>{u"inner"});
    EXPECT_EQ(contentOf(folder / "locked.tsv"), "old");
    EXPECT_EQ(contentOf(folder / "a"), "a");
}

// A save through a symbolic link replaces the file it names, in that file's folder, and keeps the
// link; a link that names nothing is refused.
TEST_F(FileAccess, SymbolicLinksAreWrittenThrough) {
    fs::create_directory(folder / "real");
    putFile(folder / "real" / "data.tsv", "old");
    if (std::error_code made = makeSymlink(folder / "real" / "data.tsv", folder / "link.tsv"))
        GTEST_SKIP() << "no symbolic links here: " << made.message();
    ASSERT_FALSE(makeSymlink(folder / "real" / "gone.tsv", folder / "dangling.tsv"));

    writeFileSafely(at("link.tsv"), "new");
    EXPECT_TRUE(isLink(folder / "link.tsv"));
    EXPECT_EQ(contentOf(folder / "real" / "data.tsv"), "new");
    EXPECT_EQ(namesIn(folder / "real"), std::set<std::u16string>{u"data.tsv"});

    EXPECT_EQ(errorOf([&] { writeFileSafely(at("dangling.tsv"), "new"); }), uiText("write"));
    EXPECT_TRUE(isLink(folder / "dangling.tsv"));
    EXPECT_FALSE(fs::exists(folder / "real" / "gone.tsv"));
    EXPECT_EQ(namesIn(folder), (std::set<std::u16string>{u"dangling.tsv", u"link.tsv", u"real"}));
}

#ifdef _WIN32

HANDLE openForWriting(const std::u16string& path, DWORD share) {
    return CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_WRITE, share,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST_F(FileAccess, FileAnotherHandleWritesCannotBeRead) {
    putFile(folder / "busy.tsv", "3\r\n");
    // The writer itself allows everything: the refusal comes from the reader's share mode.
    HANDLE writer = openForWriting(at("busy.tsv"), FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(errorOf([&] { readFileBytes(at("busy.tsv")); }), uiText("read"));
    CloseHandle(writer);
    EXPECT_EQ(readFileBytes(at("busy.tsv")), "3\r\n");
}

TEST_F(FileAccess, TargetAnotherProgramHasOpenIsNotReplaced) {
    putFile(folder / "open.tsv", "old");
    HANDLE reader =
        CreateFileW(reinterpret_cast<const wchar_t*>(at("open.tsv").c_str()), GENERIC_READ,
                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_EQ(errorOf([&] { writeFileSafely(at("open.tsv"), "new"); }), uiText("write"));
    CloseHandle(reader);
    EXPECT_EQ(contentOf(folder / "open.tsv"), "old");
    EXPECT_EQ(namesIn(folder), std::set<std::u16string>{u"open.tsv"});
}

#else

TEST_F(FileAccess, ReplacementKeepsTheTargetsPermissions) {
    putFile(folder / "private.tsv", "old");
    fs::permissions(folder / "private.tsv", fs::perms::owner_read | fs::perms::owner_write);
    writeFileSafely(at("private.tsv"), "new");
    EXPECT_EQ(contentOf(folder / "private.tsv"), "new");
    EXPECT_EQ(fs::status(folder / "private.tsv").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FileAccess, TargetsThatAreNotFilesAreRefusedBeforeAnythingIsMade) {
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_directory(folder / "sub");
    fs::create_symlink(folder / "sub", folder / "link-to-folder");
    fs::create_symlink(folder / "pipe", folder / "link-to-pipe");
    const std::set<std::u16string> before = namesIn(folder);
    for (const char* name : {"pipe", "sub", "link-to-folder", "link-to-pipe"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(errorOf([&] { writeFileSafely(at(name), "new"); }), uiText("write"));
        EXPECT_EQ(namesIn(folder), before);
    }
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(folder / "pipe")));
    EXPECT_TRUE(fs::is_empty(folder / "sub"));
}

TEST_F(FileAccess, FolderWithoutWritePermissionGetsNothing) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder regardless of permissions";
    fs::create_directory(folder / "closed");
    fs::permissions(folder / "closed", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(errorOf([&] { writeFileSafely(at(fs::path("closed") / "out.tsv"), "new"); }),
              uiText("write"));
    fs::permissions(folder / "closed", fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(folder / "closed"));
}

#endif

}  // namespace
