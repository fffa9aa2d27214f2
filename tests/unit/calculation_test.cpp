/*
 * Checks the calculation against a scripted runtime: a test sets the answer text, passes a small
 * document to calculateReportWith, then compares the input that was sent, the rows and totals read
 * back, or the error shown to the user. The current tool is shared state, set through ToolScope
 * and in places reassigned mid-test; it must match the document, because it decides how records
 * are written and how many totals are expected. The fake runtime also counts live objects and
 * error clears, so a leaked reference or a Python error left pending fails a test.
 */
#include <memory>

#include "calc/calculation_steps.h"
#include "fake_runtime.h"

namespace {

// Safety days stay at the model's default, which is why the stock input expected below starts with
// a line "3". The rows are written out here so that the exact input can be spelled out in the
// tests.
DataModel sampleOf(ToolKind tool) {
    ToolScope scope(tool);
    DataModel document;
    if (tool == ToolKind::Stock) {
        document.tables[0] = {{"A4 paper", "26", "8", "4", "5", "2400"},
                              {"Pens", "82", "7", "5", "10", "180"}};
    } else if (tool == ToolKind::Payments) {
        document.tables[0] = {{"101", "85000"}};
        document.tables[1] = {{"P1", "101", "50000"}};
    } else {
        document.tables[0] = {{"A", "Brief", "2", "-"}, {"B", "Design", "4", "A"}};
    }
    return document;
}

// Ends in a line feed so that rows or the TOTAL line can be appended directly. Other answers use
// just "h": the wording of the first line is not checked.
const std::string header = "Item\tTarget\tPacks\tUnits\tCost_KZT\n";

}  // namespace

TEST(CalculateReport, SendsTheRecordsAndReadsTheAnswer) {
    ToolScope scope(ToolKind::Stock);
    FakeRuntime fake;
    fake.script.answer =
        header + "A4 paper\t56\t6\t30\t72000\nPens\t56\t0\t0\t0\nTOTAL\t72000\t1\t30";
    Report report = calculateReportWith(fake.runtime, sampleOf(ToolKind::Stock));
    // Stock is the only tool whose input opens with the safety days; the records follow, with no
    // line feed after the last.
    EXPECT_EQ(fake.script.lastInput, "3\nA4 paper\t26\t8\t4\t5\t2400\nPens\t82\t7\t5\t10\t180");
    EXPECT_EQ(reportRows(report), (std::vector<Row>{{"A4 paper", "56", "6", "30", "72000"},
                                                    {"Pens", "56", "0", "0", "0"}}));
    EXPECT_EQ(report.totals, (Row{"72000", "1", "30"}));
    // Every object obtained during the call must have been released by the time the report is
    // returned.
    EXPECT_EQ(fake.script.liveObjects, 0);

    // The tool is switched inside the same scope, so the answer has to be replaced before the next
    // call.
    currentTool = ToolKind::Payments;
    // Invoice 101 has 85000 due and 50000 paid, which leaves 35000. This answer ends in a line
    // feed and the stock one does not; both are accepted.
    fake.script.answer = "h\n101\t85000\t50000\t35000\t0\t0\nTOTAL\t35000\t0\t0\t0\n";
    report = calculateReportWith(fake.runtime, sampleOf(ToolKind::Payments));
    EXPECT_EQ(fake.script.lastInput, "I\t101\t85000\nP\tP1\t101\t50000");
    EXPECT_EQ(report.totals.size(), 4u);

    currentTool = ToolKind::Plan;
    fake.script.answer = "h\nTOTAL\t6\t2\t2";
    calculateReportWith(fake.runtime, sampleOf(ToolKind::Plan));
    EXPECT_EQ(fake.script.lastInput, "A\tBrief\t2\t-\nB\tDesign\t4\tA");
}

