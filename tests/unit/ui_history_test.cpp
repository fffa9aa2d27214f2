// Undo and Redo: every change taken back and made again in order, through the same commit as
// the change itself; the saved mark, the captions, the limits, and what starts a new history.
#include <random>

#include "files/file_commands.h"
#include "ui/history.h"
#include "ui/row_dialog.h"
#include "ui/row_operations.h"
#include "ui/session.h"
#include "ui/shown.h"
#include "ui_test_support.h"

namespace {

class UiHistory : public SessionTest {};

// What one state of the session is: the document and its report, and the table shown.
struct State {
    DataModel document;
    Report report;
    int table;
    bool operator==(const State&) const = default;
};

State stateNow() {
    return {documentState.currentDocument, documentState.currentReport, documentState.currentTable};
}

// A prefix and a number, made without GCC 12's false -Wrestrict warning for "literal" + string.
std::u16string named(const char16_t* prefix, int number) {
    std::u16string name(prefix);
    name += toWide(std::to_string(number));
    return name;
}

// The caption's text around a name, joined the same way.
std::u16string around(const char16_t* before, const std::string& name, const char16_t* after) {
    std::u16string text(before);
    text += toWide(name);
    text += after;
    return text;
}

std::string number(std::mt19937& random, int high) {
    return std::to_string(std::uniform_int_distribution<int>(0, high)(random));
}

// A row the validation takes, for the table of the tool now.
std::vector<std::u16string> randomFields(std::mt19937& random, int table, int serial) {
    const std::u16string name = named(u"Товар ", serial);
    switch (currentTool) {
        case ToolKind::Stock:
            return {name,
                    toWide(number(random, 900)),
                    toWide(number(random, 40)),
                    toWide(number(random, 30)),
                    toWide(std::to_string(1 + serial % 24)),
                    toWide(number(random, 90000))};
        case ToolKind::Payments:
            if (table == 0) return {named(u"N", serial), toWide(number(random, 90000))};
            return {named(u"P", serial), named(u"N", serial % 10), toWide(number(random, 9000))};
        case ToolKind::Plan:
            break;
    }
    return {named(u"T", serial), name, toWide(std::to_string(1 + serial % 9)), u"-"};
}

std::u16string pastedLines(std::mt19937& random, int table, int serial, int count) {
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        const std::vector<std::u16string> fields = randomFields(random, table, serial + i);
        for (std::size_t f = 0; f < fields.size(); ++f) text += (f > 0 ? u"\t" : u"") + fields[f];
        text += u"\r\n";
    }
    return text;
}

// One random change of the document through the commands' own operations; false when the
// document takes no change of that kind now.
bool randomChange(std::mt19937& random, int serial) {
    const int kind = std::uniform_int_distribution<int>(0, 5)(random);
    if (currentToolRules().tables.size() > 1 && kind == 5) {
        // Not a change: the other table is shown, for the next changes to be made in.
        setCurrentTable(1 - documentState.currentTable);
        return false;
    }
    const int table = documentState.currentTable;
    const int rows = static_cast<int>(documentState.currentDocument.tables[table].size());
    const int row = rows > 0 ? std::uniform_int_distribution<int>(0, rows - 1)(random) : -1;
    switch (kind) {
        case 0:
        case 1:
            if (row < 0 || kind == 0) {
                if (rows >= rowLimit()) return false;
                applyRowEdit(*makeRowEditRequest(-1, false), randomFields(random, table, serial));
            } else {
                applyRowEdit(*makeRowEditRequest(row, false), randomFields(random, table, serial));
            }
            return true;
        case 2:
            if (row < 0) return false;
            deleteRow(row);
            return true;
        case 3:
            if (rows + 3 > rowLimit()) return false;
            pasteRows(pastedLines(random, table, serial, 1 + serial % 3), row);
            return true;
        default:
            if (!currentToolRules().safetyDays) return false;
            applyRowEdit(*makeRowEditRequest(row, true), {toWide(number(random, 60))});
            return true;
    }
}

