// Rows on the clipboard: the table text and HTML table of a copy, and the rows a paste brings.
#include "files/clipboard.h"

#include <cstdlib>

#include "files/tsv.h"
#include "test_support.h"
#include "ui/context_menu.h"

namespace {

// The fragment of an "HTML Format" text, after checking that its header's byte offsets point
// where they say: the page, the fragment inside its comments, the end of the data.
std::string htmlFragment(const std::string& html) {
    // Finds a header field by its whole name, with the line break before it and the colon after
    // it, and reads the number that follows. The 3 added to the name's length skips CR, LF and the
    // colon: for "EndHTML" reading starts 7 + 3 = 10 bytes past the match.
    auto offset = [&](const std::string& name) -> std::size_t {
        const std::size_t at = html.find("\r\n" + name + ":");
        if (at == std::string::npos) {
            ADD_FAILURE() << "no " << name;
            // The lambda must return a number, so a missing field is recorded as a failure and 0
            // lets the remaining checks run.
            return 0;
        }
        // Base 10 is stated because header offsets may be padded with zeros, which base 0 would
        // read as octal. Reading stops at the CR that ends the field.
        return std::strtoul(html.c_str() + at + name.size() + 3, nullptr, 10);
    };
    // EXPECT and not ASSERT throughout: a fatal assertion needs a function returning void, and
    // this one returns the fragment.
    EXPECT_TRUE(html.starts_with("Version:0.9\r\nStartHTML:"));
    const std::size_t startHtml = offset("StartHTML"), endHtml = offset("EndHTML");
    const std::size_t start = offset("StartFragment"), end = offset("EndFragment");
    // The offsets index the std::string directly, so they are counted in bytes of UTF-8, not in
    // characters. Cyrillic or Kazakh cells would shift every later offset if characters were
    // counted.
    EXPECT_EQ(html.substr(startHtml, 6), "<html>");
    EXPECT_EQ(endHtml, html.size());
    // The fragment must begin right after its opening comment and, by the next check, end right
    // before the closing one, whose text is 18 bytes long. A stray line break on either side would
    // fail here.
    EXPECT_TRUE(html.substr(0, start).ends_with("<!--StartFragment-->"));
    EXPECT_EQ(html.substr(end, 18), "<!--EndFragment-->");
    EXPECT_LE(start, end);
    // The subtraction is unsigned, so it relies on the order checked just above; with the offsets
    // reversed it would wrap to a huge length.
    return html.substr(start, end - start);
}

const std::string invalid = "Check the format and values in the TSV file.";

// The opening tag of a cell that a spreadsheet must keep as text: the style speaks to Excel, the
// sdnum attribute to LibreOffice, and "@" is the text format in both. Without it an ID such as
// 0101 would lose its leading zero.
constexpr const char* text = "<td style=\"mso-number-format:'\\@'\" sdnum=\"1033;0;@\">";

// Builds one expected table row. It adds the closing tags only: each cell must come from t() or
// n(), which supply the opening tag. The CR LF after the row means that "</table>" directly
// follows the last row's line break.
std::string row(std::initializer_list<std::string> cells) {
    std::string html = "<tr>";
    for (const std::string& cell : cells) html += cell + "</td>";
    return html + "</tr>\r\n";
}

// A cell in a text column. Neither this nor n() escapes anything, so a test must pass markup
// characters already written as entities.
std::string t(const std::string& cell) { return text + cell; }
std::string n(const std::string& cell) { return "<td>" + cell; }

}  // namespace

