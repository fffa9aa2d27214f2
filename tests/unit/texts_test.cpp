/*
 * Checks the interface texts and the per-tool rules against expected values written out again in
 * the tests, so an intended change to a checked text, count or limit has to be made in both
 * places. Lookups come in two forms: some name the tool and language outright, while others read
 * the shared current tool and language. Tests that use the second form hold a ToolScope, which
 * puts both back at the end even when the test has changed the language on the way. The last test
 * ties the two sources together: the lists in a tool's rules must be as long as the matching text
 * lists.
 */
#include "test_support.h"

namespace {

// Loops that run over these two lists do not reach a tool or language added to its enumeration
// until it is added here as well.
const ToolKind allTools[] = {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan};
const Language allLanguages[] = {Language::Russian, Language::Kazakh, Language::English};

}  // namespace

TEST(ToolTexts, CountsAreTheSameInEveryLanguage) {
    struct Counts {
        std::size_t tables, resultHeaders, totalLabels;
        // One entry per table, so its length equals the table count.
        std::vector<std::size_t> columns;
    };
    // Indexed by the numeric value of ToolKind, not by the position in allTools, so the entries
    // must keep the order of the enumerators. The second entry is Payments: two tables of 2 and 3
    // columns, 6 result headers and 4 total labels.
    const Counts expected[] = {{1, 5, 3, {6}}, {2, 6, 4, {2, 3}}, {1, 5, 3, {4}}};
    for (ToolKind tool : allTools) {
        const Counts& counts = expected[static_cast<int>(tool)];
        for (Language language : allLanguages) {
            const ToolTexts& texts = toolTexts(tool, language);
            EXPECT_EQ(texts.tableNames.size(), counts.tables);
            // Stops the test on a mismatch, because the loop below indexes the columns by table
            // and would read past the end of a shorter list.
            ASSERT_EQ(texts.columns.size(), counts.tables);
            for (std::size_t t = 0; t < counts.tables; ++t)
                EXPECT_EQ(texts.columns[t].size(), counts.columns[t]);
            EXPECT_EQ(texts.resultHeaders.size(), counts.resultHeaders);
            EXPECT_EQ(texts.totalLabels.size(), counts.totalLabels);
        }
    }
}

TEST(ToolTexts, KeysClassesAndSelectedTexts) {
    EXPECT_STREQ(toolKey(ToolKind::Payments), "payments");
    EXPECT_EQ(std::u16string(windowClassName(ToolKind::Plan)), u"OrvelPlanPy");
    EXPECT_EQ(std::u16string(languageName(Language::Kazakh)), u"Қазақша");
    EXPECT_EQ(toolTexts(ToolKind::Stock, Language::Russian).title, u"Склад и закупки");
    EXPECT_EQ(toolTexts(ToolKind::Payments, Language::Russian).columns[0][0], u"№ счёта");
    EXPECT_EQ(toolTexts(ToolKind::Payments, Language::Kazakh).resultHeaders[0], u"Шот №");
    EXPECT_EQ(toolTexts(ToolKind::Payments, Language::Kazakh).columns[1][1], u"Шот нөмірі");
    EXPECT_EQ(toolTexts(ToolKind::Stock, Language::English).columns[0][5], u"Unit cost, ₸");
    // The sample is table data in UTF-8, unlike the UTF-16 labels above: tabs part the cells and a
    // newline ends each row. The cells are key, name, days and predecessors, where "-" stands for
    // no predecessor and "C,D" for two. The split literal is joined by the compiler, so the last
    // name reads as one cell.
    EXPECT_EQ(toolTexts(ToolKind::Plan, Language::Kazakh).sample,
              "A\tБриф\t2\t-\nB\tДизайн\t4\tA\nC\tМәтіндер\t3\tA\nD\tӘзірлеу\t5\tB\nE\tІске "
              "қосу\t1\tC,D\n");
    // The Payments sample must be the same in these two languages.
    EXPECT_EQ(toolTexts(ToolKind::Payments, Language::English).sample,
              toolTexts(ToolKind::Payments, Language::Russian).sample);
    ToolScope scope(ToolKind::Plan, Language::Kazakh);
    // Compares addresses, not contents: the current texts must be the very object that the
    // explicit lookup gives, not an equal copy.
    EXPECT_EQ(&currentToolTexts(), &toolTexts(ToolKind::Plan, Language::Kazakh));
}

