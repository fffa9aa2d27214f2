/*
 * Tests the tab-separated reader and writer together with the CSV export of a report. Reading and
 * writing a document depend on the global currentTool, and messages and CSV headers depend on
 * currentLanguage, so these tests set a ToolScope first. Its default language is English, which is
 * why the expected messages are in English. Samples are read, written and read again, bad files
 * are matched with their exact message, and CSV output is compared byte for byte.
 */
#include "files/csv.h"
#include "files/file_access.h"
#include "files/tsv.h"
#include "test_support.h"

namespace {

const std::string invalid = "Check the format and values in the TSV file.";
const std::string readError = "Cannot read the file. Choose a UTF-8 TSV file up to 2 MB.";

// Puts end after the last item too, so the text closes with a line end just as the writer's output
// does.
std::string lines(std::initializer_list<const char*> items, const char* end = "\n") {
    std::string text;
    for (const char* item : items) text += std::string(item) + end;
    return text;
}

}  // namespace

TEST(Tsv, SamplesOfEveryToolAndLanguageReadBack) {
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        for (Language language : {Language::Russian, Language::Kazakh, Language::English}) {
            ToolScope scope(tool, language);
            const std::string& sample = currentToolTexts().sample;
            DataModel document = parseDocument(sample);
            std::string saved = formatDocument(document);
            EXPECT_EQ(parseDocument(saved), document);
            // The sample is LF-only; the writer ends lines with CR LF and adds no BOM.
            std::string expected;
            for (char c : sample) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
            EXPECT_EQ(saved, expected);
        }
    }
}

TEST(Tsv, EnglishSamplesHoldTheirRows) {
    ToolScope scope(ToolKind::Payments);
    DataModel payments = parseDocument(currentToolTexts().sample);
    EXPECT_EQ(payments.tables[0].size(), 3u);
    EXPECT_EQ(payments.tables[1].size(), 6u);
    EXPECT_EQ(payments.tables[1][5], (Row{"P5", "109", "7000"}));
    currentTool = ToolKind::Stock;
    DataModel stock = parseDocument(currentToolTexts().sample);
    EXPECT_EQ(stock.safetyDays, "3");
    EXPECT_EQ(stock.tables[0][0], (Row{"A4 paper", "26", "8", "4", "5", "2400"}));
    // Both tools share one document type; Stock fills the first table and leaves the second empty.
    EXPECT_TRUE(stock.tables[1].empty());
}

TEST(Tsv, ByteOrderMarkBlankLinesAndLineEnds) {
    ToolScope scope(ToolKind::Stock);
    DataModel expected = parseDocument("3\nPens\t1\t2\t3\t4\t5\n");
    for (const std::string& text : {std::string("\xEF\xBB\xBF"
                                                "3\r\nPens\t1\t2\t3\t4\t5\r\n"),
                                    std::string("\n\r\n\xEF\xBB\xBF"
                                                "3\n\nPens\t1\t2\t3\t4\t5\n\n"),
                                    std::string("3\nPens\t1\t2\t3\t4\t5")})
        EXPECT_EQ(parseDocument(text), expected);
    // The mark is removed only before the first record; later it is part of a cell.
    EXPECT_EQ(parseDocument("3\n\xEF\xBB\xBFPens\t1\t2\t3\t4\t5\n").tables[0][0][0],
              "\xEF\xBB\xBFPens");
}

TEST(Tsv, StockFirstLineIsTheSafetyValueUnchecked) {
    ToolScope scope(ToolKind::Stock);
    // A line of spaces is not skipped like an empty line: it is taken as the safety value and
    // trimmed to nothing.
    EXPECT_EQ(parseDocument("  \nPens\t1\t2\t3\t4\t5\n").safetyDays, "");
    EXPECT_EQ(parseDocument("Pens\t1\t2\t3\t4\t5\nA\t1\t2\t3\t4\t5\n").safetyDays,
              "Pens\t1\t2\t3\t4\t5");
    EXPECT_EQ(userErrorOf([] { parseDocument("3\n"); }), invalid);
}

