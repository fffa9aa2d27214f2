// Work kept at the end of a Windows session: the copy's name and contents, finding the newest,
// keeping no more than ten, removing it, setting aside one that cannot be removed, and opening
// it again as its own file with unsaved changes.
#include "files/recovery.h"

#include <chrono>
#include <filesystem>
#include <set>

#include "files/file_access.h"
#include "files/file_commands.h"
#include "files/tsv.h"
#include "recovery_test.h"
#include "ui/recovery.h"
#include "ui_test_support.h"

namespace fs = std::filesystem;

namespace {

constexpr LocalTime evening{2026, 12, 20, 15, 30, 45};

// Gives the file a write time so many hours before now.
void writtenHoursAgo(const fs::path& file, int hours) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(hours));
}

// Gives the file a write time so many days from now, or before it when negative: a clock set
// years ahead or behind when the copy was kept.
void writtenDaysFromNow(const fs::path& file, int days) {
    fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::hours(24 * days));
}

std::set<std::u16string> namesIn(const std::u16string& folder) {
    std::set<std::u16string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(folder)))
        names.insert(entry.path().filename().u16string());
    return names;
}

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

TEST_F(Recovery, TheCopyWrittenLastOfThisToolIsFoundWhateverItsName) {
    arrangeChangedFile(u"");
    const std::u16string first = keepRecoveryCopy(folder, evening);
    // Another window of the same tool in the same second keeps its own copy.
    const std::u16string second = keepRecoveryCopy(folder, evening);
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(second).filename().u16string(), u"payments-20261220-153045-2.tsv");
    // Written in the same moment, as a disk with coarse times may say: the name tells them apart.
    fs::last_write_time(fs::path(first), fs::last_write_time(fs::path(second)));
    EXPECT_EQ(findRecoveryCopy(folder)->copyPath, second);

    // A name dated years ahead, by a clock set wrong, is no newer than its write time.
    const fs::path ahead = fs::path(folder) / "payments-20991231-235959.tsv";
    writeBytes(ahead, "x");
    writtenHoursAgo(ahead, 1);
    const std::u16string earlier = keepRecoveryCopy(folder, {2026, 12, 19, 23, 59, 59});
    writtenHoursAgo(first, 2);
    writtenHoursAgo(second, 2);
    EXPECT_EQ(findRecoveryCopy(folder)->copyPath, earlier);
    fs::remove(fs::path(earlier));
    EXPECT_EQ(findRecoveryCopy(folder)->copyPath, ahead.u16string());

    // Neither another tool's copy, nor a name of another shape, nor a folder is a copy.
    for (const char* name : {"stock-20270101-000000.tsv", "payments-2027010-000000.tsv",
                             "payments-20270101-000000.txt", "payments-20270101-000000-x.tsv"})
        writeBytes(fs::path(folder) / name, "x");
    fs::create_directory(fs::path(folder) / "payments-20270101-000000-9.tsv");
    EXPECT_EQ(findRecoveryCopy(folder)->copyPath, ahead.u16string());
    EXPECT_EQ(findRecoveryCopy(temp.at("nowhere")), std::nullopt);
}

