// What the main window paints for a given document state, tool and language.
#include "ui/lists.h"
#include "ui/number_format.h"
#include "ui/paint.h"
#include "ui_test_support.h"

namespace {

// Checks the ordered list of paint steps (fills, icon, texts) that the main window would draw,
// without drawing anything. stateWith() makes a document state, StateScope puts it in place,
// buildShown() derives what is shown from it, and paintSteps() lays that out for a client width, a
// height and the report list's top. Tool, language and document state are shared, so the scopes
// must be set up before buildShown() runs. The tests then pick steps by kind or by exact
// rectangle, which makes position part of what is checked.
DocumentState stateWith(std::size_t rows, Row totals, bool dirty = false) {
    DocumentState state;
    state.currentDocument.tables[0] = rowsOf(rows);
    state.currentReport.totals = std::move(totals);
    state.dirty = dirty;
    state.statusText = u"status";
    return state;
}

// Copies the matching steps in paint order. The result does not depend on the input vector, so a
// caller may pass a temporary.
std::vector<PaintStep> stepsOf(PaintStep::Kind kind, const std::vector<PaintStep>& steps) {
    std::vector<PaintStep> chosen;
    for (const PaintStep& step : steps)
        if (step.kind == kind) chosen.push_back(step);
    return chosen;
}

// The texts painted in the card value row, in card order.
std::vector<const PaintStep*> cardValues(const std::vector<PaintStep>& steps) {
    // These pointers lead into the caller's vector, so callers keep the steps in a named variable
    // for as long as they use them. The value row is recognised by its top edge alone, y = 181;
    // moving that row in the layout means changing it here too.
    std::vector<const PaintStep*> values;
    for (const PaintStep& step : steps)
        if (step.kind == PaintStep::Text && step.rect.y == 181) values.push_back(&step);
    return values;
}

// Finds the first text with exactly this rectangle; one unit of difference gives nullptr, so
// callers test the pointer before reading it. The pointer leads into steps and lasts no longer
// than that vector.
const PaintStep* textAt(const std::vector<PaintStep>& steps, LayoutRect rect) {
    for (const PaintStep& step : steps)
        if (step.kind == PaintStep::Text && step.rect == rect) return &step;
    return nullptr;
}

// Slot borders are cut from the running total, at 968 / 3 = 322 and 968 * 2 / 3 = 645, so cards
// start at 20, 342 and 665. Each card is its slot less a gap of 8: 322 - 8 = 314, then 315 twice,
// and the last ends at 980, which is 20 short of the width. The bands are 2 units wider than the
// window, and the footer starts at 700 - 34 = 666. Order matters, as later fills cover earlier
// ones.
TEST(UiPaint, BandsAndCardsAreFilledInOrder) {
    ToolScope scope(ToolKind::Stock);
    StateScope state(stateWith(3, {"1", "2", "3"}));
    const std::vector<PaintStep> steps = paintSteps(buildShown(), 1000, 700, 481);
    struct Fill {
        LayoutRect rect;
        std::uint32_t rgb;
    };
    // W - 32 = 968 split three ways: slots of 322, 323 and 323 units.
    // clang-format off
    const Fill expected[] = {
        {.rect = {0, 0, 1002, 702}, .rgb = 0xF6F7F2},
        {.rect = {0, 0, 1002, 86}, .rgb = 0x0C3A2E},
        {.rect = {0, 86, 1002, 56}, .rgb = 0xFFFFFF},
        {.rect = {0, 141, 1002, 1}, .rgb = 0xD7E2D9},
        {.rect = {20, 155, 314, 72}, .rgb = 0xE1EFE7},
        {.rect = {20, 155, 4, 72}, .rgb = 0x13654D},
        {.rect = {342, 155, 315, 72}, .rgb = 0xE1EFE7},
        {.rect = {342, 155, 4, 72}, .rgb = 0x8FB79E},
        {.rect = {665, 155, 315, 72}, .rgb = 0xE1EFE7},
        {.rect = {665, 155, 4, 72}, .rgb = 0x8FB79E},
        {.rect = {0, 666, 1002, 34}, .rgb = 0x0C3A2E},
    };
    // clang-format on
    const std::vector<PaintStep> fills = stepsOf(PaintStep::Fill, steps);
    // The loop indexes both lists by the same i, so a different count has to stop the test first.
    ASSERT_EQ(fills.size(), std::size(expected));
    for (std::size_t i = 0; i < fills.size(); ++i) {
        EXPECT_EQ(fills[i].rect, expected[i].rect) << "fill " << i;
        EXPECT_EQ(fills[i].rgb, expected[i].rgb) << "fill " << i;
    }
    // The icon comes right after the header band, before any text.
    ASSERT_EQ(steps[2].kind, PaintStep::Icon);
    EXPECT_EQ(steps[2].rect, (LayoutRect{21, 18, 50, 50}));
    EXPECT_EQ(steps[3].kind, PaintStep::Text);
    // The footer band comes before the status and the table hint, and those come last.
    EXPECT_EQ(steps[steps.size() - 3].kind, PaintStep::Fill);
}

// Widths that do not divide evenly are the point here: 910 - 32 = 878 leaves a remainder of 2 over
// three cards. The remainder must end up inside the cards, keeping the gaps at 8 and both margins
// at 20.
TEST(UiPaint, CardsShareTheWidthWithoutGaps) {
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments}) {
        ToolScope scope(tool);
        // The state needs one total for each card, and the number of cards follows from the tool's
        // labels.
        const std::size_t cards = currentToolTexts().totalLabels.size();
        StateScope state(stateWith(1, Row(cards, "1")));
        for (int width : {910, 911, 1000, 1104, 1917}) {
            std::vector<LayoutRect> faces;
            for (const PaintStep& step :
                 stepsOf(PaintStep::Fill, paintSteps(buildShown(), width, 700, 481)))
                if (step.rgb == 0xE1EFE7) faces.push_back(step.rect);
            ASSERT_EQ(faces.size(), cards);
            EXPECT_EQ(faces.front().x, 20);
            for (std::size_t n = 0; n + 1 < cards; ++n)
                EXPECT_EQ(faces[n].x + faces[n].width + 8, faces[n + 1].x) << width << " " << n;
            EXPECT_EQ(faces.back().x + faces.back().width, width - 20) << width;
        }
    }
}