TEST_F(UiHistory, UndoneToTheStartAndRedoneToTheEndGiveEveryDocumentAndReportExactly) {
    std::mt19937 random(26);
    for (ToolKind kind : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(std::string(toolKey(kind)) + " round " + std::to_string(round));
            loadSample(kind, static_cast<Language>(round % 3));
            std::vector<State> states = {stateNow()};
            const int changes = 1 + round % 12;
            for (int serial = 100; static_cast<int>(states.size()) <= changes; ++serial)
                if (randomChange(random, serial)) states.push_back(stateNow());

            for (std::size_t back = states.size() - 1; back > 0; --back) {
                ASSERT_TRUE(canUndo());
                undoChange(false);
                const State now = stateNow();
                EXPECT_EQ(now.document, states[back - 1].document) << back;
                EXPECT_EQ(now.report, states[back - 1].report) << back;
            }
            EXPECT_FALSE(canUndo());
            // Back at the sample as loaded: nothing unsaved.
            EXPECT_FALSE(documentState.dirty);
            EXPECT_TRUE(documentState.showingSample);
            EXPECT_EQ(documentState.statusText, uiText("sample"));

            for (std::size_t forward = 1; forward < states.size(); ++forward) {
                ASSERT_TRUE(canRedo());
                undoChange(true);
                EXPECT_EQ(stateNow(), states[forward]) << forward;
                EXPECT_TRUE(documentState.dirty);
                EXPECT_EQ(documentState.statusText, uiText("changed"));
            }
            EXPECT_FALSE(canRedo());
        }
    }
}

TEST_F(UiHistory, UndoSelectsTheRowItConcernsInItsTable) {
    loadSample(ToolKind::Payments);
    setCurrentTable(1);
    deleteRow(2);  // P3
    setCurrentTable(0);
    refreshes.clear();
    undoChange(false);
    EXPECT_EQ(documentState.currentTable, 1);
    EXPECT_EQ(refreshes, std::vector<int>{2});
    EXPECT_EQ(documentState.currentDocument.tables[1][2][0], "P3");
    undoChange(true);
    EXPECT_EQ(refreshes, (std::vector<int>{2, 2}));
}

TEST_F(UiHistory, CaptionsTellWhatWouldBeTakenBackOrMadeAgain) {
    loadSample(ToolKind::Stock, Language::Russian);
    EXPECT_EQ(undoCaption(false), u"Отменить");
    EXPECT_EQ(undoCaption(true), u"Повторить");
    const std::string first = documentState.currentDocument.tables[0][0][0];
    deleteRow(0);
    EXPECT_EQ(undoCaption(false), around(u"Отменить удаление «", first, u"»"));
    undoChange(false);
    EXPECT_EQ(undoCaption(true), around(u"Повторить удаление «", first, u"»"));
    EXPECT_EQ(undoCaption(false), u"Отменить");

    currentLanguage = Language::English;
    applyRowEdit(
        *makeRowEditRequest(-1, false),
        {u"Ручки с очень длинным названием для меню, сорок", u"1", u"2", u"3", u"4", u"5"});
    EXPECT_EQ(undoCaption(false), u"Undo add «Ручки с очень длинным названием…»");
    pasteRows(u"A\t1\t2\t3\t4\t5\r\nB\t1\t2\t3\t4\t5\r\n", 0);
    EXPECT_EQ(undoCaption(false), u"Undo paste rows (2)");
    applyRowEdit(*makeRowEditRequest(0, true), {u"9"});
    EXPECT_EQ(undoCaption(false), u"Undo safety days change");
    applyRowEdit(*makeRowEditRequest(1, false), {u"Ink", u"1", u"2", u"3", u"4", u"5"});
    EXPECT_EQ(undoCaption(false), u"Undo edit «Ink»");

    // The menus of both lists begin with them.
    for (bool reportList : {false, true}) {
        const std::vector<MenuItem> items = menuItems(buildShown(), reportList);
        ASSERT_GE(items.size(), 3u);
        EXPECT_EQ(items[0], (MenuItem{cmdUndo, u"Undo edit «Ink»", true}));
        EXPECT_EQ(items[1], (MenuItem{cmdRedo, u"Redo", false}));
        EXPECT_EQ(items[2].command, 0);
    }
}