TEST(CalculateReport, EmptyDocumentsAreNotSentToTheScript) {
    FakeRuntime fake;
    fake.script.answer = "never used";
    // The number is how many totals the tool reports: an empty payments document gives four cells
    // of "0".
    for (auto [tool, count] :
         {std::pair{ToolKind::Stock, 3u}, {ToolKind::Payments, 4u}, {ToolKind::Plan, 3u}}) {
        ToolScope scope(tool);
        Report report = calculateReportWith(fake.runtime, DataModel{});
        EXPECT_EQ(report.rowCount(), 0u);
        EXPECT_EQ(report.totals, Row(count, "0"));
    }
    // The fake is shared by the three tools, so a single call reaching the script would have left
    // its input here.
    EXPECT_EQ(fake.script.lastInput, "");

    ToolScope scope(ToolKind::Stock);
    DataModel badSafety;
    // One above the upper bound of 365. The tables are empty, yet the value is still checked, so
    // the shortcut for empty documents must not come before validation.
    badSafety.safetyDays = "366";
    EXPECT_EQ(userErrorOf([&] { calculateReportWith(fake.runtime, badSafety); }),
              "Safety days\nEnter a whole number in the range 0–365.");
    currentTool = ToolKind::Payments;
    DataModel paymentsOnly;
    // Payments without an invoice do not count as an empty document: they give an error, not a
    // report of zeros.
    paymentsOnly.tables[1] = {{"P1", "101", "5"}};
    EXPECT_EQ(userErrorOf([&] { calculateReportWith(fake.runtime, paymentsOnly); }),
              "Add an invoice first.");
}

// An answer that starts with "!" is an error: the words before the colon choose the message, and
// the detail after it goes on a second line, cut to 64 bytes without splitting a letter. Unknown
// wording, wrong letter case and a malformed report all end in the general message. One line feed
// after TOTAL is accepted, two are not.
TEST(CalculateReport, AnswersAndTheirTexts) {
    const std::string invalid = "Check the format and values in the TSV file.";
    // "!Invalid ID: " has an empty detail and keeps the line break after this text; "!Invalid ID"
    // has no detail and gets no break.
    const std::string badId =
        "Use up to 16 letters A–Z, numbers, hyphens or underscores. Start with a letter or number.";
    const std::string name70(70, 'n');
    // 63 ASCII bytes and then a two-byte letter: the cut falls inside the letter.
    const std::string cutInsideLetter = std::string(63, 'a') + "жz";
    // clang-format off
    const struct {
        std::string answer;
        std::string expected;  // "" means a report is expected
    } cases[] = {
        {.answer = "!Duplicate item: Pens", .expected = "This name or ID already exists.\nPens"},
        {.answer = "!Invalid number: 7.5", .expected = invalid},
        {.answer = "!Invalid name", .expected = "Enter a name of up to 48 characters."},
        {.answer = "!Invalid ID: ", .expected = badId + "\n"},
        {.answer = "!Invalid ID", .expected = badId},
        {.answer = "!Repeated predecessor: C: A", .expected = "List unique task IDs separated by commas.\nC: A"},
        {.answer = "!Dependency cycle: A → B → A", .expected = "Circular dependency. Change the highlighted predecessor list.\nA → B → A"},
        {.answer = "!Unknown predecessor: B: Z", .expected = "A predecessor ID is missing from the task list.\nB: Z"},
        {.answer = "!Conflicting payment: P3", .expected = "This payment ID has another amount or invoice. Check both entries.\nP3"},
        {.answer = "!Duplicate item: " + name70, .expected = "This name or ID already exists.\n" + name70.substr(0, 64)},
        {.answer = "!Duplicate item: " + cutInsideLetter, .expected = "This name or ID already exists.\n" + std::string(63, 'a')},
        {.answer = "!duplicate item: x", .expected = invalid},
        {.answer = "!", .expected = invalid},
        {.answer = "!Expected safety days and 1-500 items", .expected = invalid},
        {.answer = "TOTAL\t0\t0\t0", .expected = invalid},
        {.answer = header + "TOTAL\t0\t0", .expected = invalid},
        {.answer = header + "total\t0\t0\t0", .expected = invalid},
        {.answer = header + "TOTAL\t0\t0\t0\n\n", .expected = invalid},
        {.answer = "", .expected = invalid},
        {.answer = header + "TOTAL\t0\t0\t0", .expected = ""},
        {.answer = header + "TOTAL\t0\t0\t0\n", .expected = ""},
    };
    // clang-format on
    ToolScope scope(ToolKind::Stock);
    FakeRuntime fake;
    for (const auto& c : cases) {
        fake.script.answer = c.answer;
        if (c.expected.empty()) {
            Report report = calculateReportWith(fake.runtime, sampleOf(ToolKind::Stock));
            EXPECT_EQ(report.rowCount(), 0u) << c.answer;
            EXPECT_EQ(report.totals, (Row{"0", "0", "0"}));
        } else {
            EXPECT_EQ(
                userErrorOf([&] { calculateReportWith(fake.runtime, sampleOf(ToolKind::Stock)); }),
                c.expected)
                << c.answer;
        }
    }
    EXPECT_EQ(fake.script.liveObjects, 0);
}

