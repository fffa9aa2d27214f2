/*
 * Exercises reading and writing of tab-separated documents for the three tools. Raw bytes go into
 * parseDocument, and the DataModel it returns, or the text of the error it throws, is compared
 * with what is expected; several tests go on through formatDocument and parse again to show that
 * nothing is lost on the way. parseDocument gets no tool as an argument: it goes by the global
 * currentTool, and messages go by currentLanguage. A ToolScope sets both before the first parse,
 * and some tests then assign one of them directly to switch in the middle.
 */
#include "files/tsv.h"

#include "files/file_access.h"
#include "test_support.h"

namespace {

// Expected when the bytes can be read as text but the records do not fit the tool: no records at
// all, a wrong number of cells, an unknown line mark or a line over 4096 bytes.
const std::string invalid = "Check the format and values in the TSV file.";
// Expected when the bytes are refused as a whole: an empty file, one byte over maxFileBytes, a NUL
// byte or broken UTF-16. Bytes that are merely not UTF-8 have a message of their own, tested
// further down.
const std::string readError = "Cannot read the file. Choose a UTF-8 TSV file up to 2 MB.";
// A stock row of exactly 4096 bytes, the longest line; trimmed, its cells are short.
const std::string line4096 = "Pens" + std::string(4096 - 4 - 10, ' ') + "\t1\t2\t3\t4\t5";

// Puts the end after every item, the last one included, so lines({"I\t101\t10"}, "\r\n") gives one
// closed line. The writer's output also closes its last line, which lets the result be compared
// with it directly.
std::string lines(std::initializer_list<const char*> items, const char* end = "\n") {
    std::string text;
    for (const char* item : items) text += std::string(item) + end;
    return text;
}

}  // namespace

// The exact comparison works only while each sample is already in the writer's own form: cells
// trimmed, invoices before payments, a line end after the last row. A sample edited out of that
// form fails here even if it still parses.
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
            // Only the line feed is replaced, so a CR that slipped into a sample would come out as
            // CR CR LF and fail the comparison.
            for (char c : sample) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
            EXPECT_EQ(saved, expected);
        }
    }
}

// Pins row counts and a few cells, because a round trip alone would also pass if the reader and
// the writer dropped the same row.
TEST(Tsv, EnglishSamplesHoldTheirRows) {
    ToolScope scope(ToolKind::Payments);
    DataModel payments = parseDocument(currentToolTexts().sample);
    EXPECT_EQ(payments.tables[0].size(), 3u);
    EXPECT_EQ(payments.tables[1].size(), 6u);
    EXPECT_EQ(payments.tables[1][5], (Row{"P5", "109", "7000"}));
    // The scope stays open and only the tool changes, so the next currentToolTexts and
    // parseDocument calls both work for Stock.
    currentTool = ToolKind::Stock;
    DataModel stock = parseDocument(currentToolTexts().sample);
    EXPECT_EQ(stock.safetyDays, "3");
    EXPECT_EQ(stock.tables[0][0], (Row{"A4 paper", "26", "8", "4", "5", "2400"}));
    // Stock rows go to tables[0] alone; the second table is used by Payments, where tables[0]
    // holds invoices and tables[1] payments.
    EXPECT_TRUE(stock.tables[1].empty());
}

TEST(Tsv, ByteOrderMarkBlankLinesAndLineEnds) {
    ToolScope scope(ToolKind::Stock);
    DataModel expected = parseDocument("3\nPens\t1\t2\t3\t4\t5\n");
    // Three spellings of one document: a mark with CR LF, blank lines before and after a marked
    // first record, and a last line with no end. The literals are split after \xBF because a hex
    // escape takes every hex digit that follows, so "\xBF3" would be read as one oversized escape.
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
    // A line of spaces is a record and not a blank line. Were it skipped, the Pens row would
    // become the safety value and no product would be left.
    EXPECT_EQ(parseDocument("  \nPens\t1\t2\t3\t4\t5\n").safetyDays, "");
    // With the safety line left out, the first product row is taken whole as the value and only
    // row A remains as data. The reader does not object; the value is kept as it stands for a
    // later check.
    EXPECT_EQ(parseDocument("Pens\t1\t2\t3\t4\t5\nA\t1\t2\t3\t4\t5\n").safetyDays,
              "Pens\t1\t2\t3\t4\t5");
    // A safety value with no product row after it is not a document.
    EXPECT_EQ(userErrorOf([] { parseDocument("3\n"); }), invalid);
    // Only trailing TABs go; a TAB inside keeps the whole line for the calculation to refuse.
    EXPECT_EQ(parseDocument("3\tx\t\nPens\t1\t2\t3\t4\t5\n").safetyDays, "3\tx");
}