// The unit belongs to particular cards, not to every number: the first one in Stock, the first
// three in Payments, none in Plan. A zero amount keeps its unit.
TEST(UiPaint, CardValuesAreGroupedWithTheUnitOnAmounts) {
    struct Case {
        ToolKind tool;
        Language language;
        Row totals;
        std::vector<std::u16string> values;
    };
    // clang-format off
    const Case cases[] = {
        {.tool = ToolKind::Stock, .language = Language::English, .totals = {"1234567", "2", "75"}, .values = {u"1,234,567 ₸", u"2", u"75"}},
        {.tool = ToolKind::Stock, .language = Language::Russian, .totals = {"1234567", "2", "75"}, .values = {u"1 234 567 ₸", u"2", u"75"}},
        {.tool = ToolKind::Payments, .language = Language::Kazakh, .totals = {"9000", "0", "30000", "1234"}, .values = {u"9 000 ₸", u"0 ₸", u"30 000 ₸", u"1 234"}},
        {.tool = ToolKind::Plan, .language = Language::English, .totals = {"1234", "3", "2"}, .values = {u"1,234", u"3", u"2"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        ToolScope scope(c.tool, c.language);
        // The first table needs rows here, since with none the cards paint dashes instead of
        // totals.
        StateScope state(stateWith(2, c.totals));
        std::vector<std::u16string> values;
        const std::vector<PaintStep> steps = paintSteps(buildShown(), 1104, 777, 520);
        for (const PaintStep* step : cardValues(steps)) {
            values.push_back(step->text);
            EXPECT_EQ(step->font, FontRole::Value);
            EXPECT_EQ(step->rgb, 0x0C3A2Eu);
        }
        EXPECT_EQ(values, c.values) << toolKey(c.tool);
    }
}

// Emptiness is judged by tables[0] alone. The totals are "0", yet the cards show a dash and not a
// zero amount, and the footer shows the "empty" text in place of the state's own status.
TEST(UiPaint, AnEmptyFirstTableShowsDashesAndTheEmptyText) {
    ToolScope scope(ToolKind::Payments);
    DocumentState empty = stateWith(0, {"0", "0", "0", "0"});
    empty.currentDocument.tables[1] = rowsOf(2, 3);  // payments alone do not count
    StateScope state(empty);
    const std::vector<PaintStep> steps = paintSteps(buildShown(), 1104, 777, 520);
    const std::vector<const PaintStep*> values = cardValues(steps);
    ASSERT_EQ(values.size(), 4u);
    for (const PaintStep* value : values) EXPECT_EQ(value->text, u"—");
    const PaintStep* status = textAt(steps, {20, 743, 632, 34});
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text, uiText("empty"));
}

// The limit applies to the painted text, separators and unit included, and 17 itself still gets
// the large font. Twelve digits make 15 units, or 17 with the unit; thirteen make 17, or 19 with
// the unit, so only card 0 changes font; fourteen make 18 and both change.
TEST(UiPaint, ValuesLongerThan17UnitsUseTheStrongFont) {
    ToolScope scope(ToolKind::Payments, Language::English);
    // Card 3 has no unit; card 0 adds two units to the same digits.
    struct Case {
        std::string total;
        std::u16string card0, card3;
        FontRole font0, font3;
    };
    // clang-format off
    const Case cases[] = {
        {.total = "123456789012", .card0 = u"123,456,789,012 ₸", .card3 = u"123,456,789,012", .font0 = FontRole::Value, .font3 = FontRole::Value},
        {.total = "1234567890123", .card0 = u"1,234,567,890,123 ₸", .card3 = u"1,234,567,890,123", .font0 = FontRole::Strong, .font3 = FontRole::Value},
        {.total = "12345678901234", .card0 = u"12,345,678,901,234 ₸", .card3 = u"12,345,678,901,234", .font0 = FontRole::Strong, .font3 = FontRole::Strong},
    };
    // clang-format on
    for (const Case& c : cases) {
        StateScope state(stateWith(1, Row(4, c.total)));
        const std::vector<PaintStep> steps = paintSteps(buildShown(), 1104, 777, 520);
        const std::vector<const PaintStep*> values = cardValues(steps);
        ASSERT_EQ(values.size(), 4u);
        EXPECT_EQ(values[0]->text, c.card0);
        EXPECT_EQ(values[0]->font, c.font0) << c.total;
        EXPECT_EQ(values[3]->text, c.card3);
        EXPECT_EQ(values[3]->font, c.font3) << c.total;
    }
}

TEST(UiPaint, EachToolPaintsItsOwnTexts) {
    struct Case {
        ToolKind tool;
        // The first label starts 15 units into the card and is firstSlot - 31 wide, so for 357 it
        // ends at 35 + 326 = 361, 8 units before the card's right edge at 369.
        int firstSlot;            // of W - 32 = 1072 units
        std::u16string rowCount;  // empty: none
        bool legend;
    };
    // clang-format off
    const Case cases[] = {
        {.tool = ToolKind::Stock, .firstSlot = 357, .rowCount = u"Products   ·   3", .legend = false},
        {.tool = ToolKind::Payments, .firstSlot = 268, .rowCount = u"", .legend = false},
        {.tool = ToolKind::Plan, .firstSlot = 357, .rowCount = u"Tasks   ·   3", .legend = true},
    };
    // clang-format on
    for (const Case& c : cases) {
        ToolScope scope(c.tool, Language::English);
        const ToolTexts& texts = currentToolTexts();
        StateScope state(stateWith(3, Row(texts.totalLabels.size(), "1")));
        const std::vector<PaintStep> steps = paintSteps(buildShown(), 1104, 777, 520);
        struct Text {
            LayoutRect rect;
            std::u16string text;
            FontRole font;
            std::uint32_t rgb;
            bool right;
        };
        // clang-format off
        std::vector<Text> expected = {
            {.rect = {84, 9, 822, 38}, .text = texts.title + u"   ·   Python", .font = FontRole::Title, .rgb = 0xFFFFFF, .right = false},
            {.rect = {85, 44, 844, 32}, .text = uiText(std::string(toolKey(c.tool)) + "Hint"), .font = FontRole::Small, .rgb = 0xD8EBDE, .right = false},
            {.rect = {35, 161, c.firstSlot - 31, 21}, .text = texts.totalLabels[0], .font = FontRole::Small, .rgb = 0x48625A, .right = false},
            {.rect = {20, 480, 368, 38}, .text = texts.reportTitle, .font = FontRole::Strong, .rgb = 0x16352D, .right = false},
            {.rect = {20, 743, 632, 34}, .text = u"status", .font = FontRole::Small, .rgb = 0xFFFFFF, .right = false},
            {.rect = {652, 743, 431, 34}, .text = uiText("tableHint"), .font = FontRole::Small, .rgb = 0xCEE5DA, .right = true},
        };
        // clang-format on
        if (!c.rowCount.empty())
            expected.push_back({{20, 236, 259, 39}, c.rowCount, FontRole::Strong, 0x16352D, false});
        if (c.legend)
            expected.push_back(
                {{391, 480, 692, 38}, uiText("criticalKey"), FontRole::Small, 0x48625A, true});
        for (const Text& text : expected) {
            const PaintStep* step = textAt(steps, text.rect);
            ASSERT_NE(step, nullptr) << toUtf8(text.text);
            EXPECT_EQ(step->text, text.text);
            EXPECT_EQ(step->font, text.font) << toUtf8(text.text);
            EXPECT_EQ(step->rgb, text.rgb) << toUtf8(text.text);
            EXPECT_EQ(step->rightAligned, text.right) << toUtf8(text.text);
        }
        // Absence is checked as well, so a row count or legend painted for the wrong tool fails.
        // Payments has its cmdTable1 control at that spot, at 20, 240.
        EXPECT_EQ(textAt(steps, {20, 236, 259, 39}) != nullptr, !c.rowCount.empty());
        EXPECT_EQ(textAt(steps, {391, 480, 692, 38}) != nullptr, c.legend);
    }
}

// Only the colour depends on the dirty flag; the text keeps its rectangle. The clean pass shows
// that white is the normal colour.
TEST(UiPaint, TheStatusTurnsGoldWhileThereAreUnsavedChanges) {
    ToolScope scope(ToolKind::Stock);
    for (bool dirty : {false, true}) {
        StateScope state(stateWith(1, {"1", "1", "1"}, dirty));
        const std::vector<PaintStep> steps = paintSteps(buildShown(), 1104, 777, 520);
        const PaintStep* status = textAt(steps, {20, 743, 632, 34});
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->rgb, dirty ? 0xFFDA87u : 0xFFFFFFu);
    }
}