// Copies input tables in both forms, the whole table and a single row. Row index -1 asks for all
// the rows under a header line; an index of 0 or more gives that row alone, without the header.
TEST(Clipboard, InputTablesAsTheDataFileHoldsThem) {
    ToolScope scope(ToolKind::Plan);
    const DataModel plan = parseDocument(currentToolTexts().sample);
    // buildShown() is given neither tool nor language, so it follows the current ones. It has to
    // be called after they are set, or the columns would belong to another table.
    const CopiedRows table =
        copyInputRows(plan.tables[0], copiedColumns(buildShown().tables.at(0)), -1);
    // A task without predecessors starts like a formula: the text guards it, the HTML table
    // marks its column as text.
    EXPECT_EQ(table.text,
              u"ID\tTask\tDays\tPredecessors\r\n"
              u"A\tBrief\t2\t'-\r\nB\tDesign\t4\tA\r\nC\tCopy\t3\tA\r\n"
              u"D\tDevelopment\t5\tB\r\nE\tLaunch\t1\tC,D\r\n");
    // The days column is the one left unmarked, so its values arrive as numbers. The lone "-" has
    // no apostrophe here although the plain text has one, because its cell is marked as text.
    EXPECT_EQ(htmlFragment(table.html),
              "<table>\r\n<tr><th>ID</th><th>Task</th><th>Days</th><th>Predecessors</th></tr>\r\n" +
                  row({t("A"), t("Brief"), n("2"), t("-")}) +
                  row({t("B"), t("Design"), n("4"), t("A")}) +
                  row({t("C"), t("Copy"), n("3"), t("A")}) +
                  row({t("D"), t("Development"), n("5"), t("B")}) +
                  row({t("E"), t("Launch"), n("1"), t("C,D")}) + "</table>");

    // One row comes alone; the payments table shown gives its own columns, IDs as text.
    currentTool = ToolKind::Payments;
    // Tool and language are both switched before the sample is parsed and the columns are built,
    // since both steps depend on them.
    currentLanguage = Language::Kazakh;
    const DataModel payments = parseDocument(currentToolTexts().sample);
    // Index 2 counts from 0 and so picks the third payment, P3. The payment ID and the invoice ID
    // are text columns; the amount is a number.
    const CopiedRows payment =
        copyInputRows(payments.tables[1], copiedColumns(buildShown().tables.at(1)), 2);
    EXPECT_EQ(payment.text, u"P3\t102\t30000\r\n");
    EXPECT_EQ(htmlFragment(payment.html),
              "<table>\r\n" + row({t("P3"), t("102"), n("30000")}) + "</table>");
    // The same table copied whole has its header in the current language. Only the beginning is
    // compared, enough to show the header and that the first row follows it.
    EXPECT_TRUE(copyInputRows(payments.tables[1], copiedColumns(buildShown().tables.at(1)), -1)
                    .text.starts_with(u"Төлем коды\tШот нөмірі\tСома, ₸\r\nP1\t101\t"));
}

// Copies report rows by the same convention as input tables: -1 for header and rows, an index for
// one row. Russian headers show that the captions follow the language.
TEST(Clipboard, ReportRowsAsTheCsvExportHoldsThem) {
    ToolScope scope(ToolKind::Stock, Language::Russian);
    // The second argument holds the report's totals. They are needed to build a report but do not
    // appear in the copied text, which ends after the last row.
    const Report stock =
        reportOf({{"Бумага А4", "56", "6", "30", "72000"}, {"Ручки", "0", "0", "0", "0"}},
                 {"72000", "1", "30"});
    const CopiedRows table = copyReportRows(stock, copiedColumns(buildShown().report), -1);
    // Numbers without digit groups, so that a spreadsheet receives numbers.
    EXPECT_EQ(table.text,
              u"Товар\tНужно, шт.\tУпаковок\tЗаказать, шт.\tСумма, ₸\r\n"
              u"Бумага А4\t56\t6\t30\t72000\r\nРучки\t0\t0\t0\t0\r\n");
    // Only the product name is a text cell. The four figures stay plain, so that a spreadsheet can
    // add them up.
    EXPECT_EQ(htmlFragment(table.html),
              "<table>\r\n<tr><th>Товар</th><th>Нужно, шт.</th><th>Упаковок</th><th>Заказать, "
              "шт.</th><th>Сумма, ₸</th></tr>\r\n" +
                  row({t("Бумага А4"), n("56"), n("6"), n("30"), n("72000")}) +
                  row({t("Ручки"), n("0"), n("0"), n("0"), n("0")}) + "</table>");
    EXPECT_EQ(copyReportRows(stock, copiedColumns(buildShown().report), 1).text,
              u"Ручки\t0\t0\t0\t0\r\n");

    // The planner's timeline is no column of the data; its ID and task name are text.
    currentTool = ToolKind::Plan;
    currentLanguage = Language::English;
    // The ID and the name consist of digits with leading zeros. As numbers they would turn into
    // 101 and 7, so this row shows that the columns are marked by their kind and not by what the
    // cells look like.
    const Report plan = reportOf({{"0101", "007", "1", "3", "0"}}, {"3", "1", "1"});
    const CopiedRows planTable = copyReportRows(plan, copiedColumns(buildShown().report), -1);
    EXPECT_EQ(planTable.text,
              u"ID\tTask\tFirst day\tLast day\tSlack in days\r\n0101\t007\t1\t3\t0\r\n");
    // A search is enough here: the row must occur with its marks, while the header was already
    // compared in the plain text.
    EXPECT_NE(htmlFragment(planTable.html).find(row({t("0101"), t("007"), n("1"), n("3"), n("0")})),
              std::string::npos);
}