// The size limit is inclusive: maxFileBytes line feeds get past it and fail only for having no
// records, while one byte more is refused unread. Payment marks are matched exactly, so "i", "X"
// and "I " all fail on format. A lone payment has a good format and is refused for the absence of
// invoices instead.
TEST(Tsv, ReaderFailures) {
    struct Case {
        ToolKind tool;
        // A std::string and not a pointer, because one case holds NUL bytes and needs its length
        // given: 17 bytes of text, the written NUL and the literal's own terminator make 19.
        std::string text;
        std::string expected;
    };
    // clang-format off
    const Case cases[] = {
        {.tool = ToolKind::Stock, .text = "", .expected = readError},
        {.tool = ToolKind::Stock, .text = std::string("3\nPens\t1\t2\t3\t4\t5\n\0", 19), .expected = readError},
        {.tool = ToolKind::Stock, .text = std::string(maxFileBytes + 1, '\n'), .expected = readError},
        {.tool = ToolKind::Stock, .text = std::string(maxFileBytes, '\n'), .expected = invalid},
        {.tool = ToolKind::Plan, .text = "  \n", .expected = invalid},
        {.tool = ToolKind::Payments, .text = lines({"P\tP1\t101\t5"}), .expected = "Add an invoice first."},
        {.tool = ToolKind::Payments, .text = lines({"i\t101\t5"}), .expected = invalid},
        {.tool = ToolKind::Payments, .text = lines({"X\t101\t5"}), .expected = invalid},
        {.tool = ToolKind::Payments, .text = lines({"I \t101\t5"}), .expected = invalid},
        {.tool = ToolKind::Payments, .text = lines({"I"}), .expected = invalid},
        {.tool = ToolKind::Payments, .text = lines({"I\t101\t0"}), .expected = "Amount, ₸\nEnter a whole number in the range 1–999999999."},
    };
    // clang-format on
    for (const Case& c : cases) {
        ToolScope scope(c.tool);
        // The label is cut to 40 bytes since two of the texts are as long as the file limit or
        // longer.
        EXPECT_EQ(userErrorOf([&] { parseDocument(c.text); }), c.expected) << c.text.substr(0, 40);
    }
}

// The order of checks matters to the user: a line past the limit reports a full table even when
// the line itself is malformed. "bad row" and "x" have no TABs, so checking the cells first would
// give the format message.
TEST(Tsv, TableLimitComesBeforeTheRowCheck) {
    ToolScope scope(ToolKind::Plan);
    std::string text;
    // The counter makes every ID different, from 0T to 99T, so the hundred rows cannot be refused
    // as repeats and the limit is all that is measured.
    for (int i = 0; i < 100; ++i) text += std::to_string(i) + "T\tTask\t1\t-\n";
    EXPECT_EQ(parseDocument(text).tables[0].size(), 100u);
    EXPECT_EQ(userErrorOf([&] { parseDocument(text + "bad row\n"); }), "The table is full.");
    currentTool = ToolKind::Stock;
    text = "3\n";
    // Stock has its own limit of 500 rows, and the safety line before them does not count towards
    // it.
    for (int i = 0; i < 500; ++i) text += std::to_string(i) + "P\t1\t1\t1\t1\t1\n";
    EXPECT_EQ(parseDocument(text).tables[0].size(), 500u);
    EXPECT_EQ(userErrorOf([&] { parseDocument(text + "x\n"); }), "The table is full.");
}

