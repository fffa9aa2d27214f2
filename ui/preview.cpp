/*
 * Turns keys, scroll distances and view sizes into changes of one PreviewState, without touching a
 * window. A key becomes an action, the action or a scroll moves the state, and placePreviewPage
 * turns the state into a rectangle. Between those steps scroll may lie past the page's foot;
 * placing the page brings it back into range, so it has to run before the position is used for
 * drawing.
 */
#include "ui/preview.h"

#include <algorithm>
#include <climits>

#include "model/helpers.h"
#include "ui/print.h"

// None leaves the key to the caller's dialog handling, so Tab and Enter still work the buttons.
PreviewAction previewKeyAction(unsigned key) {
    switch (key) {
        case 0x22:  // Page Down
            return PreviewAction::NextPage;
        case 0x21:  // Page Up
            return PreviewAction::PreviousPage;
        case 0x24:  // Home
            return PreviewAction::FirstPage;
        case 0x23:  // End
            return PreviewAction::LastPage;
        case 0x6B:  // + on the number pad
        case 0xBB:  // the =+ key
            return PreviewAction::PageWidth;
        case 0x6D:  // - on the number pad
        case 0xBD:  // the -_ key
            return PreviewAction::WholePage;
        case 0x28:  // Down
            return PreviewAction::ScrollDown;
        case 0x26:  // Up
            return PreviewAction::ScrollUp;
        case 0x1B:  // Escape
            return PreviewAction::Close;
        default:
            return PreviewAction::None;
    }
}

namespace {

// Callers may pass one page too few or too many, as the clamp holds it to 0..pages - 1, or to 0
// when there are no pages. Going back to the top of the same page counts as a change too.
bool turnTo(PreviewState& state, int page) {
    page = std::clamp(page, 0, std::max(0, state.pages - 1));
    const bool changed = page != state.page || state.scroll != 0;
    state.page = page;
    state.scroll = 0;
    return changed;
}

}  // namespace

bool applyPreviewAction(PreviewState& state, PreviewAction action, int scrollStep) {
    switch (action) {
        case PreviewAction::NextPage:
            return turnTo(state, state.page + 1);
        case PreviewAction::PreviousPage:
            return turnTo(state, state.page - 1);
        case PreviewAction::FirstPage:
            return turnTo(state, 0);
        case PreviewAction::LastPage:
            return turnTo(state, state.pages - 1);
        case PreviewAction::PageWidth:
        case PreviewAction::WholePage: {
            const PreviewZoom zoom = action == PreviewAction::PageWidth ? PreviewZoom::PageWidth
                                                                        : PreviewZoom::WholePage;
            if (zoom == state.zoom) return false;
            state.zoom = zoom;
            state.scroll = 0;
            return true;
        }
        case PreviewAction::ScrollDown:
        case PreviewAction::ScrollUp: {
            // The arrows scroll only within the page; the page keys turn it.
            const int before = state.scroll;
            // The page's height is unknown here, so only the top is a limit. Place the page before
            // this call: a scroll still at INT_MAX would overflow when the step is added.
            state.scroll = std::max(
                0, state.scroll + (action == PreviewAction::ScrollDown ? scrollStep : -scrollStep));
            return state.scroll != before;
        }
        case PreviewAction::Close:
        case PreviewAction::None:
            return false;
    }
    return false;
}

bool scrollPreview(PreviewState& state, int pixels, int maxScroll) {
    if (pixels == 0) return false;
    if (maxScroll <= 0) return turnTo(state, state.page + (pixels > 0 ? 1 : -1));
    const int scroll = std::min(state.scroll, maxScroll);
    // A page turns only from its very edge. With maxScroll 100, scroll 90 and 120 pixels down, the
    // first call stops at 100 and the next one turns.
    if (pixels > 0 && scroll == maxScroll) {
        // Without this test turnTo would throw the last page back to its top.
        if (state.page + 1 >= state.pages) return false;
        return turnTo(state, state.page + 1);
    }
    if (pixels < 0 && scroll == 0) {
        if (state.page == 0) return false;
        turnTo(state, state.page - 1);
        state.scroll = INT_MAX;  // the previous page's foot: kept within it when placed
        return true;
    }
    state.scroll = std::clamp(scroll + pixels, 0, maxScroll);
    return true;
}

// A view of 800 x 600 with margin 16 and paper of 2480 x 3508 leaves room for 768 x 568. At page
// width the sheet is 768 x 1086 with maxScroll 518; as a whole page it is 401 x 568, at left 199
// and top 16, with nothing to scroll.
PreviewPlacement placePreviewPage(PreviewState& state, int viewWidth, int viewHeight, int margin,
                                  int paperWidth, int paperHeight) {
    PreviewPlacement place;
    if (paperWidth <= 0 || paperHeight <= 0) return place;
    const long long roomWidth = std::max(1, viewWidth - 2 * margin);
    const long long roomHeight = std::max(1, viewHeight - 2 * margin);
    long long width = roomWidth;
    long long height = width * paperHeight / paperWidth;
    if (state.zoom == PreviewZoom::WholePage && height > roomHeight) {
        height = roomHeight;
        width = std::max(1LL, height * paperWidth / paperHeight);
    }
    place.width = static_cast<int>(width);
    place.height = static_cast<int>(std::max(1LL, height));
    place.left = (viewWidth - place.width) / 2;
    place.maxScroll = std::max(0, place.height + 2 * margin - viewHeight);
    // This is where INT_MAX, set on turning back a page, becomes the page's foot.
    state.scroll = std::clamp(state.scroll, 0, place.maxScroll);
    place.top = place.maxScroll > 0 ? margin - state.scroll : (viewHeight - place.height) / 2;
    return place;
}

std::u16string previewCaption(const Shown& shown, const PreviewState& state) {
    return shown.title + captionSeparator + pageNumberText(state.page + 1, state.pages);
}

PreviewLayout layoutPreview(int layoutWidth, int layoutHeight) {
    const int band = 52;
    PreviewLayout layout;
    layout.print = {16, 10, 150, 33};
    layout.close = {174, 10, 120, 33};
    // Starts at 310 and ends 16 short of the right edge, hence 326.
    layout.note = {310, 9, std::max(0, layoutWidth - 326), 35};
    layout.view = {0, band, layoutWidth, std::max(0, layoutHeight - band)};
    return layout;
}
