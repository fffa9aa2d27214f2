// Print preview: the keys and the wheel that move through the pages and zoom, where the page
// stands in its window, and the caption that names the page.
#include "ui/preview.h"
#include "ui_test_support.h"

namespace {

PreviewState pagesOf(int pages, int page = 0) {
    PreviewState state;
    state.pages = pages;
    state.page = page;
    return state;
}

}  // namespace

TEST(UiPreview, KeysMoveThroughThePagesAndZoom) {
    struct Key {
        unsigned key;
        PreviewAction action;
    };
    for (const Key& key :
         {Key{0x22, PreviewAction::NextPage}, Key{0x21, PreviewAction::PreviousPage},
          Key{0x24, PreviewAction::FirstPage}, Key{0x23, PreviewAction::LastPage},
          Key{0x6B, PreviewAction::PageWidth}, Key{0xBB, PreviewAction::PageWidth},
          Key{0x6D, PreviewAction::WholePage}, Key{0xBD, PreviewAction::WholePage},
          Key{0x28, PreviewAction::ScrollDown}, Key{0x26, PreviewAction::ScrollUp},
          Key{0x1B, PreviewAction::Close}, Key{0x0D, PreviewAction::None},
          Key{0x09, PreviewAction::None}, Key{'P', PreviewAction::None}})
        EXPECT_EQ(previewKeyAction(key.key), key.action) << key.key;

    // Through five pages and back; the ends stay where they are.
    PreviewState state = pagesOf(5);
    const auto page = [&state](PreviewAction action) {
        applyPreviewAction(state, action, 10);
        return state.page;
    };
    EXPECT_EQ(page(PreviewAction::PreviousPage), 0);
    EXPECT_EQ(page(PreviewAction::NextPage), 1);
    EXPECT_EQ(page(PreviewAction::LastPage), 4);
    EXPECT_FALSE(applyPreviewAction(state, PreviewAction::NextPage, 10));
    EXPECT_EQ(state.page, 4);
    EXPECT_EQ(page(PreviewAction::PreviousPage), 3);
    EXPECT_EQ(page(PreviewAction::FirstPage), 0);

    // + and − switch between the page's width and the whole page, each once; a new page
    // starts at its top.
    EXPECT_TRUE(applyPreviewAction(state, PreviewAction::PageWidth, 10));
    EXPECT_FALSE(applyPreviewAction(state, PreviewAction::PageWidth, 10));
    EXPECT_EQ(state.zoom, PreviewZoom::PageWidth);
    EXPECT_TRUE(applyPreviewAction(state, PreviewAction::ScrollDown, 10));
    EXPECT_EQ(state.scroll, 10);
    EXPECT_EQ(page(PreviewAction::NextPage), 1);
    EXPECT_EQ(state.scroll, 0);
    EXPECT_FALSE(applyPreviewAction(state, PreviewAction::ScrollUp, 10));
    EXPECT_TRUE(applyPreviewAction(state, PreviewAction::WholePage, 10));
    EXPECT_EQ(state.zoom, PreviewZoom::WholePage);

    // A document of one page goes nowhere.
    PreviewState one = pagesOf(1);
    for (PreviewAction action : {PreviewAction::NextPage, PreviewAction::PreviousPage,
                                 PreviewAction::FirstPage, PreviewAction::LastPage})
        EXPECT_FALSE(applyPreviewAction(one, action, 10));
}