TEST(Tsv, ReaderFailures) {
    struct Case {
        ToolKind tool;
        std::string text;
        std::string expected;
    };
    // The name's trailing spaces make the line 4096 bytes; trimmed, its cells are short.
    std::string longLine = "Pens" + std::string(4096 - 4 - 10, ' ') + "\t1\t2\t3\t4\t5";
    // The NUL case passes its length, 19, because a plain C string would end at the NUL. A file of
    // exactly maxFileBytes line ends passes the size check and then fails for having no rows. "Add
    // an invoice first." is for a file without an invoice; a payment may well stand before its
    // invoice.
    const Case cases[] = {
        {ToolKind::Stock, "", readError},
        {ToolKind::Stock, std::string("3\nPens\t1\t2\t3\t4\t5\n\0", 19), readError},
        {ToolKind::Stock, std::string(maxFileBytes + 1, '\n'), readError},
        {ToolKind::Stock, std::string(maxFileBytes, '\n'), invalid},
        {ToolKind::Stock, "3\n " + longLine + "\n", invalid},
        {ToolKind::Plan, "  \n", invalid},
        {ToolKind::Payments, lines({"P\tP1\t101\t5"}), "Add an invoice first."},
        {ToolKind::Payments, lines({"i\t101\t5"}), invalid},
        {ToolKind::Payments, lines({"X\t101\t5"}), invalid},
        {ToolKind::Payments, lines({"I \t101\t5"}), invalid},
        {ToolKind::Payments, lines({"I"}), invalid},
        {ToolKind::Payments, lines({"I\t101\t0"}),
         "Amount, ₸\nEnter a whole number in the range 1–999999999."},
    };
    for (const Case& c : cases) {
        ToolScope scope(c.tool);
        // Some texts are as long as the size limit, so a failure prints just their first 40 bytes.
        EXPECT_EQ(userErrorOf([&] { parseDocument(c.text); }), c.expected) << c.text.substr(0, 40);
    }
}

TEST(Tsv, TableLimitComesBeforeTheRowCheck) {
    ToolScope scope(ToolKind::Plan);
    std::string text;
    for (int i = 0; i < 100; ++i) text += std::to_string(i) + "T\tTask\t1\t-\n";
    EXPECT_EQ(parseDocument(text).tables[0].size(), 100u);
    // The row after the hundredth is malformed as well, so the message shows which check runs
    // first.
    EXPECT_EQ(userErrorOf([&] { parseDocument(text + "bad row\n"); }), "The table is full.");
    currentTool = ToolKind::Stock;
    text = "3\n";
    for (int i = 0; i < 500; ++i) text += std::to_string(i) + "P\t1\t1\t1\t1\t1\n";
    EXPECT_EQ(parseDocument(text).tables[0].size(), 500u);
    EXPECT_EQ(userErrorOf([&] { parseDocument(text + "x\n"); }), "The table is full.");
}

TEST(Tsv, PaymentsInAnyOrderAreWrittenInvoicesFirst) {
    ToolScope scope(ToolKind::Payments);
    // Invoices move to the front, while P1 and P2 keep their order from the file.
    DataModel document = parseDocument(lines({"P\tP1\t101\t5", "I\t101\t10", "P\tP2\t101\t3"}));
    EXPECT_EQ(formatDocument(document),
              lines({"I\t101\t10", "P\tP1\t101\t5", "P\tP2\t101\t3"}, "\r\n"));
}

TEST(Csv, RowsAreQuotedAndGuarded) {
    std::string out;
    // A cell that starts with -, =, @ or + gets an apostrophe in front, so that a spreadsheet does
    // not take it for a formula. In "5-3" the minus is inside, so the cell stays as it is. A quote
    // within a cell is doubled.
    writeCsvRow(out, {"-5", "5-3", "", "=SUM(A1)", "@x", "+1", "a\"b", "a;b"});
    EXPECT_EQ(out, "\"'-5\";\"5-3\";\"\";\"'=SUM(A1)\";\"'@x\";\"'+1\";\"a\"\"b\";\"a;b\"\r\n");
}

TEST(Csv, ReportWithHeadersLabelsAndTotalsInTheCurrentLanguage) {
    ToolScope scope(ToolKind::Stock);
    Report report{{{"A4 paper", "56", "6", "30", "72000"}}, {"80400", "2", "54"}};
    EXPECT_EQ(formatReportCsv(report),
              "\xEF\xBB\xBF\"Product\";\"Target units\";\"Packs\";\"Order units\";\"Cost, ₸\"\r\n"
              "\"A4 paper\";\"56\";\"6\";\"30\";\"72000\"\r\n"
              "\r\n"
              "\"Purchase cost\";\"Products to order\";\"Total units\"\r\n"
              "\"80400\";\"2\";\"54\"\r\n");
    currentLanguage = Language::Russian;
    currentTool = ToolKind::Plan;
    // Without rows, the headers, the blank line and the totals are still written.
    EXPECT_EQ(
        formatReportCsv(Report{{}, {"0", "0", "0"}}),
        "\xEF\xBB\xBF\"Код\";\"Задача\";\"Первый день\";\"Последний день\";\"Запас, дней\"\r\n"
        "\r\n"
        "\"Срок, дней\";\"Критических задач\";\"Всего задач\"\r\n"
        "\"0\";\"0\";\"0\"\r\n");
}

TEST(Tsv, LineOfExactly4096BytesIsAccepted) {
    ToolScope scope(ToolKind::Stock);
    // 4 bytes of "Pens", 4082 spaces and five pairs of TAB and digit add up to 4096. The CR LF
    // added below does not count towards the limit.
    std::string line = "Pens" + std::string(4096 - 4 - 10, ' ') + "\t1\t2\t3\t4\t5";
    ASSERT_EQ(line.size(), 4096u);
    EXPECT_EQ(parseDocument("3\n" + line + "\r\n").tables[0][0][0], "Pens");
}