// Left and right, top and bottom are scaled and rounded as positions; the width is never scaled by
// itself. At 144 DPI the first card's top is 155 * 1.5 = 232.5, so 233, and its bottom 227 * 1.5 =
// 340.5, so 341. Rectangles that share an edge therefore meet on the same pixel, with no gap or
// overlap.
TEST(UiPaint, PaintedRectanglesConvertEdgeByEdge) {
    struct Case {
        int dpi;
        LayoutRect rect;
        DeviceEdges expected;
    };
    // clang-format off
    const Case cases[] = {
        {.dpi = 96, .rect = {20, 155, 314, 72}, .expected = {20, 155, 334, 227}},
        {.dpi = 144, .rect = {20, 155, 314, 72}, .expected = {30, 233, 501, 341}},
        {.dpi = 144, .rect = {342, 155, 315, 72}, .expected = {513, 233, 986, 341}},
        {.dpi = 120, .rect = {0, 141, 1002, 1}, .expected = {0, 176, 1253, 178}},  // a 1-unit line stays 2 pixels
    };
    // clang-format on
    for (const Case& c : cases) {
        DpiScope dpi(c.dpi);
        EXPECT_EQ(toDeviceEdges(c.rect), c.expected) << c.dpi;
    }
}

}  // namespace

// A stored text that cannot be converted (here bytes that are no UTF-8) paints as empty in every
// path that draws one: the list cells, grouped or not, type-ahead's first cells, and the cards.
// Nothing is raised, so no box can open from inside a paint.
TEST(UiPaint, TextsThatCannotBeConvertedPaintEmpty) {
    ToolScope scope(ToolKind::Stock, Language::English);
    // 0xC3 opens a two-byte sequence, but 0x28 is no continuation byte, so the text is not valid
    // UTF-8.
    const std::string broken = "\xC3\x28";
    EXPECT_EQ(displayText(broken), u"");
    EXPECT_EQ(formatGrouped(broken), u"");
    StateScope state(stateWith(3, {broken, "2", "3"}));
    documentState.currentDocument.tables[0][0] = Row(6, broken);
    // This replaces the whole report, so the totals given to stateWith() have to be passed again.
    // Both assignments must come before buildShown().
    documentState.currentReport = reportOf({Row(5, broken)}, {broken, "2", "3"});
    const Shown shown = buildShown();
    for (std::size_t column : {0u, 3u}) {
        EXPECT_EQ(cellText(shown.tables[0], 0, column), u"");
        EXPECT_EQ(cellText(shown.report, 0, column), u"");
    }
    const std::vector<PaintStep> steps = paintSteps(buildShown(), 1000, 700, 481);
    const std::vector<const PaintStep*> values = cardValues(steps);
    ASSERT_EQ(values.size(), 3u);
    // The unit is still added after the empty number, and the broken total does not affect the
    // cards beside it.
    EXPECT_EQ(values[0]->text, u" ₸");
    EXPECT_EQ(values[1]->text, u"2");
}
