/*
 * Compares CSV output byte for byte: first the quoting and formula guard of a single row, then a
 * whole report, whose header and total labels follow the current tool and language.
 */
#include "files/csv.h"

#include "test_support.h"

TEST(Csv, RowsAreQuotedAndGuarded) {
    std::string out;
    // A cell that starts with -, =, @ or + gets an apostrophe inside its quotes; 5-3 has its minus
    // later and stays as it is. An inner quote is doubled.
    writeCsvRow(out, {"-5", "5-3", "", "=SUM(A1)", "@x", "+1", "a\"b", "a;b"});
    EXPECT_EQ(out, "\"'-5\";\"5-3\";\"\";\"'=SUM(A1)\";\"'@x\";\"'+1\";\"a\"\"b\";\"a;b\"\r\n");
}

TEST(Csv, ReportWithHeadersLabelsAndTotalsInTheCurrentLanguage) {
    ToolScope scope(ToolKind::Stock);
    Report report = reportOf({{"A4 paper", "56", "6", "30", "72000"}}, {"80400", "2", "54"});
    EXPECT_EQ(formatReportCsv(report),
              "\xEF\xBB\xBF\"Product\";\"Target units\";\"Packs\";\"Order units\";\"Cost, ₸\"\r\n"
              "\"A4 paper\";\"56\";\"6\";\"30\";\"72000\"\r\n"
              "\r\n"
              "\"Purchase cost\";\"Products to order\";\"Total units\"\r\n"
              "\"80400\";\"2\";\"54\"\r\n");
    currentLanguage = Language::Russian;
    currentTool = ToolKind::Plan;
    // Without rows the header, the blank line and the totals are still written.
    EXPECT_EQ(
        formatReportCsv(reportOf({}, {"0", "0", "0"})),
        "\xEF\xBB\xBF\"Код\";\"Задача\";\"Первый день\";\"Последний день\";\"Запас, дней\"\r\n"
        "\r\n"
        "\"Срок, дней\";\"Критических задач\";\"Всего задач\"\r\n"
        "\"0\";\"0\";\"0\"\r\n");
}