// The whole page fits the view and stands in its middle; at the page's width it fills the view
// less the margins and scrolls, its scroll kept within the page.
TEST(UiPreview, ThePageStandsCentredOrFillsTheWidth) {
    // A4 at 300 dpi: 2480 x 3508.
    PreviewState state = pagesOf(3);
    PreviewPlacement whole = placePreviewPage(state, 1000, 800, 20, 2480, 3508);
    EXPECT_EQ(whole.height, 760);
    EXPECT_EQ(whole.width, 760 * 2480 / 3508);
    EXPECT_EQ(whole.left, (1000 - whole.width) / 2);
    EXPECT_EQ(whole.top, 20);
    EXPECT_EQ(whole.maxScroll, 0);
    // A wide, low view of a landscape page: the width decides.
    PreviewPlacement landscape = placePreviewPage(state, 1000, 800, 20, 3508, 2480);
    EXPECT_EQ(landscape.width, 960);
    EXPECT_EQ(landscape.top, (800 - landscape.height) / 2);

    state.zoom = PreviewZoom::PageWidth;
    state.scroll = 100000;
    const PreviewPlacement wide = placePreviewPage(state, 1000, 800, 20, 2480, 3508);
    EXPECT_EQ(wide.width, 960);
    EXPECT_EQ(wide.height, 960 * 3508 / 2480);
    EXPECT_EQ(wide.maxScroll, wide.height + 40 - 800);
    EXPECT_EQ(state.scroll, wide.maxScroll);
    EXPECT_EQ(wide.top, 20 - wide.maxScroll);
    EXPECT_EQ(wide.top + wide.height, 800 - 20);  // the page's foot above the bottom margin
}

// The wheel scrolls a page that overflows the view and goes on to the next or previous page at
// its ends; a page that fits turns with every notch.
TEST(UiPreview, TheWheelScrollsAndTurnsThePages) {
    PreviewState state = pagesOf(3);
    state.zoom = PreviewZoom::PageWidth;
    EXPECT_TRUE(scrollPreview(state, 150, 400));
    EXPECT_EQ(state.scroll, 150);
    EXPECT_TRUE(scrollPreview(state, 300, 400));
    EXPECT_EQ(state.scroll, 400);
    EXPECT_TRUE(scrollPreview(state, 100, 400));  // past the foot: the next page's top
    EXPECT_EQ(state.page, 1);
    EXPECT_EQ(state.scroll, 0);
    EXPECT_TRUE(scrollPreview(state, -100, 400));  // past the top: the previous page's foot
    EXPECT_EQ(state.page, 0);
    placePreviewPage(state, 1000, 800, 20, 2480, 3508);
    EXPECT_GT(state.scroll, 0);
    state.scroll = 0;
    EXPECT_FALSE(scrollPreview(state, -100, 400));  // the first page's top stays
    EXPECT_FALSE(scrollPreview(state, 0, 400));

    PreviewState whole = pagesOf(3);
    EXPECT_TRUE(scrollPreview(whole, 120, 0));
    EXPECT_EQ(whole.page, 1);
    EXPECT_TRUE(scrollPreview(whole, -120, 0));
    EXPECT_EQ(whole.page, 0);
    EXPECT_FALSE(scrollPreview(whole, -120, 0));
}

// The caption, which is also the window's accessible name, is the tool's title and the page
// shown of how many; the window's texts are in the three languages.
TEST(UiPreview, CaptionNamesTheToolAndThePage) {
    const std::u16string expected[] = {u"Планировщик проектов   ·   Страница 2 из 5",
                                       u"Жобаларды жоспарлау   ·   Бет 2 / 5",
                                       u"Project planner   ·   Page 2 of 5"};
    for (Language language : {Language::Russian, Language::Kazakh, Language::English}) {
        ToolScope tool(ToolKind::Plan, language);
        EXPECT_EQ(previewCaption(buildShown(), pagesOf(5, 1)),
                  expected[static_cast<int>(language)]);
    }
    for (const char* key : {"preview", "close", "previewOnA4"})
        for (int language = 0; language < 3; ++language)
            EXPECT_FALSE(uiTextIn(key, language).empty()) << key;
}

// The buttons and the note stand on the band at the top; the page's view takes the rest.
TEST(UiPreview, LayoutKeepsTheViewUnderTheBand) {
    const PreviewLayout layout = layoutPreview(previewMinimumWidth, previewMinimumHeight);
    EXPECT_EQ(layout.view.y, 52);
    EXPECT_EQ(layout.view.width, previewMinimumWidth);
    EXPECT_EQ(layout.view.height, previewMinimumHeight - 52);
    EXPECT_LE(layout.print.x + layout.print.width, layout.close.x);
    EXPECT_LE(layout.close.x + layout.close.width, layout.note.x);
    EXPECT_LE(layout.note.x + layout.note.width, previewMinimumWidth);
    for (const LayoutRect& rect : {layout.print, layout.close, layout.note})
        EXPECT_LE(rect.y + rect.height, layout.view.y);
}