// Covers the two protections of a copied cell: an apostrophe before a value that a spreadsheet
// could run as a formula, and entities for markup characters in the HTML. The rows differ only in
// the product name, one per kind of first character.
TEST(Clipboard, CellsAreGuardedAndEscaped) {
    ToolScope scope(ToolKind::Stock);
    const std::vector<Row> rows = {
        {"=SUM(A1)", "1", "2", "3", "4", "5"}, {"@x & <b>\"y\"</b>", "1", "2", "3", "4", "5"},
        {"+7 a-b", "1", "2", "3", "4", "5"},   {"-", "1", "2", "3", "4", "5"},
        {"a-b", "1", "2", "3", "4", "5"},      {"'-1", "1", "2", "3", "4", "5"},
    };
    // The number cells shared by all the rows, so that each check below shows just the name and
    // its guard.
    const std::u16string tail = u"\t1\t2\t3\t4\t5\r\n";
    EXPECT_EQ(copyInputRows(rows, copiedColumns(buildShown().tables.at(0)), 0).text,
              u"'=SUM(A1)" + tail);
    EXPECT_EQ(copyInputRows(rows, copiedColumns(buildShown().tables.at(0)), 1).text,
              u"'@x & <b>\"y\"</b>" + tail);
    EXPECT_EQ(copyInputRows(rows, copiedColumns(buildShown().tables.at(0)), 2).text,
              u"'+7 a-b" + tail);
    // A lone minus is guarded too, since the first character decides. In the next check "a-b" has
    // its minus further in and stays as it is.
    EXPECT_EQ(copyInputRows(rows, copiedColumns(buildShown().tables.at(0)), 3).text, u"'-" + tail);
    EXPECT_EQ(copyInputRows(rows, copiedColumns(buildShown().tables.at(0)), 4).text, u"a-b" + tail);
    // An apostrophe that a spreadsheet would take away is kept by one more.
    EXPECT_EQ(copyInputRows(rows, copiedColumns(buildShown().tables.at(0)), 5).text,
              u"''-1" + tail);
    // Pasting must undo exactly what copying added. "'=SUM(A1)" comes back as "=SUM(A1)", and
    // "''-1" as "'-1"; had the second apostrophe not been written, the paste would take the user's
    // own one away and give "-1".
    for (std::size_t r = 0; r < rows.size(); ++r)
        EXPECT_EQ(parsePastedRows(copyInputRows(rows, copiedColumns(buildShown().tables.at(0)),
                                                static_cast<int>(r))
                                      .text,
                                  {}, 0)
                      .tables[0],
                  std::vector<Row>{rows[r]});
    // In the HTML the name has no guard, because its cell is marked as text, but its ampersand,
    // angle brackets and quotes are entities. Unescaped, the name's own <b> would become markup in
    // the receiving program.
    EXPECT_EQ(htmlFragment(copyInputRows(rows, copiedColumns(buildShown().tables.at(0)), 1).html),
              "<table>\r\n" +
                  row({t("@x &amp; &lt;b&gt;&quot;y&quot;&lt;/b&gt;"), n("1"), n("2"), n("3"),
                       n("4"), n("5")}) +
                  "</table>");
    // A number column is not marked as text: a cell there that would run is guarded.
    const Report negative = reportOf({{"=x", "-5", "+1", "0", "@"}}, {"0", "0", "0"});
    // In plain text nothing can mark a column, so all four risky cells get the apostrophe,
    // including -5 and +1 in number columns. The "0" needs none.
    EXPECT_EQ(copyReportRows(negative, copiedColumns(buildShown().report), 0).text,
              u"'=x\t'-5\t'+1\t0\t'@\r\n");
    // The HTML differs from the text in the first cell alone: "=x" lies in a text column and goes
    // without a guard, while the number columns keep theirs.
    EXPECT_EQ(htmlFragment(copyReportRows(negative, copiedColumns(buildShown().report), 0).html),
              "<table>\r\n" + row({t("=x"), n("'-5"), n("'+1"), n("0"), n("'@")}) + "</table>");
}

