/*
 * Pins down which rows, numbers and IDs the model accepts, and the exact text of each refusal.
 * validateRow trims and normalises the row in place or raises a user error, so the row cases
 * reduce both outcomes to one string and compare that. The lower-level checkInteger and checkId
 * raise internal errors that quote the raw input, and they are tested on their own. The tool and
 * language must be set before any check, because ranges, labels and messages are looked up through
 * them.
 */
#include "model/validation.h"

#include "test_support.h"

namespace {

// One case of the table below. The cases name their fields, and such designators must keep the
// order of declaration; table may be left out and is then 0.
struct RowCase {
    const char* what;
    ToolKind tool;
    int table = 0;
    Row row;
    std::string expected;  // the error text, or the normalised cells joined by "|"
};

// {"A", "B"} becomes "A|B". The bar is added only once there is text, so an empty first cell
// leaves no bar in front.
std::string joinedWithBars(const Row& row) {
    std::string text;
    for (const std::string& cell : row) text += (text.empty() ? "" : "|") + cell;
    return text;
}

// The expected texts are fixed English strings rather than dictionary lookups, so a changed
// wording shows up here. The cases rely on a ToolScope without a language giving English.
const std::string invalid = "Check the format and values in the TSV file.";
const std::string badName = "Enter a name of up to 48 characters.";
const std::string badRefs = "List unique task IDs separated by commas.";

// The count is of pieces, not bytes: 48 times "ж" is 96 bytes of UTF-8.
std::string repeat(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

}  // namespace

// The cases also fix the order of the checks: cell count, cell length and forbidden bytes come
// before the meaning of a cell, so an empty name beside a 0x01 byte reports the file format, not
// the name. Numbers keep their leading zeros but may have ten digits at most: "0000000001" passes
// and "00000000001" fails, though both are 1. Names count UTF-16 units: 24 emoji take 48, and the
// added "x" makes 49, one too many.
TEST(ValidateRow, CasesInEnglish) {
    // This is the longest accepted name. It passes at 96 bytes, which shows that the limit of 48
    // doesn't count bytes.
    const std::string cyrillic48 = repeat("ж", 48);
    // clang-format off
    const RowCase cases[] = {
        {.what = "stock row trimmed", .tool = ToolKind::Stock, .row = {" Pens ", " 007 ", "7\r\n", "5", "10", "0000000001"}, .expected = "Pens|007|7|5|10|0000000001"},
        {.what = "five cells", .tool = ToolKind::Stock, .row = {"Pens", "1", "1", "1", "1"}, .expected = invalid},
        {.what = "seven cells", .tool = ToolKind::Stock, .row = {"Pens", "1", "1", "1", "1", "1", "1"}, .expected = invalid},
        {.what = "eleven digits", .tool = ToolKind::Stock, .row = {"Pens", "1", "1", "1", "1", "00000000001"}, .expected = "Unit cost, ₸\nEnter a whole number in the range 0–9999999."},
        {.what = "on hand range", .tool = ToolKind::Stock, .row = {"Pens", "1000000", "1", "1", "1", "1"}, .expected = "On hand\nEnter a whole number in the range 0–999999."},
        {.what = "plus sign", .tool = ToolKind::Stock, .row = {"Pens", "+1", "1", "1", "1", "1"}, .expected = "On hand\nEnter a whole number in the range 0–999999."},
        {.what = "decimal point", .tool = ToolKind::Stock, .row = {"Pens", "1", "1.5", "1", "1", "1"}, .expected = "Daily use\nEnter a whole number in the range 0–9999."},
        {.what = "space inside", .tool = ToolKind::Stock, .row = {"Pens", "1", "1", "1 0", "1", "1"}, .expected = "Lead days\nEnter a whole number in the range 0–365."},
        {.what = "empty number", .tool = ToolKind::Stock, .row = {"Pens", "1", "1", "", "1", "1"}, .expected = "Lead days\nEnter a whole number in the range 0–365."},
        {.what = "pack of zero", .tool = ToolKind::Stock, .row = {"Pens", "1", "1", "0", "0", "1"}, .expected = "Units per pack\nEnter a whole number in the range 1–99999."},
        {.what = "48 Cyrillic letters", .tool = ToolKind::Stock, .row = {cyrillic48, "1", "1", "1", "1", "1"}, .expected = cyrillic48 + "|1|1|1|1|1"},
        {.what = "49 Cyrillic letters", .tool = ToolKind::Stock, .row = {cyrillic48 + "ж", "1", "1", "1", "1", "1"}, .expected = badName},
        {.what = "blank name", .tool = ToolKind::Stock, .row = {"   ", "1", "1", "1", "1", "1"}, .expected = badName},
        {.what = "name counts UTF-16 units", .tool = ToolKind::Stock, .row = {repeat("😀", 24) + "x", "1", "1", "1", "1", "1"}, .expected = badName},
        {.what = "2049-byte cell", .tool = ToolKind::Stock, .row = {"Pens", "1", "1", "1", "1", repeat("1", 2049)}, .expected = invalid},
        {.what = "lone 0xFF byte", .tool = ToolKind::Stock, .row = {"Pens\xFF", "1", "1", "1", "1", "1"}, .expected = invalid},
        {.what = "TAB inside a cell", .tool = ToolKind::Stock, .row = {"Pe\tns", "1", "1", "1", "1", "1"}, .expected = invalid},
        {.what = "DEL byte", .tool = ToolKind::Stock, .row = {"Pens\x7F", "1", "1", "1", "1", "1"}, .expected = invalid},
        {.what = "cell rules before the name", .tool = ToolKind::Stock, .row = {"", "1", "1", "1", "1", "1\x01"}, .expected = invalid},
        {.what = "invoice passes any ID", .tool = ToolKind::Payments, .row = {" №1 x ", "999999999"}, .expected = "№1 x|999999999"},
        {.what = "invoice amount too big", .tool = ToolKind::Payments, .row = {"101", "1000000000"}, .expected = "Amount, ₸\nEnter a whole number in the range 1–999999999."},
        {.what = "payment of zero", .tool = ToolKind::Payments, .table = 1, .row = {"P1", "101", "0"}, .expected = "Amount, ₸\nEnter a whole number in the range 1–999999999."},
        {.what = "payment with invoice cells", .tool = ToolKind::Payments, .table = 1, .row = {"P1", "101"}, .expected = invalid},
        {.what = "plan days of zero", .tool = ToolKind::Plan, .row = {"A", "Brief", "0", "-"}, .expected = "Days\nEnter a whole number in the range 1–365."},
        {.what = "plan empty predecessors", .tool = ToolKind::Plan, .row = {"A", "Brief", "1", " "}, .expected = "A|Brief|1|-"},
        {.what = "predecessors with spaces", .tool = ToolKind::Plan, .row = {"C", "Copy", "1", " A , B "}, .expected = "C|Copy|1|A,B"},
        {.what = "same predecessor twice passes", .tool = ToolKind::Plan, .row = {"C", "Copy", "1", "A,A"}, .expected = "C|Copy|1|A,A"},
        {.what = "doubled comma", .tool = ToolKind::Plan, .row = {"C", "Copy", "1", "A,,B"}, .expected = badRefs},
        {.what = "trailing comma", .tool = ToolKind::Plan, .row = {"C", "Copy", "1", "A,"}, .expected = badRefs},
        {.what = "dash then an ID", .tool = ToolKind::Plan, .row = {"C", "Copy", "1", "-,A"}, .expected = badRefs},
        {.what = "plan name", .tool = ToolKind::Plan, .row = {"C", "", "1", "-"}, .expected = badName},
        {.what = "task ID passes any form", .tool = ToolKind::Plan, .row = {"задача 1", "Copy", "1", "-"}, .expected = "задача 1|Copy|1|-"},
    };
    // clang-format on
    for (const RowCase& c : cases) {
        ToolScope scope(c.tool);
        // A copy is needed because the case is const and validateRow writes the trimmed cells back
        // into the row it is given.
        Row row = c.row;
        const std::optional<std::string> error =
            raisedUserError([&] { validateRow(row, c.table); });
        // An error text wins if there is one; otherwise the row as validateRow left it is
        // compared. The validation has already run by now, so the joined cells are the normalised
        // ones.
        EXPECT_EQ(error.value_or(joinedWithBars(row)), c.expected) << c.what;
    }
}

// The message is put together from the column's label in the tool's texts, the dictionary sentence
// and the range in the tool's rules. Only the first two change with the language.
TEST(ValidateRow, MessagesFollowTheLanguage) {
    ToolScope scope(ToolKind::Stock, Language::Russian);
    Row row{"Ручки", "x", "1", "1", "1", "1"};
    EXPECT_EQ(userErrorOf([&] { validateRow(row, 0); }),
              "Остаток, шт.\nВведите целое число в диапазоне 0–999999.");
    // The global is switched directly and the same failing row is checked again, so the message
    // must be looked up at the time of the error and not kept from the first call.
    currentLanguage = Language::Kazakh;
    EXPECT_EQ(userErrorOf([&] { validateRow(row, 0); }),
              "Қалдық, дана\nБүтін санды осы аралықта енгізіңіз 0–999999.");
}

// No trimming happens at this level, so "1 " fails here although validateRow accepts such a cell
// after trimming it.
TEST(CheckInteger, AcceptsDigitsInRangeOnly) {
    ToolScope scope(ToolKind::Stock);
    EXPECT_EQ(checkInteger("007", 0, 10), 7);
    // Ten digits is the longest number allowed, and this value needs more than 32 bits, so the
    // result must be 64 bits wide.
    EXPECT_EQ(checkInteger("9999999999", 0, 9999999999), 9999999999);
    // "11" is well formed but above the maximum of 10, "١" is a digit outside ASCII, and the long
    // run of nines would overflow 64 bits if it were converted before its length was checked.
    for (const char* bad : {"", "-1", "+1", "1e3", "1 ", "١", "10000000000", "11",
                            "99999999999999999999999999999999999999999999"})
        EXPECT_EQ(internalErrorOf([&] { checkInteger(bad, 0, 10); }),
                  std::string("Invalid number: ") + bad);
    // The field version turns the same refusal into a message for the user, headed by the label
    // passed in.
    EXPECT_EQ(userErrorOf([] { checkIntegerField("366", 0, 365, uiText("safety")); }),
              "Safety days\nEnter a whole number in the range 0–365.");
}

// An ID has 1 to 16 ASCII characters and starts with a letter or digit: the good list ends at 16
// letters and the bad one holds 17. validateRow doesn't apply this rule, which is why its cases
// let "задача 1" through.
TEST(CheckId, LettersDigitsUnderscoreAndHyphen) {
    for (const char* good : {"A", "9", "a_b-c", "ABCDEFGHIJKLMNOP"})
        EXPECT_NO_THROW(checkId(good)) << good;
    for (const char* bad : {"", "-A", "_A", "ABCDEFGHIJKLMNOPQ", "A B", "Ä", "A,B"})
        EXPECT_EQ(internalErrorOf([&] { checkId(bad); }), std::string("Invalid ID: ") + bad);
}
