// Work kept at the end of a Windows session: the copy's name and contents, finding the newest,
// removing it, and opening it again as its own file with unsaved changes.
#include "files/recovery.h"

#include <filesystem>

#include "files/file_access.h"
#include "files/tsv.h"
#include "ui/recovery.h"
#include "ui_test_support.h"

namespace fs = std::filesystem;

namespace {

constexpr LocalTime evening{2026, 12, 20, 15, 30, 45};

// The member temp stands before folder because members are initialised in declaration order and
// folder is built from temp.path. Nothing here creates the two nested folders, so the tests that
// keep a copy also rely on keepRecoveryCopy to make them.
class Recovery : public SessionTest {
protected:
    TempFolder temp;
    std::u16string folder = (temp.path / "Orvel-1" / "Recovered").u16string();

    // A payments document changed after it was opened from its file.
    void arrangeChangedFile(std::u16string path) {
        // The sample supplies the starting rows; the assignments after it turn that state into a
        // user's own changed document.
        loadSample(ToolKind::Payments);
        DocumentState& s = documentState;
        s.currentDocument.tables[0].push_back({"900", "15000"});
        s.currentPath = std::move(path);
        s.dirty = true;
        s.showingSample = false;
    }
};

TEST_F(Recovery, TheCopyIsNamedAfterTheToolAndTheMoment) {
    EXPECT_EQ(recoveryFileName(evening, 1), u"payments-20261220-153045.tsv");
    // Number 1 adds no suffix; from 2 on, the number goes behind the time.
    EXPECT_EQ(recoveryFileName(evening, 2), u"payments-20261220-153045-2.tsv");
    currentTool = ToolKind::Stock;
    // One-digit parts are padded with zeros, so 3:04:05 becomes 030405 and the name keeps its
    // width.
    EXPECT_EQ(recoveryFileName({2027, 1, 2, 3, 4, 5}, 1), u"stock-20270102-030405.tsv");
    const std::u16string expected =
        (fs::path(localDataFolder()) / "Orvel-1" / "Recovered").u16string();
    EXPECT_FALSE(localDataFolder().empty());
    EXPECT_EQ(recoveryFolder(), expected);
}

TEST_F(Recovery, TheCopyHoldsTheDocumentAsSavedAndItsPath) {
    const std::u16string path = u"C:\\Документы\\оплаты.tsv";
    arrangeChangedFile(path);
    const Snapshot before = snapshot();
    const std::u16string copy = keepRecoveryCopy(folder, evening);

    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(fs::path(copy).filename().u16string(), u"payments-20261220-153045.tsv");
    EXPECT_EQ(readBytes(copy), formatDocument(documentState.currentDocument));
    // The original path lies in a second file with the same stem, as UTF-8. The search takes the
    // path from there and the moment from the copy's name.
    EXPECT_EQ(readBytes(fs::path(folder) / "payments-20261220-153045.path"), toUtf8(path));
    EXPECT_EQ(findRecoveryCopy(folder), (RecoveryCopy{copy, path, evening}));

    EXPECT_TRUE(removeRecoveryCopy(copy));
    // Only the .tsv path was passed, yet the .path file must be gone too, or the folder would not
    // be empty.
    EXPECT_TRUE(fs::is_empty(fs::path(folder)));
    EXPECT_EQ(findRecoveryCopy(folder), std::nullopt);
}

TEST_F(Recovery, ADocumentWithoutAFileKeepsNoPath) {
    arrangeChangedFile(u"");
    const std::u16string copy = keepRecoveryCopy(folder, evening);
    // One entry means the .tsv alone, with no empty .path file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(folder)), fs::directory_iterator()), 1);
    EXPECT_EQ(findRecoveryCopy(folder), (RecoveryCopy{copy, u"", evening}));
}

TEST_F(Recovery, TheNewestCopyOfThisToolIsFound) {
    arrangeChangedFile(u"");
    const std::u16string first = keepRecoveryCopy(folder, evening);
    // Another window of the same tool in the same second keeps its own copy.
    const std::u16string second = keepRecoveryCopy(folder, evening);
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(second).filename().u16string(), u"payments-20261220-153045-2.tsv");
    // Both names carry the same second, so the higher number decides.
    EXPECT_EQ(findRecoveryCopy(folder)->copyPath, second);

