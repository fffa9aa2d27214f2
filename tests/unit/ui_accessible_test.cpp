// The painted facts as a screen reader finds them: what is painted, where it is painted.
#include "ui/accessible.h"
#include "ui_test_support.h"

namespace {

// An AccessibleItem without its place, so that texts and order can be compared apart from the
// layout, which has a test of its own.
struct Fact {
    PaintedPart part;
    std::u16string name, value;
};

std::vector<Fact> factsOf(const std::vector<AccessibleItem>& items) {
    std::vector<Fact> facts;
    for (const AccessibleItem& item : items) facts.push_back({item.part, item.name, item.value});
    return facts;
}

// EXPECT_EQ on two vectors of Fact compares them element by element through this operator.
bool operator==(const Fact& a, const Fact& b) {
    return a.part == b.part && a.name == b.name && a.value == b.value;
}

// GoogleTest finds this by the argument's type and uses it in failure messages; without it a Fact
// would be shown as raw bytes. The part appears as its enumerator's number.
void PrintTo(const Fact& fact, std::ostream* out) {
    *out << static_cast<int>(fact.part) << " " << testing::PrintToString(fact.name) << " "
         << testing::PrintToString(fact.value);
}

// Totals are put in by hand and no calculation runs, so they need not agree with the rows. Rows go
// to tables[0] only.
DocumentState stateWith(std::size_t rows, Row totals, std::u16string status) {
    DocumentState state;
    state.currentDocument.tables[0] = rowsOf(rows);
    state.currentReport.totals = std::move(totals);
    state.statusText = std::move(status);
    return state;
}

TEST(UiAccessible, EveryPaintedFactIsAnItemWithItsTexts) {
    using P = PaintedPart;
    {
        ToolScope scope(ToolKind::Stock, Language::English);
        // The raw total "1234567" must come out grouped and with its currency, while "40" and "12"
        // are plain counts. The 3 in the table caption comes from the number of rows.
        StateScope state(stateWith(3, {"1234567", "40", "12"}, u"Unsaved changes"));
        const Shown shown = buildShown();
        EXPECT_EQ(factsOf(accessibleItems(shown, 1000, 700, 481)),
                  (std::vector<Fact>{
                      {P::Heading, shown.heading, u""},
                      {P::Hint, u"Order whole packs based on delivery time and safety stock.", u""},
                      {P::Card, shown.cards[0].label, u"1,234,567 ₸"},
                      {P::Card, shown.cards[1].label, u"40"},
                      {P::Card, shown.cards[2].label, u"12"},
                      {P::TableCaption, u"Products   ·   3", u""},
                      {P::ReportCaption, shown.report.caption, u""},
                      {P::Status, u"Unsaved changes", u""},
                      {P::FooterHint, u"Double-click a row to edit", u""},
                  }));
    }
    {
        // Four cards and no row count: the table buttons carry the counts.
        ToolScope scope(ToolKind::Payments, Language::Russian);
        // Totals of "0" over empty tables: the cards must show a dash and not a zero.
        StateScope state(stateWith(0, {"0", "0", "0", "0"}, u"x"));
        const std::vector<AccessibleItem> items = accessibleItems(buildShown(), 1000, 700, 481);
        ASSERT_EQ(items.size(), 9u);
        // Heading and hint take places 0 and 1, so the four cards are items 2 to 5.
        for (std::size_t n = 2; n < 6; ++n) EXPECT_EQ(items[n].value, u"—") << n;
        EXPECT_EQ(items[6].part, P::ReportCaption);
        EXPECT_EQ(items[7].name, u"Добавьте первую строку, чтобы получить расчёт.");
    }
    {
        ToolScope scope(ToolKind::Plan, Language::Kazakh);
        StateScope state(stateWith(2, {"12", "4", "1"}, u"x"));
        const std::vector<AccessibleItem> items = accessibleItems(buildShown(), 1000, 700, 481);
        // One item more than Stock has with the same three cards: the legend, between the report
        // caption and the status. The assertion stops the test before an index could run past the
        // end.
        ASSERT_EQ(items.size(), 10u);
        EXPECT_EQ(items[7].part, P::Legend);
        EXPECT_EQ(items[7].name,
                  u"Жасыл — маңызды тапсырмалар. Сары — уақыт қоры бар тапсырмалар.");
    }
}

TEST(UiAccessible, ItemsStandWhereTheirFactsArePainted) {
    ToolScope scope(ToolKind::Plan, Language::English);
    StateScope state(stateWith(2, {"12", "4", "1"}, u"Data loaded"));
    const std::vector<AccessibleItem> items = accessibleItems(buildShown(), 1000, 700, 481);
    ASSERT_EQ(items.size(), 10u);
    // W - 32 = 968 split three ways: the cards' slots are 322, 323 and 323 units wide.
    EXPECT_EQ(items[2].place, (LayoutRect{20, 155, 314, 72}));
    // The second slot begins at 16 + 322 = 338. A card is inset by 4 on each side, so it stands at
    // 342 and is 323 - 8 = 315 wide.
    EXPECT_EQ(items[3].place, (LayoutRect{342, 155, 315, 72}));
    EXPECT_EQ(items[5].place, (LayoutRect{20, 236, 259, 39}));  // the row count
    EXPECT_EQ(items[6].place, (LayoutRect{20, 441, 333, 38}));  // the report heading
    // 666 + 34 = 700, so the status reaches the bottom of the height passed in.
    EXPECT_EQ(items[8].place, (LayoutRect{20, 666, 580, 34}));  // the status
}

}  // namespace
