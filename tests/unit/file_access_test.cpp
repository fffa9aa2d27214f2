#include "file_access_test.h"

using namespace std::string_literals;

namespace {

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
    writeBytes(folder / "data.tsv", std::string(5000, 'x'));
    writeFileSafely(at("data.tsv"), "short");
    EXPECT_EQ(readBytes(folder / "data.tsv"), "short");
    EXPECT_EQ(namesIn(folder), std::set<std::u16string>{u"data.tsv"});
}

TEST_F(FileAccess, ReadAcceptsOneByteToTwoMebibytes) {
    for (std::size_t size : {std::size_t{1}, maxFileBytes}) {
        SCOPED_TRACE(size);
        const std::string bytes(size, 'a');
        writeBytes(folder / "f", bytes);
        EXPECT_EQ(readFileBytes(at("f")), bytes);
    }
}

TEST_F(FileAccess, ReadFailures) {
    writeBytes(folder / "empty", "");
    writeBytes(folder / "large", std::string(maxFileBytes + 1, 'a'));
    writeBytes(folder / "a", "a");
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
        EXPECT_EQ(userErrorOf([&] { readFileBytes(c.path); }), textOf("read"));
    }
}

TEST_F(FileAccess, FailedWriteLeavesTargetAndFolderUntouched) {
    fs::create_directory(folder / "sub");
    writeBytes(folder / "sub" / "inner", "inner");
    writeBytes(folder / "locked.tsv", "old");
    makeReadOnly(folder / "locked.tsv", true);
    writeBytes(folder / "a", "a");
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
        EXPECT_EQ(userErrorOf([&] { writeFileSafely(c.target, "new"); }), textOf("write"));
        EXPECT_EQ(namesIn(folder), before);
    }
    EXPECT_TRUE(fs::is_directory(folder / "sub"));
    EXPECT_EQ(namesIn(folder / "sub"), std::set<std::u16string>{u"inner"});
    EXPECT_EQ(readBytes(folder / "locked.tsv"), "old");
    EXPECT_EQ(readBytes(folder / "a"), "a");
}

// A save through a symbolic link replaces the file it names, in that file's folder, and keeps the
// link; a link that names nothing is refused.
TEST_F(FileAccess, SymbolicLinksAreWrittenThrough) {
    fs::create_directory(folder / "real");
    writeBytes(folder / "real" / "data.tsv", "old");
    if (std::error_code made = makeSymlink(folder / "real" / "data.tsv", folder / "link.tsv"))
        GTEST_SKIP() << "no symbolic links here: " << made.message();
    ASSERT_FALSE(makeSymlink(folder / "real" / "gone.tsv", folder / "dangling.tsv"));

    writeFileSafely(at("link.tsv"), "new");
    EXPECT_TRUE(isLink(folder / "link.tsv"));
    EXPECT_EQ(readBytes(folder / "real" / "data.tsv"), "new");
    EXPECT_EQ(namesIn(folder / "real"), std::set<std::u16string>{u"data.tsv"});

    EXPECT_EQ(userErrorOf([&] { writeFileSafely(at("dangling.tsv"), "new"); }), textOf("write"));
    EXPECT_TRUE(isLink(folder / "dangling.tsv"));
    EXPECT_FALSE(fs::exists(folder / "real" / "gone.tsv"));
    EXPECT_EQ(namesIn(folder), (std::set<std::u16string>{u"dangling.tsv", u"link.tsv", u"real"}));
}

TEST_F(FileAccess, TheWriteTimeTellsTheNewerFileWhateverItsName) {
    writeBytes(folder / "2099.tsv", "a");
    writeBytes(folder / "2026.tsv", "b");
    setEveningWriteTime(folder / "2099.tsv", 1);
    setEveningWriteTime(folder / "2026.tsv");
    EXPECT_EQ(fileWriteTime(at("2026.tsv")), eveningWriteTime);
    EXPECT_EQ(fileWriteTime(at("2099.tsv")), eveningWriteTime - 36000000000LL) << "an hour before";
    for (const std::u16string& path : {at("missing"), at("2026.tsv") + u'\0' + u"x", u""s})
        EXPECT_EQ(fileWriteTime(path), std::nullopt);
}

}  // namespace
