// What the refresh derives from the document state: the title and the row to select.
#include "ui/refresh.h"
#include "ui_test_support.h"

namespace {

// Each title is written out whole, so the order of its parts and the separators between them are
// checked too. Of a path only the last component appears, after a backslash or a slash alike. With
// neither a path nor the sample the middle part drops out, while the unsaved mark stays in front.
TEST(UiRefresh, TitleShowsTheUnsavedMarkAndWhereTheDocumentCameFrom) {
    struct Case {
        Language language;
        bool dirty = false, sample = false;
        std::u16string path = u"", title;
    };
    // clang-format off
    const Case cases[] = {
        {.language = Language::English, .dirty = true, .path = u"C:\\work\\items.tsv", .title = u"* Inventory and purchasing   ·   items.tsv   —   Орвел-1 · Python"},
        {.language = Language::Russian, .sample = true, .title = u"Склад и закупки   ·   Учебные данные   —   Орвел-1 · Python"},
        {.language = Language::English, .title = u"Inventory and purchasing   —   Орвел-1 · Python"},
        {.language = Language::English, .dirty = true, .title = u"* Inventory and purchasing   —   Орвел-1 · Python"},
        {.language = Language::Kazakh, .sample = true, .path = u"/tmp/a.tsv", .title = u"Қойма және сатып алу   ·   a.tsv   —   Орвел-1 · Python"},  // a path wins over the sample
    };
    // clang-format on
    for (const Case& c : cases) {
        // The expected tool name and the label of the sample data both follow the case's language.
        ToolScope scope(ToolKind::Stock, c.language);
        StateScope state;
        documentState.dirty = c.dirty;
        documentState.showingSample = c.sample;
        documentState.currentPath = c.path;
        EXPECT_EQ(windowTitle(), c.title);
    }
}

// A request past the end falls back to the last row, so 5 of 3 gives 2. A request of -1 stays -1,
// which stands for no selection, and an empty table gives -1 for 0 and 3 alike.
TEST(UiRefresh, TheSelectionIsClampedToTheRows) {
    struct Case {
        int requested, rows, expected;
    };
    // clang-format off
    const Case cases[] = {
        {.requested = 0, .rows = 3, .expected = 0},
        {.requested = 2, .rows = 3, .expected = 2},
        {.requested = 5, .rows = 3, .expected = 2},
        {.requested = -1, .rows = 3, .expected = -1},
        {.requested = 0, .rows = 0, .expected = -1},
        {.requested = 3, .rows = 0, .expected = -1},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(rowToSelect(c.requested, c.rows), c.expected) << c.requested << " of " << c.rows;
}

}  // namespace
