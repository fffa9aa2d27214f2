#include "model/validation.h"

#include "test_support.h"

namespace {

struct RowCase {
    const char* what;
    ToolKind tool;
    int table;
    Row row;
    std::string expected;  // the error text, or the normalised cells joined by "|"
};

std::string joinedWithBars(const Row& row) {
    std::string text;
    for (const std::string& cell : row) text += (text.empty() ? "" : "|") + cell;
    return text;
}

const std::string invalid = "Check the format and values in the TSV file.";
const std::string badName = "Enter a name of up to 48 characters.";
const std::string badRefs = "List unique task IDs separated by commas.";

std::string repeat(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

}  // namespace

TEST(ValidateRow, CasesInEnglish) {
    const std::string cyrillic48 = repeat("ж", 48);
    const RowCase cases[] = {
        {"stock row trimmed",
         ToolKind::Stock,
         0,
         {" Pens ", " 007 ", "7\r\n", "5", "10", "0000000001"},
         "Pens|007|7|5|10|0000000001"},
        {"five cells", ToolKind::Stock, 0, {"Pens", "1", "1", "1", "1"}, invalid},
        {"seven cells", ToolKind::Stock, 0, {"Pens", "1", "1", "1", "1", "1", "1"}, invalid},
        {"eleven digits",
         ToolKind::Stock,
         0,
         {"Pens", "1", "1", "1", "1", "00000000001"},
         "Unit cost, ₸\nEnter a whole number in the range 0–9999999."},
        {"on hand range",
         ToolKind::Stock,
         0,
         {"Pens", "1000000", "1", "1", "1", "1"},
         "On hand\nEnter a whole number in the range 0–999999."},
        {"plus sign",
         ToolKind::Stock,
         0,
         {"Pens", "+1", "1", "1", "1", "1"},
         "On hand\nEnter a whole number in the range 0–999999."},
        {"decimal point",
         ToolKind::Stock,
         0,
         {"Pens", "1", "1.5", "1", "1", "1"},
         "Daily use\nEnter a whole number in the range 0–9999."},
        {"space inside",
         ToolKind::Stock,
         0,
         {"Pens", "1", "1", "1 0", "1", "1"},
         "Lead days\nEnter a whole number in the range 0–365."},
        {"empty number",
         ToolKind::Stock,
         0,
         {"Pens", "1", "1", "", "1", "1"},
         "Lead days\nEnter a whole number in the range 0–365."},
        {"pack of zero",
         ToolKind::Stock,
         0,
         {"Pens", "1", "1", "0", "0", "1"},
         "Units per pack\nEnter a whole number in the range 1–99999."},
        {"48 Cyrillic letters",
         ToolKind::Stock,
         0,
         {cyrillic48, "1", "1", "1", "1", "1"},
         cyrillic48 + "|1|1|1|1|1"},
        {"49 Cyrillic letters",
         ToolKind::Stock,
         0,
         {cyrillic48 + "ж", "1", "1", "1", "1", "1"},
         badName},
        {"blank name", ToolKind::Stock, 0, {"   ", "1", "1", "1", "1", "1"}, badName},
        {"name counts UTF-16 units",
         ToolKind::Stock,
         0,
         {repeat("😀", 24) + "x", "1", "1", "1", "1", "1"},
         badName},
        {"2049-byte cell",
         ToolKind::Stock,
         0,
         {"Pens", "1", "1", "1", "1", repeat("1", 2049)},
         invalid},
        {"lone 0xFF byte", ToolKind::Stock, 0, {"Pens\xFF", "1", "1", "1", "1", "1"}, invalid},
        {"TAB inside a cell", ToolKind::Stock, 0, {"Pe\tns", "1", "1", "1", "1", "1"}, invalid},
        {"DEL byte", ToolKind::Stock, 0, {"Pens\x7F", "1", "1", "1", "1", "1"}, invalid},
        {"cell rules before the name",
         ToolKind::Stock,
         0,
         {"", "1", "1", "1", "1", "1\x01"},
         invalid},
        {"invoice passes any ID", ToolKind::Payments, 0, {" №1 x ", "999999999"}, "№1 x|999999999"},
        {"invoice amount too big",
         ToolKind::Payments,
         0,
         {"101", "1000000000"},
         "Amount, ₸\nEnter a whole number in the range 1–999999999."},
        {"payment of zero",
         ToolKind::Payments,
         1,
         {"P1", "101", "0"},
         "Amount, ₸\nEnter a whole number in the range 1–999999999."},
        {"payment with invoice cells", ToolKind::Payments, 1, {"P1", "101"}, invalid},
        {"plan days of zero",
         ToolKind::Plan,
         0,
         {"A", "Brief", "0", "-"},
         "Days\nEnter a whole number in the range 1–365."},
        {"plan empty predecessors", ToolKind::Plan, 0, {"A", "Brief", "1", " "}, "A|Brief|1|-"},
        {"predecessors with spaces",
         ToolKind::Plan,
         0,
         {"C", "Copy", "1", " A , B "},
         "C|Copy|1|A,B"},
        {"same predecessor twice passes",
         ToolKind::Plan,
         0,
         {"C", "Copy", "1", "A,A"},
         "C|Copy|1|A,A"},
        {"doubled comma", ToolKind::Plan, 0, {"C", "Copy", "1", "A,,B"}, badRefs},
        {"trailing comma", ToolKind::Plan, 0, {"C", "Copy", "1", "A,"}, badRefs},
        {"dash then an ID", ToolKind::Plan, 0, {"C", "Copy", "1", "-,A"}, badRefs},
        {"plan name", ToolKind::Plan, 0, {"C", "", "1", "-"}, badName},
        {"task ID passes any form",
         ToolKind::Plan,
         0,
         {"задача 1", "Copy", "1", "-"},
         "задача 1|Copy|1|-"},
    };
    for (const RowCase& c : cases) {
        ToolScope scope(c.tool);
        Row row = c.row;
        std::string actual;
        try {
            validateRow(row, c.table);
            actual = joinedWithBars(row);
        } catch (const UserError& error) {
            actual = toUtf8(error.message);
        }
        EXPECT_EQ(actual, c.expected) << c.what;
    }
}

TEST(ValidateRow, MessagesFollowTheLanguage) {
    ToolScope scope(ToolKind::Stock, Language::Russian);
    Row row{"Ручки", "x", "1", "1", "1", "1"};
    EXPECT_EQ(userErrorOf([&] { validateRow(row, 0); }),
              "Остаток, шт.\nВведите целое число в диапазоне 0–999999.");
    currentLanguage = Language::Kazakh;
    EXPECT_EQ(userErrorOf([&] { validateRow(row, 0); }),
              "Қалдық, дана\nБүтін санды осы аралықта енгізіңіз 0–999999.");
}

TEST(CheckInteger, AcceptsDigitsInRangeOnly) {
    ToolScope scope(ToolKind::Stock);
    EXPECT_EQ(checkInteger("007", 0, 10), 7);
    EXPECT_EQ(checkInteger("9999999999", 0, 9999999999), 9999999999);
    for (const char* bad : {"", "-1", "+1", "1e3", "1 ", "١", "10000000000", "11",
                            "99999999999999999999999999999999999999999999"})
        EXPECT_EQ(internalErrorOf([&] { checkInteger(bad, 0, 10); }),
                  std::string("Invalid number: ") + bad);
    EXPECT_EQ(userErrorOf([] { checkIntegerField("366", 0, 365, uiText("safety")); }),
              "Safety days\nEnter a whole number in the range 0–365.");
}

TEST(CheckId, LettersDigitsUnderscoreAndHyphen) {
    for (const char* good : {"A", "9", "a_b-c", "ABCDEFGHIJKLMNOP"})
        EXPECT_NO_THROW(checkId(good)) << good;
    for (const char* bad : {"", "-A", "_A", "ABCDEFGHIJKLMNOPQ", "A B", "Ä", "A,B"})
        EXPECT_EQ(internalErrorOf([&] { checkId(bad); }), std::string("Invalid ID: ") + bad);
}
