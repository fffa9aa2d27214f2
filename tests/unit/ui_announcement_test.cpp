// What a screen reader is told after a change: the words of each kind of change and the cards'
// figures in one sentence, bounded in length; once per commit, never for a refusal; and the
// field a refusal of the row dialog concerns.
#include "files/tsv.h"
#include "model/validation.h"
#include "ui/accessible.h"
#include "ui/announcement.h"
#include "ui/buttons.h"
#include "ui/row_dialog.h"
#include "ui/row_operations.h"
#include "ui/session.h"
#include "ui_test_support.h"

// An announcement as a failure shows it: found by its type's namespace.
void PrintTo(const Announced& told, std::ostream* out);
// Both kinds are printed as numbers, the announcement's first and the change's second. The
// change's name is already UTF-8, while the file name is UTF-16 and has to be converted.
void PrintTo(const Announced& told, std::ostream* out) {
    *out << static_cast<int>(told.kind) << " " << static_cast<int>(told.change.kind) << " "
         << told.change.name << " " << told.change.count << " " << toUtf8(told.file);
}

namespace {

// Fills in the cards and leaves the rest at its defaults, so a test decides the spoken figures
// without running a calculation.
Shown shownWithCards(std::vector<SummaryCard> cards) {
    Shown shown;
    shown.cards = std::move(cards);
    return shown;
}

// A change to one row carries that row's name and a count of 0; a paste carries an empty name and
// the number of rows.
DocumentChange changeOf(ChangeKind kind, std::string name, std::size_t count = 0) {
    DocumentChange change;
    change.kind = kind;
    change.name = std::move(name);
    change.count = count;
    return change;
}

// The sentence is the change, a full stop, then each card's label and value joined by commas.
// Labels after the first begin with a small letter, Ё included, and so does the change when it
// follows "Undone:" or "Redone:". A dash for a missing figure is kept as it is.
TEST(Announcement, TellsWhatChangedThenTheFigures) {
    using K = AnnouncedKind;
    struct Case {
        Language language;
        ToolKind tool;
        Announced told;
        std::vector<SummaryCard> cards;
        const char16_t* text;
    };
    // The list is built before any ToolScope or StateScope of the loop exists, so an Announced
    // here holds only what was passed in. Task names and the safety value are looked up later,
    // when announcementText runs.
    const std::vector<Case> cases = {
        {Language::Russian,
         ToolKind::Stock,
         announcedChange(K::Change, changeOf(ChangeKind::Add, "Ручки")),
         {{u"Сумма закупки", u"80 400 ₸"}, {u"Позиций к заказу", u"2"}, {u"Всего единиц", u"30"}},
         u"Строка добавлена: Ручки. Сумма закупки 80 400 ₸, позиций к заказу 2, всего единиц 30"},
        {Language::Kazakh,
         ToolKind::Stock,
         announcedChange(K::Change, changeOf(ChangeKind::Delete, "Қалам")),
         {{u"Сатып алу сомасы", u"—"}, {u"Тауар түрі", u"—"}, {u"Барлығы, дана", u"—"}},
         u"Жол жойылды: Қалам. Сатып алу сомасы —, тауар түрі —, барлығы, дана —"},
        // A task still in the table is named with its name.
        {Language::Kazakh,
         ToolKind::Plan,
         announcedChange(K::Change, changeOf(ChangeKind::Edit, "A")),
         {{u"Мерзім, күн", u"5"}, {u"Маңызды тапсырмалар", u"3"}, {u"Өзгеріс", u"1"}},
         u"Жол өзгертілді: A (Іске қосу). Мерзім, күн 5, маңызды тапсырмалар 3, өзгеріс 1"},
        {Language::English,
         ToolKind::Stock,
         announcedChange(K::Change, changeOf(ChangeKind::Safety, "")),
         {{u"Purchase cost", u"1,200 ₸"}, {u"Products to order", u"1"}},
         u"Safety days changed: 10. Purchase cost 1,200 ₸, products to order 1"},
        {Language::English,
         ToolKind::Payments,
         announcedChange(K::Change, changeOf(ChangeKind::Paste, "", 1200)),
         {{u"Outstanding", u"0 ₸"}},
         u"Rows pasted: 1,200. Outstanding 0 ₸"},
        {Language::English,
         ToolKind::Plan,
         announcedEvent(K::SampleLoaded),
         {{u"Duration in days", u"9"}},
         u"Sample opened. Duration in days 9"},
        {Language::Russian,
         ToolKind::Plan,
         announcedEvent(K::NewDocument),
         {{u"Срок, дней", u"—"}},
         u"Новый документ. Срок, дней —"},
        {Language::Russian,
         ToolKind::Stock,
         announcedEvent(K::FileLoaded, u"склад.tsv"),
         {{u"Ёмкость", u"1"}, {u"Ёмкость", u"2"}},
         u"Открыт файл: склад.tsv. Ёмкость 1, ёмкость 2"},
        {Language::English,
         ToolKind::Stock,
         announcedChange(K::Undone, changeOf(ChangeKind::Add, "Pens")),
         {{u"Total units", u"5"}},
         u"Undone: row added: Pens. Total units 5"},
        {Language::Russian,
         ToolKind::Stock,
         announcedChange(K::Redone, changeOf(ChangeKind::Delete, "Pens")),
         {{u"Всего единиц", u"0"}},
         u"Повторено: строка удалена: Pens. Всего единиц 0"},
    };
    for (const Case& c : cases) {
        ToolScope scope(c.tool, c.language);
        StateScope state;
        // The Safety case carries no value in its change; the 10 in its sentence is read from
        // here.
        documentState.currentDocument.safetyDays = "10";
        // Lets the Plan case find task A and say "A (Іске қосу)". In the other cases the names do
        // not match this row and are spoken as given.
        documentState.currentDocument.tables[0] = {{"A", "Іске қосу", "2", "-"}};
        // Compared as UTF-8 so that a failure prints readable text.
        EXPECT_EQ(toUtf8(announcementText(c.told, shownWithCards(c.cards))), toUtf8(c.text));
    }
}

// When the sentence is too long, only the subject is shortened. The figures must survive whole,
// since they are what the listener needs after a change.
TEST(Announcement, ALongSubjectGivesWayToTheFigures) {
    ToolScope scope(ToolKind::Payments, Language::Russian);
    const std::vector<SummaryCard> cards = {{u"Долг", u"9 999 999 999 ₸"},
                                            {u"Переплата", u"9 999 999 999 ₸"},
                                            {u"Без счёта", u"9 999 999 999 ₸"},
                                            {u"Пропущено дублей", u"500"}};
    // What must stand after the subject, to the letter: the first label keeps its capital and the
    // others lose theirs.
    const std::u16string figures =
        u". Долг 9 999 999 999 ₸, переплата 9 999 999 999 ₸, без счёта 9 999 999 999 ₸, "
        u"пропущено дублей 500";
    // A file name of 600 letters, and one of emoji whose halves must not be parted.
    for (const std::u16string& name : {std::u16string(600, u'ж'), [] {
                                           std::u16string pairs;
                                           // U+1F600 takes two UTF-16 units, D83D DE00, so 300 of
                                           // them make 600 units, as long as the name of plain
                                           // letters.
                                           for (int i = 0; i < 300; ++i) pairs += u"\U0001F600";
                                           return pairs;
                                       }()}) {
        const std::u16string text = announcementText(
            announcedEvent(AnnouncedKind::FileLoaded, name), shownWithCards(cards));
        EXPECT_EQ(text.size(), announcementLimit);
        EXPECT_TRUE(text.starts_with(u"Открыт файл: "));
        EXPECT_TRUE(text.ends_with(u"…" + figures)) << toUtf8(text.substr(0, 40));
        // The figures and the one-unit ellipsis are taken off the end, and one unit more gives the
        // index of the last kept unit of the name.
        const std::size_t cut = text.size() - figures.size() - 2;
        // A high surrogate in that place would mean that the cut had parted a pair and left half a
        // character before the ellipsis.
        EXPECT_FALSE(text[cut] >= 0xD800 && text[cut] <= 0xDBFF);
    }
    // A short name is whole.
    EXPECT_EQ(announcementText(announcedEvent(AnnouncedKind::FileLoaded, u"a.tsv"),
                               shownWithCards(cards)),
              u"Открыт файл: a.tsv" + figures);
}

// A task's ID says little when heard, so its name is added in brackets. A payment or a product is
// named by its first cell alone.
TEST(Announcement, RowsAreNamedByTheirFirstCellAndATasksName) {
    {
        ToolScope scope(ToolKind::Plan, Language::English);
        EXPECT_EQ(rowSubject({"A", "Brief", "2", "-"}, 0), u"A (Brief)");
    }
    {
        ToolScope scope(ToolKind::Payments, Language::English);
        EXPECT_EQ(rowSubject({"P1", "101", "5000"}, 1), u"P1");
    }
    ToolScope scope(ToolKind::Stock, Language::English);
    EXPECT_EQ(rowSubject({"Pens", "1", "2", "3", "4", "5"}, 0), u"Pens");
}

TEST(Announcement, TheShownTableAndItsButton) {
    ToolScope scope(ToolKind::Payments, Language::Russian);
    StateScope state;
    documentState.currentDocument.tables[0] = rowsOf(2);
    // More than a thousand rows, so that the count in the sentence has to be grouped: "1 234".
    documentState.currentDocument.tables[1] = rowsOf(1234, 3);
    for (int table : {0, 1}) {
        // Must come before buildShown, which takes the shown table from documentState.
        documentState.currentTable = table;
        const Shown shown = buildShown();
        EXPECT_EQ(announcementText(announcedEvent(AnnouncedKind::TableShown), shown),
                  table == 0 ? u"Таблица: Счета, строк 2" : u"Таблица: Платежи, строк 1 234");
        // The pressed state follows the shown table, so one of the two table buttons is pressed at
        // a time; cmdAdd is no table button and stays unpressed with either table.
        EXPECT_EQ(tableButtonPressed(shown, cmdTable1), table == 0);
        EXPECT_EQ(tableButtonPressed(shown, cmdTable2), table == 1);
        EXPECT_FALSE(tableButtonPressed(shown, cmdAdd));
    }
}

TEST(Announcement, NextAndPreviousLeadAlongTheFactsAndFromAListToTheFirstCard) {
    ToolScope scope(ToolKind::Stock, Language::English);
    StateScope state;
    const Shown shown = buildShown();
    const std::vector<AccessibleItem> facts = accessibleItems(shown, 1120, 780, 400);
    const std::optional<std::size_t> card = firstCard(facts);
    // Stops the test if there is no card, because the index is dereferenced in the lines below.
    ASSERT_TRUE(card);
    EXPECT_EQ(facts[*card].name, u"Purchase cost");
    // The last argument is the direction: true goes to the next fact, false to the previous one.
    EXPECT_EQ(facts[*neighbourFact(facts, *card, true)].name, u"Products to order");
    EXPECT_EQ(facts[*neighbourFact(facts, *card + 1, false)].name, u"Purchase cost");
    // Movement does not wrap round at either end. An index equal to the size, one past the last
    // fact, also leads nowhere instead of being read.
    EXPECT_EQ(neighbourFact(facts, 0, false), std::nullopt);
    EXPECT_EQ(neighbourFact(facts, facts.size() - 1, true), std::nullopt);
    EXPECT_EQ(neighbourFact(facts, facts.size(), true), std::nullopt);
    EXPECT_EQ(firstCard({}), std::nullopt);
}

// The announcements the session asked for, in order.
inline std::vector<Announced> announced;

// Replaces the session's announceChange hook with a recorder for the length of one test.
class Announcing : public SessionTest {
protected:
    // Initialised while the fixture is being constructed, so it holds the hook as it was before
    // SetUp replaces it.
    void (*saved)(const Announced&) = announceChange;
    void SetUp() override {
        announced.clear();
        // The hook is a plain function pointer, so the lambda may capture nothing; this is why the
        // record is a namespace variable and is cleared before each test.
        announceChange = [](const Announced& told) { announced.push_back(told); };
    }
    // GoogleTest runs this even after a failed assertion, so the recorder does not stay in place
    // for the tests that follow.
    void TearDown() override { announceChange = saved; }
};

// Row operations take cells as UTF-16, as typed in the dialog, while the tests write them in
// UTF-8.
std::vector<std::u16string> widen(const std::vector<std::string>& values) {
    std::vector<std::u16string> texts;
    for (const std::string& value : values) texts.push_back(toWide(value));
    return texts;
}

// For a change made directly; an undone or redone one wraps the same DocumentChange in another
// kind and is spelled out where it is needed.
Announced changed(ChangeKind kind, std::string name, std::size_t count = 0) {
    return announcedChange(AnnouncedKind::Change, changeOf(kind, std::move(name), count));
}

TEST_F(Announcing, EachCommittedChangeIsAnnouncedOnceAndARefusalNever) {
    loadSample(ToolKind::Plan);
    EXPECT_EQ(announced, (std::vector<Announced>{announcedEvent(AnnouncedKind::SampleLoaded)}));
    // Drops the sample's own announcement, so the list below holds only the six operations that
    // follow.
    announced.clear();
    // Row -1 asks for a new row, while 0 in the next call edits the first one.
    applyRowEdit(*makeRowEditRequest(-1, false), widen({"Z", "Last", "2", "-"}));
    applyRowEdit(*makeRowEditRequest(0, false), widen({"A", "Brief", "3", "-"}));
    // The last row is Z, added just above, hence the Delete named "Z" in the expected list.
    deleteRow(static_cast<int>(documentState.currentDocument.tables[0].size()) - 1);
    // Three lines are pasted but the change counts 2: the line of column titles is not a row.
    pasteRows(u"ID\tTask\tDays\tPredecessors\r\nX\tFirst\t1\t'-\r\nY\tNext\t2\tX\r\n", -1);
    // false undoes and true redoes. Both announcements carry the paste's own change, count
    // included.
    undoChange(false);
    undoChange(true);
    EXPECT_EQ(announced,
              (std::vector<Announced>{
                  changed(ChangeKind::Add, "Z"), changed(ChangeKind::Edit, "A"),
                  changed(ChangeKind::Delete, "Z"), changed(ChangeKind::Paste, "", 2),
                  announcedChange(AnnouncedKind::Undone, changeOf(ChangeKind::Paste, "", 2)),
                  announcedChange(AnnouncedKind::Redone, changeOf(ChangeKind::Paste, "", 2))}));

    announced.clear();
    // Taken after the successful changes, so the comparison below covers the two refusals and
    // nothing else.
    const Snapshot before = snapshot();
    // The empty task name is refused with no answer set for the script.
    EXPECT_FALSE(userErrorOf([] {
                     applyRowEdit(*makeRowEditRequest(0, false), widen({"A", "", "3", "-"}));
                 }).empty());
    // An answer beginning with "!" stands for a refusal by the script, so this deletion fails at
    // the calculation and must leave the document as it was.
    fake.script.answer = "!Dependency cycle: A → X → A";
    EXPECT_FALSE(userErrorOf([] { deleteRow(0); }).empty());
    // Without this the prepared refusal would still be in force for the loads below.
    fake.script.answer.reset();
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(announced.empty());

    // Empty text with an empty path is announced as a new document. With a path, the next call
    // announces the file's name only, "plan.tsv", without its folders.
    loadDocument("", u"", false);
    loadDocument(currentToolTexts().sample, u"C:\\work\\plan.tsv", false);
    switchTable(0);
    EXPECT_EQ(announced,
              (std::vector<Announced>{announcedEvent(AnnouncedKind::NewDocument),
                                      announcedEvent(AnnouncedKind::FileLoaded, u"plan.tsv"),
                                      announcedEvent(AnnouncedKind::TableShown)}));
}

TEST_F(Announcing, TheSafetyDaysAreAnnouncedWithTheirValue) {
    loadSample(ToolKind::Stock);
    announced.clear();
    // true asks for the safety setting instead of a row. The spaces around 7 are typed on purpose
    // and are gone from the spoken value.
    applyRowEdit(*makeRowEditRequest(0, true), {u" 7 "});
    ASSERT_EQ(announced, (std::vector<Announced>{changed(ChangeKind::Safety, "")}));
    // "Safety days changed: 7. " is exactly 24 characters, so the figures after it do not matter
    // here.
    EXPECT_EQ(announcementText(announced[0], buildShown()).substr(0, 24),
              u"Safety days changed: 7. ");
}

// The field a refused Apply names, with the refusal's own text.
TEST_F(Announcing, ARefusalOfOneFieldNamesIt) {
    // Refusals come from two places. Checks on the typed cells name their column directly, and
    // those cases need no script answer. A script's refusal is text, and a field is named only
    // when the text concerns the edited row: "A: Q" while editing A points to the predecessors,
    // cell 3, but "B: Q" points to no field. A conflicting payment could be the fault of either
    // cell, so none is named.
    struct Case {
        const char* what;
        ToolKind tool;
        int row;
        bool setting;
        std::vector<std::string> texts;
        std::optional<std::string> answer;  // the script's, when it is asked
        std::optional<std::size_t> field;   // none: no one field
    };
    // clang-format off
    const Case cases[] = {
        {"a name too long", ToolKind::Plan, 0, false, {"A", std::string(49, 'n'), "2", "-"}, {}, 1},
        {"days out of range", ToolKind::Plan, 0, false, {"A", "Brief", "400", "-"}, {}, 2},
        {"a bad predecessor ID", ToolKind::Plan, 0, false, {"A", "Brief", "2", "B,#"}, {}, 3},
        {"a control character", ToolKind::Stock, 0, false, {"Pens", "1", "2", "3", "4", "5\x01"}, {}, 5},
        {"an unknown predecessor", ToolKind::Plan, 0, false, {"A", "Brief", "2", "Q"}, "!Unknown predecessor: A: Q", 3},
        {"a cycle", ToolKind::Plan, 0, false, {"A", "Brief", "2", "B"}, "!Dependency cycle: A → B → A", 3},
        {"a repeated name", ToolKind::Stock, 1, false, {"Pens", "1", "2", "3", "4", "5"}, "!Duplicate item: Pens", 0},
        {"a repeated invoice", ToolKind::Payments, -1, false, {"101", "5"}, "!Duplicate invoice: 101", 0},
        {"a conflicting payment: two fields", ToolKind::Payments, 0, false, {"101", "5"}, "!Conflicting payment: P1", std::nullopt},
        {"another row's fault", ToolKind::Plan, 0, false, {"A", "Brief", "2", "-"}, "!Unknown predecessor: B: Q", std::nullopt},
        {"the safety days", ToolKind::Stock, 0, true, {"400"}, {}, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadSample(c.tool, Language::Russian);
        // The duplicate case answers with "Pens", so the first product gets that name in place of
        // the sample's. Row 1 is then edited to repeat it.
        if (c.tool == ToolKind::Stock && !c.setting)
            documentState.currentDocument.tables[0][0][0] = "Pens";
        const std::optional<RowEditRequest> request = makeRowEditRequest(c.row, c.setting);
        ASSERT_TRUE(request.has_value());
        // Set only after the sample is loaded, so that the refusal meets the edit and not the
        // loading.
        fake.script.answer = c.answer;
        std::optional<std::size_t> field;
        std::string message;
        try {
            applyRowEdit(*request, widen(c.texts));
            // Records the failure without leaving the loop, so the answer is still reset and the
            // remaining cases run.
            ADD_FAILURE() << "no refusal";
        } catch (const FieldRefusal& refusal) {
            // Handlers are tried in order, so a refusal that knows its field is taken here, and
            // field stays empty for one that reaches the plain UserError handler.
            field = refusal.cell;
            message = toUtf8(refusal.message);
        } catch (const UserError& refusal) {
            message = toUtf8(refusal.message);
        }
        fake.script.answer.reset();
        EXPECT_EQ(field, c.field);
        // The text is the refusal's own, as before.
        EXPECT_EQ(message, userErrorOf([&] {
                      // The same edit is applied a second time, so the answer reset above has to
                      // be set again. This works because the first refusal left the document and
                      // the request usable.
                      fake.script.answer = c.answer;
                      applyRowEdit(*request, widen(c.texts));
                  }));
        // Clears the answer before the next pass, which begins by loading a sample.
        fake.script.answer.reset();
    }
}

}  // namespace