TEST(CalculateReport, RowsAreReadCellForCell) {
    const struct {
        std::string rows;
        std::vector<Row> expected;
    } cases[] = {
        {.rows = "", .expected = {}},
        {.rows = "A\t1\n", .expected = {{"A", "1"}}},
        {.rows = "Ёлка\t\t3\nB\t2\t\n", .expected = {{"Ёлка", "", "3"}, {"B", "2", ""}}},
        {.rows = "\nC\n", .expected = {{""}, {"C"}}},  // an empty line is one empty cell
        {.rows = "a\tb\tc\nd\n", .expected = {{"a", "b", "c"}, {"d"}}},
    };
    for (const auto& c : cases) {
        // The second argument is the number of totals that must follow TOTAL, one here. Rows are
        // not held to a common width: three cells may be followed by one.
        const Report report = parseAnswer("header\n" + c.rows + "TOTAL\t9", 1);
        EXPECT_EQ(reportRows(report), c.expected) << c.rows;
        EXPECT_EQ(report.totals, Row{"9"}) << c.rows;
    }
    // A copy reads its own text: the original may go.
    auto original =
        std::make_unique<Report>(parseAnswer("h\nPens\t" + std::string(40, 'x') + "\nTOTAL\t1", 1));
    // The copy has to be taken before the reset. With 40 letters in a cell the text outgrows the
    // inline buffer of common string implementations, so cells still pointing into the original
    // would read freed memory.
    const Report copy = *original;
    original.reset();
    EXPECT_EQ(reportRows(copy), (std::vector<Row>{{"Pens", std::string(40, 'x')}}));
}

TEST(CalculateReport, FailedCallsClearThePythonError) {
    ToolScope scope(ToolKind::Stock);
    const std::string invalid = "Check the format and values in the TSV file.";
    FakeRuntime fake;
    fake.script.raises = true;
    EXPECT_EQ(userErrorOf([&] { calculateReportWith(fake.runtime, sampleOf(ToolKind::Stock)); }),
              invalid);
    EXPECT_EQ(fake.script.errorClears, 1);
    // Switched off so that the next failure comes from the result's type alone. The clear count
    // runs on from 1 to 2, one clear per failed call.
    fake.script.raises = false;
    fake.script.returnsNonString = true;
    EXPECT_EQ(userErrorOf([&] { calculateReportWith(fake.runtime, sampleOf(ToolKind::Stock)); }),
              invalid);
    EXPECT_EQ(fake.script.errorClears, 2);
    EXPECT_EQ(fake.script.liveObjects, 0);

    PythonRuntime notLoaded;
    EXPECT_EQ(userErrorOf([&] { calculateReportWith(notLoaded, sampleOf(ToolKind::Stock)); }),
              invalid);
    // The inner call reports an internal error, while calculateReportWith gives the user the
    // general message for the same unloaded runtime.
    EXPECT_EQ(internalErrorOf([&] { callCalculate(notLoaded, "x"); }),
              "Python was not initialized");
}