TEST_F(Recovery, KeepingACopyLeavesTheTenNewestOfThisTool) {
    arrangeChangedFile(u"");
    fs::create_directories(fs::path(folder));
    // 200 copies left by earlier sessions, their names in the opposite order to their times,
    // some with their paths; and other tools' copies and other files, which stay.
    for (int i = 0; i < 200; ++i) {
        const std::u16string name = recoveryFileName({2026, 1 + i / 28, 1 + i % 28, 12, 0, 0}, 1);
        writeBytes(fs::path(folder) / name, "x");
        if (i % 2 == 0)
            writeBytes(fs::path(folder) / (name.substr(0, name.size() - 4) + u".path"), "p");
        writtenHoursAgo(fs::path(folder) / name, 1 + (199 - i));
    }
    const std::set<std::u16string> others = {u"stock-20261220-153045.tsv",
                                             u"plan-20261220-153045.tsv",
                                             u"stock-20261220-153045.path", u"notes.txt"};
    for (const std::u16string& name : others) writeBytes(fs::path(folder) / name, "o");
    const std::u16string newestBefore =
        (fs::path(folder) / recoveryFileName({2026, 8, 4, 12, 0, 0}, 1)).u16string();
    EXPECT_EQ(findRecoveryCopy(folder)->copyPath, newestBefore);

    const std::u16string kept = keepRecoveryCopy(folder, evening);
    std::set<std::u16string> left = others;
    left.insert(fs::path(kept).filename().u16string());
    for (int i = 191; i < 200; ++i) {
        const std::u16string name = recoveryFileName({2026, 1 + i / 28, 1 + i % 28, 12, 0, 0}, 1);
        left.insert(name);
        if (i % 2 == 0) left.insert(name.substr(0, name.size() - 4) + u".path");
    }
    EXPECT_EQ(namesIn(folder), left);
    EXPECT_EQ(findRecoveryCopy(folder)->copyPath, kept);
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

// Another program that wrote the document's file after the work was kept: the first Save over it
// asks; a file last written before the keep does not.
TEST_F(Recovery, YesRemembersWhetherItsFileWasWrittenAfterTheKeep) {
    const fs::path original = temp.path / u"оплаты.tsv";
    const std::u16string path = original.u16string();
    for (const auto& [hours, asks] : {std::pair{-5, false}, {5, true}}) {
        SCOPED_TRACE(hours);
        writeBytes(original, "I\t101\t85000\r\n");
        arrangeChangedFile(path);
        RecoveryCopy copy{keepRecoveryCopy(folder, evening), path, evening};
        fs::last_write_time(
            original, fs::last_write_time(fs::path(copy.copyPath)) + std::chrono::hours(hours));
        loadSample(ToolKind::Payments);
        EXPECT_EQ(answerRecoveryQuestion(copy, true), u"");
        EXPECT_EQ(documentState.currentPath, path);
        EXPECT_EQ(changedElsewhere(path), asks);
    }
}

TEST_F(Recovery, YesOpensTheCopyAsItsFileWithUnsavedChangesAndEitherAnswerRemovesIt) {
    arrangeChangedFile(u"C:\\data\\paid.tsv");
    const DataModel kept = documentState.currentDocument;
    RecoveryCopy copy{keepRecoveryCopy(folder, evening), u"C:\\data\\paid.tsv", evening};
    loadSample(ToolKind::Payments);

    EXPECT_EQ(answerRecoveryQuestion(copy, true), u"");
    const DocumentState& s = documentState;
    EXPECT_EQ(s.currentDocument, kept);
    EXPECT_EQ(s.currentPath, u"C:\\data\\paid.tsv");
    EXPECT_TRUE(s.dirty);
    EXPECT_FALSE(s.showingSample);
    EXPECT_EQ(s.statusText, u"Unsaved changes");
    EXPECT_EQ(refreshes, std::vector<int>{0});
    EXPECT_TRUE(fs::is_empty(fs::path(folder)));

    // No removes it and changes nothing else.
    copy.copyPath = keepRecoveryCopy(folder, evening);
    Snapshot before = snapshot();
    EXPECT_EQ(answerRecoveryQuestion(copy, false), u"");
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(fs::is_empty(fs::path(folder)));

    // A copy that no longer reads as a document changes nothing, and is said to be removed.
    copy.copyPath = keepRecoveryCopy(folder, evening);
    writeBytes(copy.copyPath, "I\tbroken");
    before = snapshot();
    EXPECT_EQ(answerRecoveryQuestion(copy, true),
              u"The recovery copy of the unsaved changes could not be opened. The copy was "
              u"removed.\n" +
                  uiText("invalid"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(fs::is_empty(fs::path(folder)));
}

TEST_F(Recovery, ACopyThatCannotBeRemovedIsSaidSoAndNotOfferedAgain) {
    arrangeChangedFile(u"C:\\data\\paid.tsv");
    const DataModel kept = documentState.currentDocument;
    const RecoveryCopy copy = *findRecoveryCopy((keepRecoveryCopy(folder, evening), folder));
    if (!makeUnremovable(copy.copyPath))
        GTEST_SKIP() << "nothing keeps this process from removing it";
    loadSample(ToolKind::Payments);

    // Yes still opens what the copy held.
    const std::u16string said = answerRecoveryQuestion(copy, true);
    makeRemovable(copy.copyPath);
    EXPECT_EQ(said,
              u"The recovery copy could not be removed:\n" + copy.copyPath +
                  u"\nThe program will not offer it again; you can delete the file yourself.");
    EXPECT_EQ(documentState.currentDocument, kept);
    EXPECT_TRUE(fs::exists(fs::path(copy.copyPath)));
    EXPECT_EQ(findRecoveryCopy(folder), std::nullopt);

    // A copy kept later is offered, and takes the same name only once the first one is gone.
    const std::u16string later = keepRecoveryCopy(folder, evening);
    EXPECT_NE(later, copy.copyPath);
    EXPECT_EQ(findRecoveryCopy(folder)->copyPath, later);
    EXPECT_TRUE(removeRecoveryCopy(copy.copyPath));
    EXPECT_TRUE(removeRecoveryCopy(later));
    EXPECT_TRUE(fs::is_empty(fs::path(folder)));
}

TEST_F(Recovery, AMarkedOrEmptiedCopyIsNotOffered) {
    arrangeChangedFile(u"");
    const std::u16string older = keepRecoveryCopy(folder, {2026, 12, 19, 8, 0, 0});
    writtenHoursAgo(older, 1);
    const std::u16string marked = keepRecoveryCopy(folder, evening);
    writeBytes(fs::path(folder) / "payments-20261220-153045.answered",
               "payments-20261220-153045.tsv");
    EXPECT_EQ(findRecoveryCopy(folder)->copyPath, older);
    writeBytes(older, "");
    EXPECT_EQ(findRecoveryCopy(folder), std::nullopt);
    // Removing the copy takes its mark along.
    EXPECT_TRUE(removeRecoveryCopy(marked));
    EXPECT_EQ(namesIn(folder), std::set<std::u16string>{fs::path(older).filename().u16string()});
}

TEST_F(Recovery, WhatIsSaidAfterTheAnswer) {
    const std::u16string path = u"C:\\Local\\Orvel-1\\Recovered\\payments-20261220-153045.tsv";
    const std::u16string bad = u"The recovery copy of the unsaved changes could not be opened.";
    const std::u16string left = u"The recovery copy could not be removed:\n" + path + u"\n";
    const std::u16string notAgain =
        u"The program will not offer it again; you can delete the file yourself.";
    const std::u16string again = u"The program will offer it again at the next start.";
    const struct {
        std::optional<std::u16string> failure;
        CopyRemoval removal;
        std::u16string said;
    } cases[] = {
        {std::nullopt, CopyRemoval::removed, u""},
        {std::nullopt, CopyRemoval::setAside, left + notAgain},
        {std::nullopt, CopyRemoval::stays, left + again},
        {u"Detail.", CopyRemoval::removed, bad + u" The copy was removed.\nDetail."},
        {u"", CopyRemoval::removed, bad + u" The copy was removed."},
        {u"Detail.", CopyRemoval::setAside, bad + u"\nDetail.\n\n" + left + notAgain},
        {u"", CopyRemoval::stays, bad + u"\n\n" + left + again},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.said));
        EXPECT_EQ(recoveryOutcome(c.failure, c.removal, path), c.said);
    }
    currentLanguage = Language::Russian;
    EXPECT_EQ(recoveryOutcome(std::nullopt, CopyRemoval::setAside, path),
              u"Не удалось удалить резервную копию:\n" + path +
                  u"\nПрограмма больше не будет её предлагать; файл можно удалить вручную.");
    currentLanguage = Language::Kazakh;
    EXPECT_EQ(recoveryOutcome(u"", CopyRemoval::stays, path),
              u"Сақталмаған өзгерістердің резервтік көшірмесі ашылмады.\n\nРезервтік көшірме "
              u"жойылмады:\n" +
                  path + u"\nБағдарлама оны келесі іске қосқанда тағы ұсынады.");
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
    EXPECT_EQ(recoveryQuestion(copy),
              u"When Windows ended the session, the unsaved changes were kept in a recovery "
              u"copy:\n20.12.2026  09:05   ·   paid.tsv\n\nOpen them and go on working?\nIf not, "
              u"the recovery copy will be deleted and these changes lost.");
    currentLanguage = Language::Russian;
    EXPECT_EQ(localTimeText(copy.kept), u"20.12.2026  09:05");
    EXPECT_EQ(recoveryQuestion({u"x", u"", evening}),
              u"При завершении сеанса Windows несохранённые изменения были записаны в резервную "
              u"копию:\n20.12.2026  15:30\n\nОткрыть их и продолжить работу?\nЕсли нет, "
              u"резервная копия будет удалена и эти изменения пропадут.");
    currentLanguage = Language::Kazakh;
    EXPECT_EQ(recoveryQuestion({u"x", u"", evening}),
              u"Windows сеансы аяқталғанда сақталмаған өзгерістер резервтік көшірмеге "
              u"жазылды:\n20.12.2026  15:30\n\nОларды ашып, жұмысты жалғастырасыз ба?\n"
              u"Ашпасаңыз, резервтік көшірме жойылып, бұл өзгерістер жоғалады.");

    currentLanguage = Language::English;
    arrangeChangedFile(u"C:\\data\\paid.tsv");
    EXPECT_EQ(sessionHoldReason(),
              u"paid.tsv   ·   Unsaved changes\nSave the changes before Windows ends the session.");
    documentState.currentPath.clear();
    EXPECT_EQ(sessionHoldReason(),
              u"Payment reconciliation   ·   Unsaved changes\nSave the "
              u"changes before Windows ends the session.");
}

// Copies kept under a clock set wrong, as the folder holds them: ten dated years ahead of the
// clock now (the latest last), one years behind, and the one kept an hour ago.
class WrongClock : public Recovery {
protected:
    std::vector<fs::path> ahead;
    fs::path behind, hourAgo;

    void SetUp() override {
        arrangeChangedFile(u"");
        fs::create_directories(fs::path(folder));
        for (int i = 0; i < 10; ++i) {
            ahead.push_back(fs::path(folder) / recoveryFileName({2031, 1, 1 + i, 12, 0, 0}, 1));
            writeBytes(ahead.back(), "ahead");
            writtenDaysFromNow(ahead.back(), 5 * 365 + i);
        }
        behind = fs::path(folder) / recoveryFileName({2021, 6, 1, 12, 0, 0}, 1);
        writeBytes(behind, "behind");
        writtenDaysFromNow(behind, -5 * 365);
        hourAgo = fs::path(folder) / recoveryFileName({2026, 12, 19, 22, 0, 0}, 1);
        writeBytes(hourAgo, "an hour ago");
        writtenHoursAgo(hourAgo, 1);
    }
};

TEST_F(WrongClock, ACopyDatedAheadOfTheClockIsOfferedOnlyAfterTheOthers) {
    EXPECT_EQ(findRecoveryCopy(folder)->copyPath, hourAgo.u16string());
    ASSERT_TRUE(removeRecoveryCopy(hourAgo.u16string()));
    EXPECT_EQ(findRecoveryCopy(folder)->copyPath, behind.u16string()) << "years behind, not ahead";
    ASSERT_TRUE(removeRecoveryCopy(behind.u16string()));
    // Among copies all ahead, the write time still orders them.
    EXPECT_EQ(findRecoveryCopy(folder)->copyPath, ahead[9].u16string());
    // A copy just written is never ahead, even on a disk that rounds its times up.
    const std::u16string kept = keepRecoveryCopy(folder, evening);
    fs::last_write_time(fs::path(kept),
                        fs::file_time_type::clock::now() + std::chrono::milliseconds(1500));
    EXPECT_EQ(findRecoveryCopy(folder)->copyPath, kept);
}

// Keeping a copy prunes those offered last: answered copies, then the ones dated ahead, oldest
// first; no unanswered copy that would be offered before one that stays.
TEST_F(WrongClock, KeepingACopyPrunesNoWorkOfferedBeforeWhatStays) {
    // Two copies answered but not removed, written minutes ago.
    for (const char* name : {"payments-20261220-100000", "payments-20261220-100500"}) {
        writeBytes(fs::path(folder) / (std::string(name) + ".tsv"), "answered");
        writeBytes(fs::path(folder) / (std::string(name) + ".answered"), "answered");
        writtenHoursAgo(fs::path(folder) / (std::string(name) + ".tsv"), 0);
    }
    const std::u16string kept = keepRecoveryCopy(folder, evening);
    std::set<std::u16string> left = {fs::path(kept).filename().u16string(),
                                     hourAgo.filename().u16string(), behind.filename().u16string()};
    for (int i = 3; i < 10; ++i) left.insert(ahead[i].filename().u16string());
    EXPECT_EQ(namesIn(folder), left);
    EXPECT_EQ(findRecoveryCopy(folder)->copyPath, kept);

    // The clock now set ten years behind: every copy but the next one lies ahead, in the order
    // they were kept; the oldest of them goes.
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(folder)))
        fs::last_write_time(entry.path(),
                            fs::last_write_time(entry.path()) + std::chrono::hours(24 * 3650));
    const std::u16string next = keepRecoveryCopy(folder, {2017, 1, 1, 0, 0, 0});
    EXPECT_EQ(findRecoveryCopy(folder)->copyPath, next);
    left.erase(behind.filename().u16string());
    left.insert(fs::path(next).filename().u16string());
    EXPECT_EQ(namesIn(folder), left);
}

}  // namespace