TEST(Dictionary, LooksUpInTheCurrentLanguage) {
    ToolScope scope(ToolKind::Stock, Language::English);
    // Kept as a reference on purpose. A lookup that reused one buffer for its result would pass
    // the first check and fail the one made after the language changes.
    const std::u16string& english = uiText("confirm");
    EXPECT_EQ(english, u"Delete the selected row?");
    // Set directly, since the lookup reads this variable on each call; the scope above restores
    // the language from before the test.
    currentLanguage = Language::Kazakh;
    EXPECT_EQ(uiText("confirm"), u"Таңдалған жолды жою керек пе?");
    EXPECT_EQ(english, u"Delete the selected row?");  // references stay valid
    currentLanguage = Language::English;
    EXPECT_EQ(uiText("id"),
              u"Use up to 16 letters A–Z, numbers, hyphens or underscores. Start with a letter or "
              u"number.");
    EXPECT_EQ(uiText("criticalKey"), u"Green marks critical tasks. Gold marks tasks with slack.");
    // This key is put together at run time: "payments" and "Hint" give "paymentsHint". The tool
    // keys are therefore part of dictionary keys, and renaming one means renaming its hint too.
    EXPECT_EQ(uiText(std::string(toolKey(ToolKind::Payments)) + "Hint"),
              u"Match payments by invoice ID. Repeated transactions are counted once.");
    currentLanguage = Language::Russian;
    EXPECT_EQ(uiText("tableHint"), u"Двойной щелчок по строке — редактирование");
    // Keys are case-sensitive: "confirm" was found above, but "Confirm" throws instead of giving
    // an empty or substitute text.
    EXPECT_THROW(uiText("Confirm"), std::out_of_range);
    EXPECT_THROW(uiText(""), std::out_of_range);
}

TEST(Dictionary, EveryTextIsNonEmptyInAllLanguages) {
    const char* keys[] = {
        "new",          "open",          "save",         "demo",         "export",    "add",
        "edit",         "delete",        "apply",        "cancel",       "safety",    "gantt",
        "dataType",     "csvType",       "changed",      "local",        "loaded",    "saved",
        "sample",       "stockHint",     "paymentsHint", "planHint",     "tableHint", "empty",
        "criticalKey",  "stockLabel",    "invoiceLabel", "paymentLabel", "planLabel", "editHint",
        "move",         "duplicate",     "predecessor",  "daysLabel",    "days",      "unsaved",
        "clearUnsaved", "confirm",       "invalid",      "read",         "write",     "limit",
        "invoiceFirst", "linkedInvoice", "numbers",      "name",         "id",        "repeat",
        "conflict",     "refs",          "missing",      "cycle",        "copyRow",   "copyTable",
        "pasteRows",    "clipboardBusy", "pasteLine",    "pasteEmpty",   "pasteSize"};
    // Guards the list itself, so that a key dropped from it by accident is noticed. Adding a key
    // means raising this number.
    EXPECT_EQ(std::size(keys), 59u);
    // The language is passed as an index from 0 to 2, so this test needs no ToolScope.
    for (const char* key : keys)
        for (int language = 0; language < 3; ++language)
            EXPECT_FALSE(uiTextIn(key, language).empty()) << key;
    // What a refused paste says about its line and about the row limit.
    for (const char* key :
         {"pasteMoreCells", "pasteFewerCells", "pasteOtherTable", "pasteMarks", "pasteCharacter",
          "pasteInvalid", "pasteLimit", "pasteRowLimit", "pasteRowsAfter"})
        for (int language = 0; language < 3; ++language)
            EXPECT_FALSE(uiTextIn(key, language).empty()) << key;
    // Undo and Redo, alone and for each kind of change.
    for (const char* key :
         {"undo", "redo", "undoAdd", "redoAdd", "undoEdit", "redoEdit", "undoDelete", "redoDelete",
          "undoPaste", "redoPaste", "undoSafety", "redoSafety"})
        for (int language = 0; language < 3; ++language)
            EXPECT_FALSE(uiTextIn(key, language).empty()) << key;
}