// Copy followed by Paste gives back the same rows, in every tool and language.
TEST(Clipboard, CopiedTablesPasteBackUnchanged) {
    // Goes through each table of each tool in three languages. The header written by a whole-table
    // copy is in the current language, so this also shows that the paste recognises it and does
    // not take it for a row.
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        for (Language language : {Language::Russian, Language::Kazakh, Language::English}) {
            // Made anew for each pair, before the sample is parsed and the columns are built,
            // because both depend on the current tool and language.
            ToolScope scope(tool, language);
            const DataModel sample = parseDocument(currentToolTexts().sample);
            for (int table = 0; table < static_cast<int>(currentToolRules().tables.size());
                 ++table) {
                // Names the combination in a failure message; without it a failed comparison would
                // not tell which of the many passes it came from.
                SCOPED_TRACE(std::string(toolKey(tool)) + " " +
                             std::to_string(static_cast<int>(language)) + " table " +
                             std::to_string(table));
                const std::vector<Row>& rows = sample.tables[table];
                const PastedRows pasted = parsePastedRows(
                    copyInputRows(
                        rows,
                        copiedColumns(buildShown().tables.at(static_cast<std::size_t>(table))), -1)
                        .text,
                    DataModel{}, table);
                // The rows must land in the table they were copied from, and the other slot must
                // stay empty. Since 1 - table turns 0 into 1 and 1 into 0, a document has two
                // slots even for a tool that uses one.
                EXPECT_EQ(pasted.tables[table], rows);
                EXPECT_TRUE(pasted.tables[1 - table].empty());
                // A single row is copied without a header, so its first line must be read as data.
                // Index 1 needs at least two rows in every sample table.
                EXPECT_EQ(parsePastedRows(copyInputRows(rows,
                                                        copiedColumns(buildShown().tables.at(
                                                            static_cast<std::size_t>(table))),
                                                        1)
                                              .text,
                                          DataModel{}, table)
                              .tables[table],
                          std::vector<Row>{rows[1]});
            }
        }
    }
}

// A payment or invoice whose ID is a data-file mark: what Copy writes is read back as rows of
// the table shown, in every tool's Copy row and Copy table; a name may begin with U+FEFF.
TEST(Clipboard, CopiedRowsWithMarksOrAByteOrderMarkPasteBackUnchanged) {
    ToolScope scope(ToolKind::Payments);
    DataModel document;
    // These IDs equal the marks that begin data-file lines. The payment I, INV-1001, 100 is
    // written as the same three cells as a marked invoice INV-1001 of 100, so only the table shown
    // can tell the two apart.
    document.tables[0] = {{"I", "100"}, {"P", "7"}, {"101", "5"}};
    document.tables[1] = {{"I", "INV-1001", "100"}, {"P", "I", "5"}, {"I", "I", "3"}};
    DataModel stock;
    // The U+FEFF is part of the product's name. A paste that dropped it as a byte-order mark would
    // change the row.
    stock.tables[0] = {{"\uFEFFPens", "1", "2", "3", "4", "5"}};
    for (const auto& [tool, rows] :
         {std::pair{ToolKind::Payments, document}, {ToolKind::Stock, stock}}) {
        // The columns and the table rules below are those of the current tool, so it is switched
        // before either is asked for.
        currentTool = tool;
        for (int table = 0; table < static_cast<int>(currentToolRules().tables.size()); ++table) {
            const std::vector<Row>& copied = rows.tables[table];
            // Starts at -1, the whole table, and then takes each row alone: three invoices give
            // four passes. A single row matters because it has neither header nor neighbours to
            // hint at its table.
            for (int row = -1; row < static_cast<int>(copied.size()); ++row) {
                SCOPED_TRACE(std::string(toolKey(tool)) + " table " + std::to_string(table) +
                             " row " + std::to_string(row));
                const PastedRows pasted = parsePastedRows(
                    copyInputRows(
                        copied,
                        copiedColumns(buildShown().tables.at(static_cast<std::size_t>(table))), row)
                        .text,
                    DataModel{}, table);
                // The expected rows follow the same convention: all of them for -1, otherwise a
                // list holding just the one copied.
                EXPECT_EQ(
                    pasted.tables[table],
                    row < 0 ? copied : std::vector<Row>{copied[static_cast<std::size_t>(row)]});
                EXPECT_TRUE(pasted.tables[1 - table].empty());
            }
        }
    }
}