// P1 stands before the only invoice and is still accepted, so the need for an invoice can be
// judged only once all lines are read. Writing groups the tables, and inside each the file's order
// stays: P1, then P2.
TEST(Tsv, PaymentsInAnyOrderAreWrittenInvoicesFirst) {
    ToolScope scope(ToolKind::Payments);
    DataModel document = parseDocument(lines({"P\tP1\t101\t5", "I\t101\t10", "P\tP2\t101\t3"}));
    EXPECT_EQ(formatDocument(document),
              lines({"I\t101\t10", "P\tP1\t101\t5", "P\tP2\t101\t3"}, "\r\n"));
}

TEST(Tsv, ALineHoldsUpTo4096BytesPaddingIncluded) {
    ToolScope scope(ToolKind::Stock);
    ASSERT_EQ(line4096.size(), 4096u);
    // The line end is not part of the 4096 bytes: with CR LF the line takes 4098 bytes in the file
    // and still passes.
    EXPECT_EQ(parseDocument("3\n" + line4096 + "\r\n").tables[0][0][0], "Pens");
    EXPECT_EQ(parseDocument("3\n" + line4096 + "\n").tables[0].size(), 1u);
    // Both lines are 4097 bytes and would shrink below the limit if trimmed first. Their refusal
    // shows that length is measured before spaces and trailing TABs are removed.
    for (const std::string& longer : {" " + line4096, line4096 + "\t"})
        EXPECT_EQ(userErrorOf([&] { parseDocument("3\n" + longer + "\n"); }), invalid);
}

