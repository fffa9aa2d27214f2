// The file commands without their dialogs: what the dialogs are asked, saving to a chosen
// name, and which question comes before the document is dropped.
#include "files/file_commands.h"

#include <chrono>

#include "files/csv.h"
#include "files/tsv.h"
#include "ui/session.h"
#include "ui_test_support.h"

namespace fs = std::filesystem;

namespace {

// A changed sample of the stock tool with a report of its own, in a folder of its own.
class FileCommands : public ::testing::Test {
protected:
    // Members are constructed before SetUp runs, so the tool is already chosen when SetUp parses
    // that tool's sample.
    ToolScope tool{ToolKind::Stock, Language::English};
    StateScope state;
    TempFolder temp;
    // Refers into temp and so has to be declared after it.
    const fs::path& folder = temp.path;

    void SetUp() override {
        DocumentState& s = documentState;
        s.currentDocument = parseDocument(currentToolTexts().sample);
        s.currentReport = reportOf({{"Pens", "=1", "0", "0", "0", "0", "0"}}, {"1", "2", "3"});
        s.currentPath.clear();
        // A text no command sets, so that any change of the status line shows in a comparison.
        s.statusText = u"before";
        // Both flags start as the opposite of what saving the data leaves, so the save test can
        // see them cleared.
        s.dirty = true;
        s.showingSample = true;
        s.currentTable = 0;
    }
    std::u16string at(const fs::path& name) const { return temp.at(name); }
};

TEST_F(FileCommands, TheDialogsAreAskedForTheirNameFilterAndTitle) {
    // A case leaves out what it does not need: an omitted currentPath is empty and an omitted csv
    // is false.
    struct Case {
        ToolKind tool;
        std::u16string currentPath = u"";
        bool save, csv = false;
        std::u16string initialName, filterText, pattern, title;
    };
    // clang-format off
    const Case cases[] = {
        {.tool = ToolKind::Stock, .currentPath = u"C:\\data\\mine.tsv", .save = false, .initialName = u"", .filterText = u"TSV data (*.tsv)", .pattern = u"*.tsv", .title = u"Open TSV"},
        {.tool = ToolKind::Stock, .save = true, .initialName = u"stock.tsv", .filterText = u"TSV data (*.tsv)", .pattern = u"*.tsv", .title = u"Save TSV"},
        {.tool = ToolKind::Payments, .save = true, .initialName = u"payments.tsv", .filterText = u"TSV data (*.tsv)", .pattern = u"*.tsv", .title = u"Save TSV"},
        {.tool = ToolKind::Plan, .currentPath = u"C:\\data\\mine.tsv", .save = true, .initialName = u"C:\\data\\mine.tsv", .filterText = u"TSV data (*.tsv)", .pattern = u"*.tsv", .title = u"Save TSV"},
        // Export never proposes the data file's name.
        {.tool = ToolKind::Stock, .currentPath = u"C:\\data\\mine.tsv", .save = true, .csv = true, .initialName = u"stock-report.csv", .filterText = u"CSV report (*.csv)", .pattern = u"*.csv", .title = u"Export CSV"},
        {.tool = ToolKind::Plan, .save = true, .csv = true, .initialName = u"plan-report.csv", .filterText = u"CSV report (*.csv)", .pattern = u"*.csv", .title = u"Export CSV"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The request is built from the global tool and document path, not only from the two
        // arguments. Opening proposes no name even when a file is open; saving proposes the
        // current path, or the tool's own name when there is none.
        currentTool = c.tool;
        documentState.currentPath = c.currentPath;
        const FileDialogRequest request = fileDialogRequest(c.save, c.csv);
        SCOPED_TRACE(toUtf8(c.title + u" " + c.initialName));
        // The extension comes without a dot, unlike the pattern beside it.
        EXPECT_EQ(request.extension, c.csv ? u"csv" : u"tsv");
        EXPECT_EQ(request.initialName, c.initialName);
        EXPECT_EQ(request.filterText, c.filterText);
        EXPECT_EQ(request.pattern, c.pattern);
        EXPECT_EQ(request.title, c.title);
    }
    // The texts are looked up at the call, so changing the language affects the next request.
    currentLanguage = Language::Russian;
    EXPECT_EQ(fileDialogRequest(true, true).filterText, u"Отчёт CSV (*.csv)");
}

// Both kinds of slash separate on each platform, whichever comes last: "dir\sub/last.tsv" gives
// "last.tsv". A path that ends in a separator gives an empty name, and one without a separator is
// returned whole.
TEST(FileName, IsWhatFollowsTheLastSeparator) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"C:\\data\\items.tsv", u"items.tsv"},
        {u"/home/user/plan.tsv", u"plan.tsv"},
        {u"C:\\mixed/sub\\Склад.tsv", u"Склад.tsv"},
        {u"dir\\sub/last.tsv", u"last.tsv"},
        {u"items.tsv", u"items.tsv"},
        {u"C:\\folder\\", u""},
        {u"", u""},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(fileNameOf(path), name) << toUtf8(path);
}