// Each case pastes one text into an empty document and expects either rows or an error. Where
// several lines are faulty the first is reported, whatever its fault. The size limit counts UTF-8
// bytes: 1048576 letters of 2 bytes and a line feed make 2097153, one more than 2 MiB, although
// the text has about half as many characters.
TEST(Clipboard, PastedText) {
    const std::string lineError = "Error in the pasted data, line ";
    // Exactly 4096 bytes: 4 for the name, 4082 spaces, and 10 for the five tabs and digits. The
    // padding is trimmed from the cell, so the row read is plain "Pens"; one more space in front
    // makes 4097 and is refused.
    const std::string longName = "Pens" + std::string(4096 - 4 - 10, ' ') + "\t1\t2\t3\t4\t5";
    // The tables are compared only when the error is empty. The field shown is the index of the
    // table on screen, which receives the rows when no data-file marks direct them elsewhere.
    struct Case {
        const char* name;
        ToolKind tool;
        int shown;
        std::u16string text;
        std::vector<Row> table0, table1;
        std::string error;  // instead of the rows
    };
    const Row pens = {"Pens", "1", "2", "3", "4", "5"};
    const Row paper = {"Paper", "6", "7", "8", "9", "10"};
    // clang-format off
    const Case cases[] = {
        {"English header", ToolKind::Stock, 0,
         u"Product\tOn hand\tDaily use\tLead days\tUnits per pack\tUnit cost, ₸\r\nPens\t1\t2\t3\t4\t5\r\n", {pens}, {}, ""},
        {"Russian header, padded", ToolKind::Stock, 0,
         u"Товар\tОстаток, шт.\tРасход в день\tПоставка, дней\tВ упаковке, шт.\tЦена за шт., ₸\t\t\nPens\t1\t2\t3\t4\t5", {pens}, {}, ""},
        {"Kazakh header", ToolKind::Plan, 0,
         u"Код\tТапсырма\tКүн саны\tАлдыңғы тапсырмалар\nA\tBrief\t2\t'-\n", {{"A", "Brief", "2", "-"}}, {}, ""},
        {"a header is only the first line", ToolKind::Plan, 0,
         u"A\tBrief\t2\t-\nID\tTask\tDays\tPredecessors\n", {}, {},
         lineError + "2\nDays\nEnter a whole number in the range 1–365."},
        {"spreadsheet padding, blank lines, LF and CR LF", ToolKind::Stock, 0,
         u"\r\n\t\t\t\t\t\t\t\nPens\t1\t2\t3\t4\t5\t\t\r\n\n Paper \t 6\t7\t8\t9\t10\n\t\t\n", {pens, paper}, {}, ""},
        {"a byte-order mark is a name's first character", ToolKind::Stock, 0, u"\uFEFFPens\t1\t2\t3\t4\t5",
         {{"\uFEFFPens", "1", "2", "3", "4", "5"}}, {}, ""},
        {"the guard undone once", ToolKind::Stock, 0,
         u"'=A1\t1\t2\t3\t4\t5\n''@b\t1\t2\t3\t4\t5\n'c\t1\t2\t3\t4\t5\n",
         {{"=A1", "1", "2", "3", "4", "5"}, {"'@b", "1", "2", "3", "4", "5"}, {"'c", "1", "2", "3", "4", "5"}}, {}, ""},
        {"payments marks route both tables", ToolKind::Payments, 1,
         u"P\tP9\t104\t500\t\nI\t104\t500\nP\tP8\t101\t1\n", {{"104", "500"}}, {{"P9", "104", "500"}, {"P8", "101", "1"}}, ""},
        {"payments without marks go to the shown table", ToolKind::Payments, 1,
         u"P9\t104\t500\nI\t104\t500\n", {}, {{"P9", "104", "500"}, {"I", "104", "500"}}, ""},
        {"payments that all read as marked invoices are payments", ToolKind::Payments, 1,
         u"I\tINV-1001\t100\r\nI\t102\t5\t\r\n", {}, {{"I", "INV-1001", "100"}, {"I", "102", "5"}}, ""},
        {"Copy table's payments of ID I", ToolKind::Payments, 1,
         u"Payment ID\tInvoice ID\tAmount, ₸\r\nI\tINV-1001\t100\r\n", {}, {{"I", "INV-1001", "100"}}, ""},
        {"marked invoices into the invoices table", ToolKind::Payments, 0,
         u"I\t104\t500\nI\t105\t1\t\t\n", {{"104", "500"}, {"105", "1"}}, {}, ""},
        {"marked payments into the payments table", ToolKind::Payments, 1,
         u"P\tP9\t104\t500\n", {}, {{"P9", "104", "500"}}, ""},
        {"marked payments into the invoices table", ToolKind::Payments, 0,
         u"P\tP9\t104\t500\n", {}, {{"P9", "104", "500"}}, ""},
        {"marked invoices and payments into the invoices table", ToolKind::Payments, 0,
         u"I\t104\t500\nP\tP9\t104\t500\n", {{"104", "500"}}, {{"P9", "104", "500"}}, ""},
        {"a mark on some lines only", ToolKind::Payments, 0,
         u"I\t104\t500\n105\t600\n", {}, {}, lineError + "1\nThe data file's I and P marks must be on every line or on none."},
        {"payments into the invoices table", ToolKind::Payments, 0,
         u"Payment ID\tInvoice ID\tAmount, ₸\r\nP1\t101\t5\r\n", {}, {},
         lineError + "1\nThe line looks like a row of another table. Paste it into that table: Payments"},
        {"invoices into the payments table", ToolKind::Payments, 1,
         u"P1\t101\t5\n101\t5\n", {}, {},
         lineError + "2\nThe line looks like a row of another table. Paste it into that table: Invoices"},
        {"a faulty line names its number", ToolKind::Stock, 0,
         u"Pens\t1\t2\t3\t4\t5\n\nPaper\tmany\t7\t8\t9\t10\n", {}, {},
         lineError + "3\nOn hand\nEnter a whole number in the range 0–999999."},
        {"a row with a cell too many", ToolKind::Stock, 0,
         u"Pens\t1\t2\t3\t4\t5\n\nPens\t1\t2\t3\t4\t5\t6\n", {}, {},
         lineError + "3\nThe line has more cells than the table has columns."},
        {"a row with a cell too few", ToolKind::Plan, 0, u"A\tBrief\t2\n", {}, {},
         lineError + "1\nThe line has fewer cells than the table has columns."},
        {"an unpaired surrogate", ToolKind::Stock, 0,
         u"Pens\t1\t2\t3\t4\t5\nInk\xD800\t1\t2\t3\t4\t5\nPaper\tmany\t7\t8\t9\t10\n", {}, {},
         lineError + "2\nThe line holds a character that cannot be pasted."},
        {"a faulty line before an unpaired surrogate", ToolKind::Stock, 0,
         u"Pens\t1\t2\t3\t4\t5\t6\nInk\t1\t2\t3\t4\t\xDC00\n", {}, {},
         lineError + "1\nThe line has more cells than the table has columns."},
        {"a control character", ToolKind::Stock, 0, u"Pens\x7F\t1\t2\t3\t4\t5\n", {}, {},
         lineError + "1\nThe line is too long or holds a control character."},
        {"a line of 4096 bytes", ToolKind::Stock, 0, toWide(longName), {pens}, {}, ""},
        {"a line of 4097 bytes", ToolKind::Stock, 0, toWide(" " + longName + "\n"), {}, {},
         lineError + "1\nThe line is too long or holds a control character."},
        {"nothing but blank lines", ToolKind::Stock, 0, u"\r\n\t\t\n", {}, {}, "The clipboard holds no rows to paste."},
        {"only a header", ToolKind::Stock, 0,
         u"Product\tOn hand\tDaily use\tLead days\tUnits per pack\tUnit cost, ₸", {}, {},
         "The clipboard holds no rows to paste."},
        {"more than 2 MiB", ToolKind::Stock, 0, std::u16string(2097153, u'\n'), {}, {}, "The copied text is larger than 2 MB."},
        {"2 MiB of UTF-8", ToolKind::Stock, 0, std::u16string(1048576, u'я') + u"\n", {}, {}, "The copied text is larger than 2 MB."},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The name appears with a failure, as the cases share the same few checks.
        SCOPED_TRACE(c.name);
        ToolScope scope(c.tool);
        if (c.error.empty()) {
            const PastedRows pasted = parsePastedRows(c.text, DataModel{}, c.shown);
            EXPECT_EQ(pasted.tables[0], c.table0);
            EXPECT_EQ(pasted.tables[1], c.table1);
        } else {
            // The pasted rows are of no interest here; the lambda is run for the message of the
            // error it must raise, and that is compared whole, line number included.
            EXPECT_EQ(userErrorOf([&] { parsePastedRows(c.text, DataModel{}, c.shown); }), c.error);
        }
    }
}

