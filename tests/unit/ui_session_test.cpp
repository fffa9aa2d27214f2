// Every way a document arrives, and the language and table switches: all or nothing, then one
// refresh. The calculation runs through the fake runtime.
#include "files/tsv.h"
#include "ui/session.h"
#include "ui/shown.h"
#include "ui_test_support.h"

namespace {

// Takes the first cell of each report row, which is the item's name in the stock report.
std::vector<std::string> reportNames() {
    std::vector<std::string> names;
    for (const Row& row : reportRows(documentState.currentReport)) names.push_back(row[0]);
    return names;
}

// Adds a starting state in which the path, the status, the flags and the table differ from what
// the loads below must set.
class UiSession : public SessionTest {
protected:
    // A state unlike anything a load makes, to see what a failure keeps.
    static void arrangeChangedFile() {
        DocumentState& s = documentState;
        s.currentDocument.tables[0] = {{"7", "100"}};
        s.currentDocument.tables[1] = {{"P9", "7", "40"}};
        // The report is written by hand to suit the tables: 100 invoiced less 40 paid leaves 60.
        // No calculation is run, so the call counts in the tests are not affected.
        s.currentReport = reportOf({{"7", "100", "40", "60", "0", "0"}}, {"60", "0", "0", "0"});
        s.currentPath = u"C:\\old\\before.tsv";
        s.statusText = u"before";
        s.dirty = true;
        s.showingSample = false;
        s.currentTable = 1;
    }
};

// Each pass starts from the changed file, so a field that the load forgot would keep its old value
// and fail. Every load ends clean, on table 0, with one refresh for row 0.
TEST_F(UiSession, LoadingCommitsTheDocumentItsReportAndTheFlags) {
    struct Case {
        std::string text;
        std::u16string path;
        bool sample;
        std::u16string status;
        std::size_t invoices;
        int calls;
    };
    const std::string sample = currentToolTexts().sample;
    // clang-format off
    const Case cases[] = {
        {.text = sample, .path = u"", .sample = true, .status = u"Example data", .invoices = 3, .calls = 1},
        {.text = "I\t5\t10\n", .path = u"C:\\data\\mine.tsv", .sample = false, .status = u"Data loaded   ·   mine.tsv", .invoices = 1, .calls = 1},
        {.text = "I\t5\t10\n", .path = u"/home/me/other.tsv", .sample = false, .status = u"Data loaded   ·   other.tsv", .invoices = 1, .calls = 1},
        {.text = "", .path = u"", .sample = false, .status = u"Data stays on this computer", .invoices = 0, .calls = 0},  // New: nothing to calculate
    };
    // clang-format on
    for (const Case& c : cases) {
        arrangeChangedFile();
        fake.script.calls = 0;
        refreshes.clear();
        loadDocument(c.text, c.path, c.sample);
        const DocumentState& s = documentState;
        // The expected document comes from the parser itself. Empty text means a new document,
        // which must equal a default DataModel.
        EXPECT_EQ(s.currentDocument, c.text.empty() ? DataModel{} : parseDocument(c.text));
        EXPECT_EQ(s.currentDocument.tables[0].size(), c.invoices);
        // There are four totals even for the empty document, whose report is made without a call
        // to the script.
        EXPECT_EQ(s.currentReport.totals.size(), 4u);
        // The payments report has one row for each invoice and one for each payment, so a single
        // invoice without payments gives 1 + 0.
        EXPECT_EQ(s.currentReport.rowCount(), c.invoices + s.currentDocument.tables[1].size());
        EXPECT_EQ(fake.script.calls, c.calls);
        EXPECT_EQ(s.currentPath, c.path);
        EXPECT_EQ(s.statusText, c.status);
        EXPECT_FALSE(s.dirty);
        EXPECT_EQ(s.showingSample, c.sample);
        EXPECT_EQ(s.currentTable, 0);
        EXPECT_EQ(refreshes, std::vector<int>{0});
    }
}

TEST_F(UiSession, ANewStockDocumentHasThreeSafetyDaysAndZeroTotals) {
    ToolScope stock(ToolKind::Stock, Language::English);
    // A value other than the default is set first, so the 3 below shows that the old setting was
    // replaced and not merely kept.
    documentState.currentDocument.safetyDays = "9";
    loadDocument("", u"", false);
    EXPECT_EQ(documentState.currentDocument, DataModel{});
    EXPECT_EQ(documentState.currentDocument.safetyDays, "3");
    // The stock report has three totals, against four for payments.
    EXPECT_EQ(documentState.currentReport.totals, (Row{"0", "0", "0"}));
}

// The failures come from different stages: reading the bytes, parsing the lines, and the
// calculation. In the second case the byte C3 opens a two-byte character, but 28 cannot continue
// it, so the text is not UTF-8.
TEST_F(UiSession, AFailedLoadChangesNothing) {
    struct Case {
        const char* what;
        std::string text;
        std::optional<std::string> answer = std::nullopt;  // the script's, when it is asked
        std::string message = {};                          // empty: not checked
    };
    // clang-format off
    const Case cases[] = {
        {.what = "unreadable", .text = "I\t5\n"},
        {.what = "not UTF-8", .text = "I\t5\t\xC3\x28\n", .message = textOf("notUtf8")},
        {.what = "rejected", .text = "I\t5\t10\nI\t5\t20\n", .answer = "!Duplicate invoice: 5", .message = textOf("repeat") + "\n5"},
        {.what = "payment without invoice", .text = "P\tP1\t5\t10\n", .message = textOf("invoiceFirst")},
    };
    // clang-format on
    for (const Case& c : cases) {
        arrangeChangedFile();
        // Assigned on every pass, so a case without an answer of its own also clears the one
        // before it.
        fake.script.answer = c.answer;
        const Snapshot before = snapshot();
        const std::string message =
            userErrorOf([&] { loadDocument(c.text, u"C:\\new\\after.tsv", false); });
        if (!c.message.empty()) {
            EXPECT_EQ(message, c.message) << c.what;
        }
        // The new path must not be stored either: the snapshot still has to match the state
        // arranged before the load.
        EXPECT_EQ(snapshot(), before) << c.what;
        EXPECT_TRUE(refreshes.empty()) << c.what;
    }
}

// The sample has its own text in each language, so an untouched one is parsed again and calculated
// again; otherwise the item names would stay in the old language.
TEST_F(UiSession, SwitchingLanguageReReadsTheUntouchedSample) {
    ToolScope stock(ToolKind::Stock, Language::English);
    loadDocument(currentToolTexts().sample, u"", true);
    EXPECT_EQ(reportNames(), (std::vector<std::string>{"A4 paper", "Pens", "Folders"}));
    refreshes.clear();
    fake.script.calls = 0;

    switchLanguage(int(Language::Russian), 2);
    EXPECT_EQ(currentLanguage, Language::Russian);
    // The sample text is looked up after the switch, so this is the Russian one.
    EXPECT_EQ(documentState.currentDocument, parseDocument(currentToolTexts().sample));
    EXPECT_EQ(reportNames(), (std::vector<std::string>{"Бумага А4", "Ручки", "Папки"}));
    EXPECT_EQ(fake.script.calls, 1);
    EXPECT_TRUE(documentState.showingSample);
    EXPECT_FALSE(documentState.dirty);
    EXPECT_EQ(documentState.statusText, u"Учебные данные");
    EXPECT_EQ(refreshes, std::vector<int>{2});  // the same row stays selected
}

// A document that is not the sample holds the user's own words, so only the interface changes
// language. Nothing is parsed or calculated, even when there are no unsaved changes.
TEST_F(UiSession, SwitchingLanguageKeepsAnyOtherDocumentAndItsReport) {
    for (bool dirty : {true, false}) {
        arrangeChangedFile();
        documentState.dirty = dirty;
        // The previous pass ended in Kazakh, so the language is put back to make the next switch a
        // real change.
        currentLanguage = Language::English;
        const Snapshot before = snapshot();
        refreshes.clear();
        fake.script.calls = 0;

        switchLanguage(int(Language::Kazakh), 0);
        EXPECT_EQ(currentLanguage, Language::Kazakh);
        EXPECT_EQ(documentState.currentDocument, before.document);
        EXPECT_EQ(documentState.currentReport, before.report);
        EXPECT_EQ(documentState.currentPath, before.path);
        EXPECT_EQ(documentState.dirty, dirty);
        EXPECT_EQ(fake.script.calls, 0);
        // The status is composed afresh in the new language, and the earlier text is not kept.
        // Which sentence appears depends on the dirty flag alone here.
        EXPECT_EQ(documentState.statusText,
                  dirty ? u"Сақталмаған өзгерістер бар" : u"Деректер компьютеріңізде сақталады");
        EXPECT_EQ(refreshes, std::vector<int>{0});
    }
}

// The valid indexes are 0 to 2, so 3 is the first one past the end. Such an index is ignored
// without an error, unlike a wrong table index in switchTable.
TEST_F(UiSession, ALanguageIndexOutsideTheListDoesNothing) {
    arrangeChangedFile();
    const Snapshot before = snapshot();
    for (int index : {-1, 3, 100}) switchLanguage(index, 0);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(refreshes.empty());
}

TEST_F(UiSession, AFailedSampleRecalculationKeepsTheLanguageAndTheState) {
    loadDocument(currentToolTexts().sample, u"", true);
    refreshes.clear();
    const Snapshot before = snapshot();
    // Set only after the sample has loaded, since the first load would otherwise be refused as
    // well.
    fake.script.answer = "!Duplicate invoice: 101";
    // The window stays English, so the message is English too.
    EXPECT_EQ(userErrorOf([] { switchLanguage(int(Language::Russian), 1); }),
              toUtf8(uiTextIn("repeat", int(Language::English))) + "\n101");
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(currentLanguage, Language::English);
    EXPECT_TRUE(refreshes.empty());
}

TEST_F(UiSession, SwitchingTablesShowsTheTableWithItsFirstRow) {
    loadDocument(currentToolTexts().sample, u"", true);
    refreshes.clear();
    switchTable(1);
    EXPECT_EQ(documentState.currentTable, 1);
    EXPECT_EQ(shownInputTable(buildShown()).columns.size(), 3u);
    switchTable(0);
    EXPECT_EQ(documentState.currentTable, 0);
    // Both switches ask for row 0, whatever was selected in the table before.
    EXPECT_EQ(refreshes, (std::vector<int>{0, 0}));
    // Payments has two tables, so index 2 is the first invalid one. It throws before the current
    // table is changed.
    EXPECT_THROW(switchTable(2), std::runtime_error);
    EXPECT_EQ(documentState.currentTable, 0);
}

}  // namespace