// The count is judged first: a file dropped with a folder is refused as "oneFile", not as "read".
// A single item is then refused if it is a folder, even one named d.tsv, if it ends in .lnk in any
// case, or if its name is empty. Another extension such as .txt is let through here.
TEST(DroppedFiles, OneFileOpensAndAnyOtherDropIsRefusedWithItsText) {
    using Files = std::vector<DroppedFile>;
    // clang-format off
    const struct {
        const char* what;
        Files files;
        std::u16string opened;
        // The key of a text, not the text itself. It is empty when a file opens, and also when
        // nothing was dropped, so an empty refusal alone does not mean that there is a path to
        // open.
        std::string_view refusal;
    } cases[] = {
        {"nothing", {}, u"", ""},
        {"one file", {{u"C:\\d\\Склад.tsv"}}, u"C:\\d\\Склад.tsv", ""},
        {"another extension", {{u"C:\\d\\data.txt"}}, u"C:\\d\\data.txt", ""},
        {"two files", {{u"C:\\a.tsv"}, {u"C:\\b.tsv"}}, u"", "oneFile"},
        {"a file and a folder", {{u"C:\\a.tsv"}, {u"C:\\d", true}}, u"", "oneFile"},
        {"a folder", {{u"C:\\d.tsv", true}}, u"", "read"},
        {"a shortcut", {{u"C:\\d\\data.tsv.LNK"}}, u"", "read"},
        {"a shortcut's name only", {{u"data.lnk"}}, u"", "read"},
        {"a name that could not be taken", {{u""}}, u"", "read"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const DropDecision decision = dropDecision(c.files);
        EXPECT_EQ(decision.path, c.opened) << c.what;
        EXPECT_EQ(decision.refusal, c.refusal) << c.what;
    }
    // The refusal of several files is a text of its own, in every language.
    for (int language = 0; language < 3; ++language)
        EXPECT_FALSE(uiTextIn("oneFile", language).empty());
    // Index 2 selects the English text.
    EXPECT_EQ(uiTextIn("oneFile", 2),
              u"Only one file can be opened at a time. Drop a single TSV file onto the window.");
}

// Something must stand before the extension, so ".tsv" alone is refused, and only the end of the
// name counts, so "data.tsv.bak" is refused too. The csv flag picks the one extension accepted:
// "data.csv" fails for the data and "data.tsv" fails for the report.
TEST_F(FileCommands, TheNameMustEndInTheExtensionInAnyCase) {
    // clang-format off
    const struct {
        std::u16string path;
        bool csv = false, accepted;
    } cases[] = {
        {.path = u"data.TSV", .accepted = true},
        {.path = u"C:\\d\\data.tsv", .accepted = true},
        {.path = u"a.tSv", .accepted = true},
        {.path = u"a.csv", .csv = true, .accepted = true},
        {.path = u".tsv", .accepted = false},
        {.path = u"tsv", .accepted = false},
        {.path = u"", .accepted = false},
        {.path = u"data.txt", .accepted = false},
        {.path = u"data.csv", .accepted = false},
        {.path = u"data.tsv", .csv = true, .accepted = false},
        {.path = u"data.tsv.bak", .accepted = false},
        {.path = u"data.ts", .accepted = false},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(hasExtension(c.path, c.csv), c.accepted) << toUtf8(c.path) << " csv " << c.csv;
}

TEST_F(FileCommands, SavingTheDataMakesItTheDocumentsFile) {
    // The capitals pass the extension check and must survive in the file's name, the current path
    // and the status line.
    const std::u16string path = at("data.TSV");
    saveDocumentTo(path, false);
    EXPECT_EQ(readBytes(folder / "data.TSV"), formatDocument(documentState.currentDocument));
    EXPECT_EQ(documentState.currentPath, path);
    EXPECT_FALSE(documentState.dirty);
    EXPECT_FALSE(documentState.showingSample);
    // The status line shows the bare file name, though the document keeps the full path.
    EXPECT_EQ(documentState.statusText, u"File saved   ·   data.TSV");
}

TEST_F(FileCommands, ExportingTheReportLeavesTheDocumentAsItWas) {
    // Taken before the export, since the export itself sets the status line.
    const Snapshot before = snapshot();
    saveDocumentTo(at("stock-report.csv"), true);
    EXPECT_EQ(readBytes(folder / "stock-report.csv"), formatReportCsv(before.report));
    EXPECT_EQ(documentState.statusText, u"File saved   ·   stock-report.csv");
    Snapshot after = snapshot();
    // The status is the one permitted difference. Once it is evened out, the rest must match,
    // including the current path and the dirty flag: an exported report does not count as saved
    // data.
    after.status = before.status;
    EXPECT_EQ(after, before);
}

// The extension is checked by the save itself, not left to the dialog, and a wrong one gives the
// same user error as a write that fails on disk.
TEST_F(FileCommands, AFailedSaveWritesNothingAndChangesNothing) {
    // clang-format off
    const struct {
        const char* what;
        fs::path name;
        bool csv;
    } cases[] = {
        {.what = "other extension", .name = "data.txt", .csv = false},
        {.what = "data name for the report", .name = "data.tsv", .csv = true},
        {.what = "missing folder", .name = fs::path("missing") / "data.tsv", .csv = false},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Snapshot before = snapshot();
        EXPECT_EQ(userErrorOf([&] { saveDocumentTo(at(c.name), c.csv); }), textOf("write"));
        // Here the status counts too: the error is thrown to the caller and no "File saved" is
        // left behind.
        EXPECT_EQ(snapshot(), before);
        // An empty folder also shows that the missing folder was not created for the save.
        EXPECT_TRUE(fs::is_empty(folder));
    }
}

// Without unsaved changes there is no question, however many rows there are. With them, the row
// count picks the wording: 0 rows gives ClearUnsaved and 3 rows gives Unsaved.
TEST_F(FileCommands, TheQuestionDependsOnUnsavedChangesAndAnEmptyTable) {
    // clang-format off
    const struct {
        bool dirty;
        std::size_t rows;
        DiscardQuestion question;
    } cases[] = {
        {.dirty = false, .rows = 3, .question = DiscardQuestion::None},
        {.dirty = false, .rows = 0, .question = DiscardQuestion::None},
        {.dirty = true, .rows = 0, .question = DiscardQuestion::ClearUnsaved},
        {.dirty = true, .rows = 3, .question = DiscardQuestion::Unsaved},
    };
    // clang-format on
    for (const auto& c : cases) {
        documentState.dirty = c.dirty;
        // Six cells to a row, as the stock table has.
        documentState.currentDocument.tables[0] = rowsOf(c.rows, 6);
        EXPECT_EQ(discardQuestion(), c.question) << c.dirty << " " << c.rows;
    }
}

// A payments file opened here, then perhaps changed by another program before Save.
class ChangedElsewhere : public SessionTest {
protected:
    TempFolder temp;
    // Built from temp, and path from file, so the three must stay in this order.
    const fs::path file = temp.path / u"оплаты.tsv";
    const std::u16string path = file.u16string();
    static constexpr const char* stored = "I\t101\t85000\r\nI\t102\t48000\r\n";
    // Hours in the past, so a write made during the test gets a clearly different time unless the
    // test sets it back. It is fixed once per test, so repeated opens store the same time.
    const fs::file_time_type storedTime = fs::file_time_type::clock::now() - std::chrono::hours(3);

    // The file as stored, opened here.
    void openStored() {
        writeBytes(file, stored);
        // The time has to be set before the open, because the open records the file's facts for
        // later comparison.
        fs::last_write_time(file, storedTime);
        openDocumentFile(path);
        ASSERT_EQ(documentState.currentPath, path);
    }
};

TEST_F(ChangedElsewhere, ADifferentSizeTimeOrContentSinceTheOpenAsks) {
    // On POSIX a path through sub/.. reaches the file only if sub exists, and the other spelling
    // below has to reach it.
    fs::create_directory(temp.path / "sub");
    openStored();
    // Right after the open the file matches what was read, so nothing is asked.
    EXPECT_FALSE(changedElsewhere(path));
    // Each change alters as little as it can. 85001 for 85000 keeps the length and the time, so
    // only the digest can tell; the same bytes two seconds later differ in time alone.
    const struct {
        const char* what;
        std::string bytes;
        std::chrono::seconds later;
    } changes[] = {
        {"other content, same size and time", "I\t101\t85001\r\nI\t102\t48000\r\n", {}},
        {"the same content written again", stored, std::chrono::seconds(2)},
        {"longer, same time", std::string(stored) + "I\t103\t1\r\n", {}},
        {"shorter, same time", "I\t101\t85000\r\n", {}},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // Starts each case from the stored bytes, time and remembered facts, so that one change
        // does not carry over into the next.
        openStored();
        writeBytes(file, c.bytes);
        // Has to follow the write, which would otherwise leave the present time and make every
        // case differ in time.
        fs::last_write_time(file, storedTime + c.later);
        EXPECT_TRUE(changedElsewhere(path));
        // Asking changes nothing, and the file stays the other program's.
        EXPECT_TRUE(changedElsewhere(path));
        EXPECT_EQ(readBytes(file), c.bytes);
        // The same file by another spelling of its path asks too; another file does not.
        EXPECT_TRUE(changedElsewhere((temp.path / "sub" / ".." / u"оплаты.tsv").u16string()));
        // No such file exists, and it is not the document's file either, so the facts remembered
        // for the document do not apply to it.
        EXPECT_FALSE(changedElsewhere(temp.at("other.tsv")));
    }
    // A file that is no longer there is simply written.
    fs::remove(file);
    EXPECT_FALSE(changedElsewhere(path));
}

// A document read back from a recovery copy: its file's facts are taken at the load, and a file
// written after the copy was kept is one another program changed since.
TEST_F(ChangedElsewhere, ARecoveredDocumentAsksOfAFileWrittenAfterTheKeep) {
    // 3600 seconds of 10000000 steps of 100 ns each, so 36000000000.
    constexpr long long hour = 3600LL * 10000000;  // in fileWriteTime's steps
    writeBytes(file, stored);
    fs::last_write_time(file, storedTime);
    loadRecoveredDocument(stored, path);
    // The second argument is when the copy was kept. An hour after the file's own time means that
    // the file was already there in this state, so nothing is asked.
    rememberRecoveredFile(path, *fileWriteTime(path) + hour);
    EXPECT_FALSE(changedElsewhere(path));
    writeBytes(file, "I\t900\t1\r\n");  // changed after the load
    EXPECT_TRUE(changedElsewhere(path));

    writeBytes(file, stored);
    fs::last_write_time(file, storedTime);
    loadRecoveredDocument(stored, path);
    // Now the copy is an hour older than the file, so the file counts as changed although its
    // bytes equal the recovered ones: the time alone decides.
    rememberRecoveredFile(path, *fileWriteTime(path) - hour);
    EXPECT_TRUE(changedElsewhere(path));
    // No time for the copy: the file as it is now.
    rememberRecoveredFile(path, std::nullopt);
    EXPECT_FALSE(changedElsewhere(path));
    // A file no longer there is simply written.
    fs::remove(file);
    // Zero lies before the write time of any ordinary file and would raise the question if the
    // file existed.
    rememberRecoveredFile(path, 0);
    EXPECT_FALSE(changedElsewhere(path));
}

TEST_F(ChangedElsewhere, TheFileAsLastWrittenHereIsTheOneCompared) {
    openStored();
    writeBytes(file, "I\t900\t1\r\n");
    ASSERT_TRUE(changedElsewhere(path));
    // The save does not ask by itself: it replaces the changed file, so a caller has to put the
    // question first. It also records the new facts, which is why the next check is quiet.
    saveDocumentTo(path, false);
    EXPECT_FALSE(changedElsewhere(path));
    writeBytes(file, "I\t900\t1\r\n");
    EXPECT_TRUE(changedElsewhere(path));

    // A refused open keeps the document, and the file it was read from.
    const fs::path broken = temp.path / "broken.tsv";
    // Not a row the payments tool accepts, so the open fails after the file has been read.
    writeBytes(broken, "X\t1\n");
    EXPECT_EQ(userErrorOf([&] { openDocumentFile(broken.u16string()); }), textOf("invalid"));
    // Still true because of the write above: the failed open has neither replaced nor cleared the
    // facts kept for the first file.
    EXPECT_TRUE(changedElsewhere(path));

    // A document that is not from that file asks nothing of it: the sample, a new document, a
    // document saved elsewhere since.
    loadSample(ToolKind::Payments);
    // The file on disk still differs from what was last written here, so this answer comes from
    // the document no longer belonging to it.
    EXPECT_FALSE(changedElsewhere(path));
    openStored();
    writeBytes(file, "I\t900\t1\r\n");
    // The document's file is now copy.tsv, so the change in the first file no longer matters to
    // it.
    saveDocumentTo(temp.at("copy.tsv"), false);
    EXPECT_FALSE(changedElsewhere(path));
    // Export leaves the document's file as it was.
    openStored();
    writeBytes(file, "I\t900\t1\r\n");
    saveDocumentTo(temp.at("report.csv"), true);
    // The export wrote another file and left the remembered facts alone, so the earlier change
    // still asks.
    EXPECT_TRUE(changedElsewhere(path));
}

TEST_F(ChangedElsewhere, TheQuestionSaysWhatReplacingTheFileLoses) {
    // Only the path's text is used, so the file need not exist. The bare name comes first, then
    // what would be lost, then the choice, with blank lines between them.
    EXPECT_EQ(
        changedElsewhereQuestion(u"C:\\data\\оплаты.tsv"),
        u"оплаты.tsv\n\nAnother program changed this file after it was opened or saved "
        u"here. Replacing it loses those changes.\n\nReplace it? If not, choose another name.");
    currentLanguage = Language::Russian;
    EXPECT_EQ(changedElsewhereQuestion(u"a.tsv"),
              u"a.tsv\n\nДругая программа изменила этот файл после того, как он был открыт или "
              u"сохранён здесь. Если заменить его, эти изменения пропадут.\n\nЗаменить его? Если "
              u"нет, выберите другое имя.");
    currentLanguage = Language::Kazakh;
    EXPECT_EQ(changedElsewhereQuestion(u"a.tsv"),
              u"a.tsv\n\nБұл файл осында ашылғаннан немесе сақталғаннан кейін оны басқа "
              u"бағдарлама өзгертті. Оны ауыстырсаңыз, сол өзгерістер жоғалады.\n\nОны ауыстыру "
              u"керек пе? Ауыстырмасаңыз, басқа атау таңдаңыз.");
}

}  // namespace