// The limit of 500 rows holds for each table separately and counts the rows already there together
// with the pasted ones.
TEST(Clipboard, PastedRowsStayWithinTheRowLimit) {
    ToolScope scope(ToolKind::Payments, Language::Russian);
    DataModel document;
    document.tables[0] = std::vector<Row>(498, Row{"1", "1"});
    // Two invoices and one payment, sent to their tables by the marks. Only the invoices weigh on
    // table 0.
    const std::u16string two = u"I\t2\t2\nP\tP1\t2\t2\nI\t3\t3\n";
    // 498 + 2 = 500 just fits. The count is 3 because it includes the payment that went to the
    // other table.
    EXPECT_EQ(parsePastedRows(two, document, 0).count(), 3u);
    document.tables[0].push_back({"1", "1"});
    const std::string full =
        "В таблице не хватит места для этих строк.\nПредел строк в таблице: 500\n";
    // One row more and 499 + 2 = 501 is refused. The payments table is the one shown, yet the
    // invoices table is at fault, so the check must follow the marks and not the screen.
    EXPECT_EQ(userErrorOf([&] { parsePastedRows(two, document, 1); }),
              full + "Строк после вставки было бы: 501");
    // The limit is met before any faulty row is read.
    EXPECT_EQ(userErrorOf([&] { parsePastedRows(u"5\tx\n6\t6\n", document, 0); }),
              full + "Строк после вставки было бы: 501");

    // 600 rows into a table of 3: the limit and the rows the paste would make.
    currentTool = ToolKind::Stock;
    currentLanguage = Language::English;
    // Replaces the invoices with stock rows of six cells, as the same document now serves another
    // tool.
    document.tables[0] = std::vector<Row>(3, Row{"x", "1", "1", "1", "1", "1"});
    std::u16string rows;
    for (int i = 0; i < 600; ++i) rows += u"Item\t1\t1\t1\t1\t1\r\n";
    // 3 + 600 = 603: the message gives the size the table would reach, not the number of rows
    // pasted.
    EXPECT_EQ(userErrorOf([&] { parsePastedRows(rows, document, 0); }),
              "The table has no room for these rows.\nRows a table can hold: 500\n"
              "Rows after the paste: 603");
}
