/*
 * Checks reading, replacing and creating files, and telling their facts and paths, against real
 * files on disk. The functions under test are mixed with plain helpers such as writeBytes and
 * readBytes, so that an error in reading cannot hide the same error in writing. Comparing the
 * whole set of names in the folder is what exposes a leftover temporary file. Failures are
 * compared by the text the user gets, and paths that hold a NUL or nothing at all are tried beside
 * the ordinary ones.
 */
#include "file_access_test.h"

using namespace std::string_literals;

namespace {

TEST_F(FileAccess, WrittenBytesReadBackUnchangedWithNoTemporaryLeft) {
    // The s suffix keeps the bytes after the NUL, where a plain literal would end. The byte order
    // mark is a literal of its own because the 3 after \xBF would be read as one more hex digit.
    const std::string bytes =
        "\xEF\xBB\xBF"
        "3\r\nМука\t12\0\xFF\n"s;
    const fs::path name = u"Склад ₸.tsv";
    writeFileSafely(at(name), bytes);
    EXPECT_EQ(readFileBytes(at(name)), bytes);
    EXPECT_EQ(namesIn(folder), std::set<std::u16string>{name.u16string()});
}

TEST_F(FileAccess, OverwriteReplacesTheWholeContent) {
    // 5000 bytes give way to 5: writing over the start without cutting the rest would leave 4995
    // x's behind.
    writeBytes(folder / "data.tsv", std::string(5000, 'x'));
    writeFileSafely(at("data.tsv"), "short");
    EXPECT_EQ(readBytes(folder / "data.tsv"), "short");
    EXPECT_EQ(namesIn(folder), std::set<std::u16string>{u"data.tsv"});
}

TEST_F(FileAccess, ReadAcceptsOneByteToTwoMebibytes) {
    // Both ends of the accepted range; ReadFailures takes the sizes just outside it, 0 and
    // maxFileBytes + 1.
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
    // Needed by the path with a NUL: a system call that stops at the NUL would open "a" and
    // succeed, so the whole string has to be looked at.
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
    // On POSIX a rename asks for write permission on the folder, not on the file it replaces, so a
    // rename alone would not refuse this target.
    makeReadOnly(folder / "locked.tsv", true);
    writeBytes(folder / "a", "a");
    // Taken once the folder is set up and compared after each case, so a leftover is reported
    // under the case that made it.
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
    // The part before the NUL names this file, which a shortened path would have overwritten.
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
    // A rename onto the link's own name would leave a regular file here and the old bytes in
    // real/data.tsv.
    EXPECT_TRUE(isLink(folder / "link.tsv"));
    EXPECT_EQ(readBytes(folder / "real" / "data.tsv"), "new");
    EXPECT_EQ(namesIn(folder / "real"), std::set<std::u16string>{u"data.tsv"});

    EXPECT_EQ(userErrorOf([&] { writeFileSafely(at("dangling.tsv"), "new"); }), textOf("write"));
    EXPECT_TRUE(isLink(folder / "dangling.tsv"));
    // On POSIX, opening a dangling link with creation allowed makes the file it names, so the
    // target's absence is checked besides the error.
    EXPECT_FALSE(fs::exists(folder / "real" / "gone.tsv"));
    EXPECT_EQ(namesIn(folder), (std::set<std::u16string>{u"dangling.tsv", u"link.tsv", u"real"}));
}

TEST_F(FileAccess, TheWriteTimeTellsTheNewerFileWhateverItsName) {
    writeBytes(folder / "2099.tsv", "a");
    writeBytes(folder / "2026.tsv", "b");
    // The later year in the name gets the earlier time, so an order by name would come out wrong.
    setEveningWriteTime(folder / "2099.tsv", 1);
    setEveningWriteTime(folder / "2026.tsv");
    EXPECT_EQ(fileWriteTime(at("2026.tsv")), eveningWriteTime);
    // One hour is 3600 seconds of 10000000 steps of 100 ns each, which makes 36000000000.
    EXPECT_EQ(fileWriteTime(at("2099.tsv")), eveningWriteTime - 36000000000LL) << "an hour before";
    // 2026.tsv exists, so a path cut at its NUL would give a time here instead of none.
    for (const std::u16string& path : {at("missing"), at("2026.tsv") + u'\0' + u"x", u""s})
        EXPECT_EQ(fileWriteTime(path), std::nullopt);
}

// What was read is what the file's facts say now; a change of content, size or write time alone
// shows in them, and there are none where no file is.
TEST_F(FileAccess, TheFactsOfAFileTellEachChange) {
    const std::string bytes = "3\r\nМука\t12\r\n";
    writeBytes(folder / "data.tsv", bytes);
    setEveningWriteTime(folder / "data.tsv");
    FileFacts read;
    EXPECT_EQ(readFileBytes(at("data.tsv"), read), bytes);
    // In UTF-8 the four Cyrillic letters take 8 bytes, so the size is 3 + 8 + 1 + 2 + 2 = 16.
    const FileFacts expected{static_cast<long long>(bytes.size()), eveningWriteTime,
                             contentDigest(bytes)};
    EXPECT_EQ(read, expected);
    EXPECT_EQ(fileFacts(at("data.tsv")), expected);

    std::string sameSize = bytes;
    // Bytes 3 and 4 are the first Cyrillic letter and byte 5 begins the second, so one byte
    // changes and the size stays 16.
    sameSize[5] = 'X';
    ASSERT_EQ(sameSize.size(), bytes.size());
    writeBytes(folder / "data.tsv", sameSize);
    // The write has renewed the time; setting it back leaves the content as the only difference.
    setEveningWriteTime(folder / "data.tsv");
    EXPECT_EQ(fileFacts(at("data.tsv")),
              (FileFacts{expected.size, eveningWriteTime, contentDigest(sameSize)}));
    EXPECT_NE(contentDigest(sameSize), contentDigest(bytes));

    // The first content returns, so that the hour set next is the only difference.
    writeBytes(folder / "data.tsv", bytes);
    setEveningWriteTime(folder / "data.tsv", 1);
    EXPECT_EQ(fileFacts(at("data.tsv")),
              (FileFacts{expected.size, eveningWriteTime - 36000000000LL, expected.digest}));

    writeBytes(folder / "data.tsv", bytes + "\n");
    setEveningWriteTime(folder / "data.tsv");
    EXPECT_EQ(fileFacts(at("data.tsv"))->size, expected.size + 1);

    // Larger than any document: size and time, but no digest.
    writeBytes(folder / "large", std::string(maxFileBytes + 1, 'a'));
    EXPECT_EQ(fileFacts(at("large"))->digest, std::nullopt);
    EXPECT_EQ(fileFacts(at("large"))->size, static_cast<long long>(maxFileBytes + 1));
    fs::create_directory(folder / "sub");
    for (const std::u16string& path :
         {at("missing"), at("sub"), at("data.tsv") + u'\0' + u"x", u""s})
        EXPECT_EQ(fileFacts(path), std::nullopt);
}

TEST_F(FileAccess, PathsNameTheSameFileWhenTheirFullFormsAgree) {
    writeBytes(folder / "data.tsv", "a");
    // The current folder belongs to the whole process, so it is put back before anything is
    // reported, and the result waits in a variable.
    const fs::path current = fs::current_path();
    fs::current_path(folder);
    const bool relativeSame = samePath(u"data.tsv", at("data.tsv"));
    fs::current_path(current);
    EXPECT_TRUE(relativeSame);
    EXPECT_TRUE(samePath(at("data.tsv"), at("data.tsv")));
    // No sub folder is made here, so the two dots must be resolved without finding it on disk.
    EXPECT_TRUE(samePath(at(fs::path("sub") / ".." / "data.tsv"), at("data.tsv")));
    EXPECT_TRUE(samePath(at("gone.tsv"), at("gone.tsv"))) << "a missing file has a name too";
    EXPECT_FALSE(samePath(at("data.tsv"), at("data2.tsv")));
    EXPECT_FALSE(samePath(at("data.tsv"), u""));
    EXPECT_FALSE(samePath(at("data.tsv") + u'\0', at("data.tsv")));
}

// A new name is taken whole or not at all: a file already there, whatever it is, stays as it was.
TEST_F(FileAccess, ANewFileTakesOnlyAFreeName) {
    EXPECT_TRUE(writeNewFile(at(u"копия.tsv"), "first"));
    EXPECT_EQ(readBytes(folder / u"копия.tsv"), "first");
    EXPECT_FALSE(writeNewFile(at(u"копия.tsv"), "second"));
    EXPECT_EQ(readBytes(folder / u"копия.tsv"), "first");
    fs::create_directory(folder / "sub");
    // False means that the name is taken, by a folder as well as by a file; a missing parent
    // folder or an empty path is a user error instead.
    EXPECT_FALSE(writeNewFile(at("sub"), "x"));
    EXPECT_EQ(namesIn(folder), (std::set<std::u16string>{u"копия.tsv", u"sub"}));
    EXPECT_EQ(userErrorOf([&] { writeNewFile(at(fs::path("missing") / "a.tsv"), "x"); }),
              textOf("write"));
    EXPECT_EQ(userErrorOf([&] { writeNewFile(u"", "x"); }), textOf("write"));
    EXPECT_EQ(namesIn(folder), (std::set<std::u16string>{u"копия.tsv", u"sub"}));
}

}  // namespace