TEST_F(UiHistory, TheSavedDocumentIsUnchangedWhenUndoComesBackToIt) {
    TempFolder folder;
    loadSample(ToolKind::Stock);
    deleteRow(0);
    const std::u16string path = toWide((folder.path / "saved.tsv").string());
    saveDocumentTo(path, false);
    EXPECT_FALSE(documentState.dirty);
    deleteRow(0);
    EXPECT_TRUE(documentState.dirty);
    undoChange(false);  // back to the file's document
    EXPECT_FALSE(documentState.dirty);
    EXPECT_FALSE(documentState.showingSample);
    EXPECT_EQ(documentState.statusText, uiText("local"));
    undoChange(false);  // the sample, which is no longer what the file holds
    EXPECT_TRUE(documentState.dirty);
    EXPECT_FALSE(documentState.showingSample);
    EXPECT_EQ(documentState.currentPath, path);
}

TEST_F(UiHistory, LoadsStartANewHistoryAndRefusalsKeepIt) {
    loadSample(ToolKind::Stock);
    deleteRow(0);
    deleteRow(0);
    undoChange(false);
    const Snapshot before = snapshot();
    const std::size_t undo = history.undo.size(), redo = history.redo.size();
    // A refused change leaves the history as it was, Redo included.
    fakeScript.answer = "!Duplicate item: X";
    EXPECT_FALSE(userErrorOf([] { deleteRow(0); }).empty());
    fakeScript.answer.reset();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(history.undo.size(), undo);
    EXPECT_EQ(history.redo.size(), redo);
    EXPECT_TRUE(canRedo());

    for (const auto& load : std::vector<std::function<void()>>{
             [] { loadDocument("", u"", false); },
             [] { loadDocument(currentToolTexts().sample, u"", true); },
             [] { loadRecoveredDocument(currentToolTexts().sample, u"C:\\kept.tsv"); }}) {
        loadSample(ToolKind::Stock);
        deleteRow(0);
        deleteRow(0);
        undoChange(false);
        load();
        EXPECT_FALSE(canUndo());
        EXPECT_FALSE(canRedo());
        EXPECT_EQ(history.bytes, 0u);
    }
    // A language switch keeps a changed document and its history; the sample it reads again
    // in the new language is a load.
    loadSample(ToolKind::Stock);
    deleteRow(0);
    deleteRow(0);
    undoChange(false);
    switchLanguage(2, 0);
    EXPECT_TRUE(canUndo());
    EXPECT_TRUE(canRedo());
    undoChange(false);
    EXPECT_TRUE(documentState.showingSample);
    switchLanguage(1, 0);
    EXPECT_FALSE(canRedo());
    EXPECT_TRUE(documentState.showingSample);
    EXPECT_FALSE(documentState.dirty);
    // A recovered document is unsaved even when Undo comes back to it.
    loadRecoveredDocument(currentToolTexts().sample, u"C:\\kept.tsv");
    deleteRow(0);
    undoChange(false);
    EXPECT_TRUE(documentState.dirty);
}

TEST_F(UiHistory, TheOldestStepsGoFirstBeyondAHundred) {
    loadDocument("", u"", false);
    ToolScope stock(ToolKind::Stock);
    loadDocument("", u"", false);
    for (int i = 0; i < 105; ++i)
        applyRowEdit(*makeRowEditRequest(-1, false),
                     {named(u"P", i), u"1", u"2", u"3", u"4", u"5"});
    EXPECT_EQ(history.undo.size(), historyStepLimit);
    while (canUndo()) undoChange(false);
    // The first five additions can no longer be undone.
    EXPECT_EQ(documentState.currentDocument.tables[0].size(), 5u);
    EXPECT_EQ(history.redo.size(), historyStepLimit);
    std::size_t bytes = 0;
    for (const HistoryStep& step : history.redo) bytes += step.bytes;
    EXPECT_EQ(history.bytes, bytes);
    EXPECT_GT(bytes, 0u);
}

TEST_F(UiHistory, TheOldestStepsGoFirstBeyond64MiB) {
    loadSample(ToolKind::Stock);
    // Each change leaves a document of 9 MiB: seven of them fit, the sample and two more go.
    for (int i = 0; i < 10; ++i) {
        DataModel document = documentState.currentDocument;
        document.tables[0][0][0] = std::string(std::size_t{9} << 20, static_cast<char>('a' + i));
        commitChange(std::move(document), documentState.currentReport, {});
    }
    EXPECT_LE(history.bytes, historyByteLimit);
    EXPECT_EQ(history.undo.size(), 7u);
    while (canUndo()) undoChange(false);
    EXPECT_EQ(documentState.currentDocument.tables[0][0][0][0], 'c');
    EXPECT_TRUE(documentState.dirty);
}

}  // namespace