    // Written last but dated a day before: the newest copy goes by the time in the name, not by
    // the order of writing.
    const LocalTime earlier{2026, 12, 19, 23, 59, 59};
    keepRecoveryCopy(folder, earlier);
    // Neither another tool's copy, nor a name of another shape, nor a folder is a copy.
    for (const char* name : {"stock-20270101-000000.tsv", "payments-2027010-000000.tsv",
                             "payments-20270101-000000.txt", "payments-20270101-000000-x.tsv"})
        writeBytes(fs::path(folder) / name, "x");
    fs::create_directory(fs::path(folder) / "payments-20270101-000000-9.tsv");
    // The decoys are dated 2027, later than both real moments, so accepting one as a copy could
    // displace the expected answer.
    EXPECT_EQ(findRecoveryCopy(folder)->copyPath, second);
    // A folder that does not exist counts as holding no copy and raises no error.
    EXPECT_EQ(findRecoveryCopy(temp.at("nowhere")), std::nullopt);
}

TEST_F(Recovery, ACopyThatCannotBeWrittenLeavesNothing) {
    arrangeChangedFile(u"C:\\data\\paid.tsv");
    // A file where the folder would be: no folder can be made, also for a root user.
    writeBytes(temp.path / "Orvel-1", "in the way");
    EXPECT_EQ(userErrorOf([&] { keepRecoveryCopy(folder, evening); }), textOf("write"));
    // An empty folder name ends in the same write error as a folder that cannot be made.
    EXPECT_EQ(userErrorOf([] { keepRecoveryCopy(u"", evening); }), textOf("write"));
    EXPECT_EQ(readBytes(temp.path / "Orvel-1"), "in the way");
}

TEST_F(Recovery, TheCopyOpensAsItsFileWithUnsavedChanges) {
    arrangeChangedFile(u"C:\\data\\paid.tsv");
    const DataModel kept = documentState.currentDocument;
    const RecoveryCopy copy{keepRecoveryCopy(folder, evening), u"C:\\data\\paid.tsv", evening};
    // Replaces the changed document, so the rows compared below can only come from the copy on
    // disk.
    loadSample(ToolKind::Payments);

    restoreRecoveryCopy(copy);
    const DocumentState& s = documentState;
    EXPECT_EQ(s.currentDocument, kept);
    EXPECT_EQ(s.currentPath, u"C:\\data\\paid.tsv");
    EXPECT_TRUE(s.dirty);
    EXPECT_FALSE(s.showingSample);
    EXPECT_EQ(s.statusText, u"Unsaved changes");
    // The whole restore causes a single refresh.
    EXPECT_EQ(refreshes, std::vector<int>{0});

    // A copy that no longer reads as a document changes nothing.
    writeBytes(copy.copyPath, "I\tbroken");
    // Taken after the successful restore; the failing one must reject the file before it touches
    // this state.
    const Snapshot before = snapshot();
    EXPECT_EQ(userErrorOf([&] { restoreRecoveryCopy(copy); }), textOf("invalid"));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Recovery, OnlyUnsavedWorkThatCanBeSavedIsKept) {
    arrangeChangedFile(u"");
    EXPECT_TRUE(hasWorkToKeep());
    documentState.dirty = false;
    EXPECT_FALSE(hasWorkToKeep());
    documentState.dirty = true;
    // The document is marked dirty again first, so the emptied table alone turns the answer to
    // false.
    documentState.currentDocument.tables[0].clear();
    EXPECT_FALSE(hasWorkToKeep());
}

TEST_F(Recovery, TheQuestionAndTheReasonSayWhenAndWhat) {
    const RecoveryCopy copy{u"x", u"C:\\data\\paid.tsv", {2026, 12, 20, 9, 5, 7}};
    // Seconds are dropped, 9:05 is padded to 09:05, and only the last part of the path is shown.
    EXPECT_EQ(recoveryQuestion(copy),
              u"When Windows ended the session, the unsaved changes were kept in a recovery "
              u"copy:\n20.12.2026  09:05   ·   paid.tsv\n\nOpen them?");
    currentLanguage = Language::Russian;
    EXPECT_EQ(localTimeText(copy.kept), u"20.12.2026  09:05");
    // Without a path the separator goes as well, and the line ends after the time.
    EXPECT_EQ(recoveryQuestion({u"x", u"", evening}),
              u"Когда Windows завершал сеанс, несохранённые изменения были сохранены в резервную "
              u"копию:\n20.12.2026  15:30\n\nОткрыть их?");

    currentLanguage = Language::English;
    arrangeChangedFile(u"C:\\data\\paid.tsv");
    EXPECT_EQ(sessionHoldReason(),
              u"paid.tsv   ·   Unsaved changes\nSave the changes before Windows ends the session.");
    // With no file name to show, the tool's title takes its place.
    documentState.currentPath.clear();
    EXPECT_EQ(sessionHoldReason(),
              u"Payment reconciliation   ·   Unsaved changes\nSave the "
              u"changes before Windows ends the session.");
}

}  // namespace