// The rules every part of the program reads instead of asking which tool it is.
TEST(ToolRules, EachToolsRecord) {
    // The fields of both structures are filled by designated initialisers, which C++ requires in
    // declaration order; moving a field here means moving it in each entry below.
    struct Table {
        std::size_t cells;
        // Each entry holds a cell index, then the lowest and highest value allowed, both as the
        // rules state them: {4, 1, 99999} is cell 4 with 1 to 99999.
        std::vector<IntegerCell> integers;
        // Zero-based cell indexes, or noCell where the table has no such cell. Zero cannot mean
        // absence, since the Stock name is in cell 0.
        std::size_t name, predecessors, invoice;
        const char* mark;
        // The starting cells of an added row. In each table below its numbers already lie within
        // the ranges of the integer cells, such as "1" for the Plan cell that allows 1 to 365.
        std::vector<std::string> newRow;
        const char *label, *hint;
        std::vector<int> limits;
    };
    struct Tool {
        ToolKind tool;
        std::vector<Table> tables;
        int rowLimit;
        bool safetyDays;
        // The number of leading report columns that hold text. With 2, as for Plan, columns 0 and
        // 1 must not be of the Number kind and all later ones must be.
        std::size_t moneyCards, textColumns;
        bool timeline;
    };
    // clang-format off
    const Tool expected[] = {
        {.tool = ToolKind::Stock, .tables = {
            {.cells = 6, .integers = {{1, 0, 999999}, {2, 0, 9999}, {3, 0, 365}, {4, 1, 99999}, {5, 0, 9999999}}, .name = 0, .predecessors = noCell, .invoice = noCell, .mark = nullptr, .newRow = {"", "0", "1", "1", "1", "0"}, .label = "stockLabel", .hint = "editHint", .limits = {96, 96, 96, 96, 96, 96}},
         }, .rowLimit = 500, .safetyDays = true, .moneyCards = 1, .textColumns = 1, .timeline = false},
        {.tool = ToolKind::Payments, .tables = {
            {.cells = 2, .integers = {{1, 1, 999999999}}, .name = noCell, .predecessors = noCell, .invoice = noCell, .mark = "I", .newRow = {"", "1"}, .label = "invoiceLabel", .hint = "move", .limits = {96, 96}},
            {.cells = 3, .integers = {{2, 1, 999999999}}, .name = noCell, .predecessors = noCell, .invoice = 1, .mark = "P", .newRow = {"", "", "1"}, .label = "paymentLabel", .hint = "duplicate", .limits = {96, 96, 96}},
         }, .rowLimit = 500, .safetyDays = false, .moneyCards = 3, .textColumns = 1, .timeline = false},
        {.tool = ToolKind::Plan, .tables = {
            {.cells = 4, .integers = {{2, 1, 365}}, .name = 1, .predecessors = 3, .invoice = noCell, .mark = nullptr, .newRow = {"", "", "1", "-"}, .label = "planLabel", .hint = "predecessor", .limits = {96, 96, 96, 1800}},
         }, .rowLimit = 100, .safetyDays = false, .moneyCards = 0, .textColumns = 2, .timeline = true},
    };
    // clang-format on
    for (const Tool& want : expected) {
        SCOPED_TRACE(toolKey(want.tool));
        const ToolRules& rules = toolRules(want.tool);
        EXPECT_EQ(rules.rowLimit, want.rowLimit);
        EXPECT_EQ(rules.safetyDays, want.safetyDays);
        EXPECT_EQ(rules.moneyCards, want.moneyCards);
        // The report's first columns name the row; the rest are its figures.
        for (std::size_t c = 0; c < rules.reportKinds.size(); ++c)
            EXPECT_EQ(rules.reportKinds[c] == CellKind::Number, c >= want.textColumns) << c;
        EXPECT_EQ(rules.timeline, want.timeline);
        // Both this size check and the one for the integer cells stop the test, because the loops
        // after them index the two lists side by side.
        ASSERT_EQ(rules.tables.size(), want.tables.size());
        for (std::size_t t = 0; t < want.tables.size(); ++t) {
            const TableRules& table = rules.tables[t];
            const Table& cells = want.tables[t];
            EXPECT_EQ(table.cellCount, cells.cells);
            ASSERT_EQ(table.integers.size(), cells.integers.size());
            for (std::size_t i = 0; i < cells.integers.size(); ++i) {
                EXPECT_EQ(table.integers[i].cell, cells.integers[i].cell);
                EXPECT_EQ(table.integers[i].minimum, cells.integers[i].minimum);
                EXPECT_EQ(table.integers[i].maximum, cells.integers[i].maximum);
            }
            EXPECT_EQ(table.nameCell, cells.name);
            EXPECT_EQ(table.predecessorsCell, cells.predecessors);
            EXPECT_EQ(table.invoiceCell, cells.invoice);
            // A table without a mark has a null pointer, so presence is compared first and the
            // characters only where a mark is expected.
            EXPECT_EQ(table.recordMark == nullptr, cells.mark == nullptr);
            if (cells.mark != nullptr) {
                EXPECT_STREQ(table.recordMark, cells.mark);
            }
            EXPECT_EQ(table.newRow, cells.newRow);
            EXPECT_STREQ(table.dialogLabel, cells.label);
            EXPECT_STREQ(table.dialogHint, cells.hint);
            EXPECT_EQ(table.fieldLimits, cells.limits);
            // Every per-cell list has one entry per cell, in every language.
            EXPECT_EQ(table.newRow.size(), table.cellCount);
            EXPECT_EQ(table.columnWeights.size(), table.cellCount);
            for (Language language : allLanguages)
                EXPECT_EQ(toolTexts(want.tool, language).columns[t].size(), table.cellCount);
        }
        for (Language language : allLanguages) {
            const ToolTexts& texts = toolTexts(want.tool, language);
            // The flag counts as 0 or 1: a tool with a timeline has one more weight than it has
            // result headers. Plan has 5 headers and needs 6 weights, while Stock has 5 of each.
            EXPECT_EQ(rules.reportWeights.size(), texts.resultHeaders.size() + rules.timeline);
            // Money cards may not outnumber the totals: Payments has 3 cards for 4 labels, Stock 1
            // for 3.
            EXPECT_LE(rules.moneyCards, texts.totalLabels.size());
        }
    }
}