namespace {

// The bytes of a spreadsheet's "Unicode text": UTF-16 little-endian behind the mark FF FE.
std::string utf16le(std::u16string_view text, bool mark = true) {
    std::string bytes = mark ? "\xFF\xFE" : "";
    // Goes by code unit and checks nothing, so an unpaired surrogate passes through as written,
    // which one refusal case relies on.
    for (char16_t unit : text) {
        // The low byte goes first: Қ, U+049A, becomes 9A 04.
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

}  // namespace

// What a spreadsheet saves as tab-separated text: every line padded with TABs to the widest
// row, blank rows as lines of TABs, or the whole file in UTF-16.
TEST(Tsv, SpreadsheetShapedFilesOpenToTheSameDocument) {
    struct Case {
        ToolKind tool;
        const char* name;
        std::string text;
        std::string same;  // the file as the program writes it
    };
    const std::string kazakh = "3\nҚағаз А4\t26\t8\t4\t5\t2400\nӨңір\t1\t2\t3\t4\t5\n";
    // clang-format off
    const Case cases[] = {
        {.tool = ToolKind::Stock, .name = "every line padded", .text = "3\t\t\t\t\t\r\nPens\t1\t2\t3\t4\t5\r\n", .same = "3\nPens\t1\t2\t3\t4\t5\n"},
        {.tool = ToolKind::Stock, .name = "a seventh empty cell", .text = "3\nPens\t1\t2\t3\t4\t5\t\nA\t1\t2\t3\t4\t5\t\t\n", .same = "3\nPens\t1\t2\t3\t4\t5\nA\t1\t2\t3\t4\t5\n"},
        {.tool = ToolKind::Stock, .name = "blank rows of TABs", .text = "\xEF\xBB\xBF\t\t\t\t\t\n3\t\t\t\t\t\n\t\t\t\t\t\t\nPens\t1\t2\t3\t4\t5\n\t\r\n", .same = "3\nPens\t1\t2\t3\t4\t5\n"},
        {.tool = ToolKind::Stock, .name = "a padded safety value keeps its spaces trimmed", .text = " 3 \t\t\nPens\t1\t2\t3\t4\t5\n", .same = "3\nPens\t1\t2\t3\t4\t5\n"},
        {.tool = ToolKind::Stock, .name = "UTF-16 with its mark", .text = utf16le(u"3\t\t\t\t\t\r\nҚағаз А4\t26\t8\t4\t5\t2400\r\nӨңір\t1\t2\t3\t4\t5\r\n"), .same = kazakh},
        {.tool = ToolKind::Payments, .name = "invoices one cell short of payments", .text = "I\t101\t85000\t\r\nP\tP1\t101\t5\r\nI\t102\t7\t\r\n", .same = "I\t101\t85000\nI\t102\t7\nP\tP1\t101\t5\n"},
        {.tool = ToolKind::Payments, .name = "padding on every line", .text = "I\t101\t85000\t\t\nP\tP1\t101\t5\t\n\t\t\t\t\n", .same = "I\t101\t85000\nP\tP1\t101\t5\n"},
        {.tool = ToolKind::Payments, .name = "UTF-16 with its mark", .text = utf16le(u"I\t101\t85000\t\r\nP\tP1\t101\t5\r\n"), .same = "I\t101\t85000\nP\tP1\t101\t5\n"},
        {.tool = ToolKind::Plan, .name = "padding after the predecessors", .text = "A\tBrief\t2\t-\t\t\nB\tDesign\t4\tA\t\t\n", .same = "A\tBrief\t2\t-\nB\tDesign\t4\tA\n"},
        {.tool = ToolKind::Plan, .name = "an empty predecessors cell stays a cell", .text = "A\tBrief\t2\t\t\t\n", .same = "A\tBrief\t2\t-\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolScope scope(c.tool);
        const DataModel document = parseDocument(c.text);
        // Both sides are parsed, so this compares documents and not spelling; the next check then
        // takes the document through the writer.
        EXPECT_EQ(document, parseDocument(c.same));
        EXPECT_EQ(parseDocument(formatDocument(document)), document);
    }
}

// Padding cannot hide a fault. A short Stock row filled up with TABs has six cells, so the
// complaint moves from the format to the empty unit cost. The UTF-32 case begins with FF FE, just
// as marked UTF-16 does, and must still be refused.
TEST(Tsv, SpreadsheetShapedFilesThatStayRefused) {
    struct Case {
        ToolKind tool;
        const char* name;
        std::string text;
        std::string expected;
    };
    const std::string amount = "Amount, ₸\nEnter a whole number in the range 1–999999999.";
    // The mark and three units take 8 bytes; with maxFileBytes - 5 spaces the file is maxFileBytes
    // + 3 bytes long, over the limit as it lies on disk.
    const std::string overLimit = utf16le(u"3\r\n") + std::string(maxFileBytes - 5, ' ');
    // clang-format off
    const Case cases[] = {
        {.tool = ToolKind::Stock, .name = "an extra cell that is not empty", .text = "3\nPens\t1\t2\t3\t4\t5\tx\n", .expected = invalid},
        {.tool = ToolKind::Stock, .name = "a short row", .text = "3\nPens\t1\t2\t3\t4\n", .expected = invalid},
        {.tool = ToolKind::Stock, .name = "a short row padded to length", .text = "3\nPens\t1\t2\t3\t4\t\t\n", .expected = "Unit cost, ₸\nEnter a whole number in the range 0–9999999."},
        {.tool = ToolKind::Stock, .name = "a line of spaces between rows", .text = "3\nPens\t1\t2\t3\t4\t5\n   \t\n", .expected = invalid},
        {.tool = ToolKind::Payments, .name = "an invoice with a note", .text = "I\t101\t85000\tpaid\n", .expected = invalid},
        {.tool = ToolKind::Payments, .name = "an invoice without its amount", .text = "I\t101\t\t\t\n", .expected = amount},
        {.tool = ToolKind::Payments, .name = "a padded line without its mark", .text = "\t\tI\t101\t5\n", .expected = invalid},
        {.tool = ToolKind::Plan, .name = "a task with a note", .text = "A\tBrief\t2\t-\tlate\n", .expected = invalid},
        {.tool = ToolKind::Stock, .name = "UTF-16 without its mark", .text = utf16le(u"3\r\nPens\t1\t2\t3\t4\t5\r\n", false), .expected = readError},
        {.tool = ToolKind::Stock, .name = "UTF-16 of an odd length", .text = utf16le(u"3\r\nPens\t1\t2\t3\t4\t5\r\n") + "\n", .expected = readError},
        {.tool = ToolKind::Stock, .name = "UTF-16 with an unpaired surrogate", .text = utf16le(u"3\r\nPens\xD800\t1\t2\t3\t4\t5\r\n"), .expected = readError},
        {.tool = ToolKind::Stock, .name = "UTF-16 big-endian", .text = "\xFE\xFF" + utf16le(u"3\r\n", false).substr(1) + '\0', .expected = readError},
        {.tool = ToolKind::Stock, .name = "UTF-32 little-endian", .text = std::string("\xFF\xFE\0\0" "3\0\0\0", 8), .expected = readError},
        {.tool = ToolKind::Stock, .name = "UTF-16 over the file's size limit", .text = overLimit, .expected = readError},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolScope scope(c.tool);
        EXPECT_EQ(userErrorOf([&] { parseDocument(c.text); }), c.expected);
    }
}

// A spreadsheet's plain "Text" is in the Windows code page: the Cyrillic name of cp1251 below,
// and any other byte that does not make UTF-8, is refused as not UTF-8, in every language,
// wherever it stands; it is never read as anything else.
TEST(Tsv, TextThatIsNotUtf8IsRefusedAsSuch) {
    const std::string notUtf8 =
        "The file is not saved as UTF-8. In the spreadsheet, save it as \"Unicode Text\" or as "
        "UTF-8 text with tabs, then open that file.";
    // The bytes break UTF-8 in different ways. E9 and C3 each open a longer sequence, but a TAB
    // follows where a continuation byte must stand; C0 80 spells U+0000 in two bytes; ED A0 80
    // spells the surrogate U+D800.
    const char* const texts[] = {
        "3\r\n\xC1\xF3\xEC\xE0\xE3\xE0 A4\t26\t8\t4\t5\t2400\r\n",  // "Бумага" in cp1251
        "\xEF\xBB\xBF"
        "3\nPens\t1\t2\t3\t4\t5\nA\xE9\t1\t2\t3\t4\t5\n",
        "3\nPens\t1\t2\t3\t4\t5\nA\xC3\t1\t2\t3\t4\t5",  // cut short at the end
        "\xC0\x80"
        "3\nPens\t1\t2\t3\t4\t5\n",                // an overlong form before anything
        "3\nPens\t1\t2\t3\t4\t5\n\xED\xA0\x80\n",  // an encoded surrogate on a line alone
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ToolScope scope(ToolKind::Stock);
        EXPECT_EQ(userErrorOf([&] { parseDocument(text); }), notUtf8);
    }
    // Before the lines are looked at: a line too long or a full table says nothing of letters.
    ToolScope scope(ToolKind::Plan, Language::Russian);
    std::string full;
    // 101 tasks are one more than Plan takes, so without the bad byte after them this text would
    // be refused as a full table.
    for (int i = 0; i < 101; ++i)
        full.append("T").append(std::to_string(i)).append("\tTask\t1\t-\n");
    EXPECT_EQ(userErrorOf([&] { parseDocument(full + "\xC0\n"); }),
              "Файл сохранён не в кодировке UTF-8. В электронной таблице сохраните его как «Текст "
              "Юникод» или как текст UTF-8 с разделителем табуляцией и откройте этот файл.");
    // Only the language changes. The first line is 4097 bytes, too long by one, and the bad byte
    // stands on the line after it, yet the encoding message wins.
    currentLanguage = Language::Kazakh;
    EXPECT_EQ(userErrorOf([&] { parseDocument(line4096 + "x\n\xFF"); }),
              "Файл UTF-8 кодтауында сақталмаған. Электрондық кестеде оны «Юникод мәтіні» ретінде "
              "немесе табуляциямен бөлінген UTF-8 мәтіні ретінде сақтап, сол файлды ашыңыз.");
    // A NUL byte still makes it no text file at all.
    EXPECT_EQ(userErrorOf([&] { parseDocument(std::string("A\t\xC0\t1\t-\n\0", 11)); }),
              toUtf8(uiText("read")));
}
