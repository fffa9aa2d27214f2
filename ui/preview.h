// Print preview: which page of the laid-out document shows, at which zoom and where in its
// window, the keys and the wheel that move it, and the window's caption and layout. The Win32
// binding draws the printer's own steps of that page, scaled, into the place given here.
#pragma once

#include <string>

#include "ui/main_window.h"
#include "ui/shown.h"

enum class PreviewZoom { WholePage, PageWidth };

struct PreviewState {
    int page = 0;  // counted from 0
    int pages = 1;
    PreviewZoom zoom = PreviewZoom::WholePage;
    int scroll = 0;  // device pixels of the page above the view, at the page's width
};

enum class PreviewAction {
    None,
    NextPage,
    PreviousPage,
    FirstPage,
    LastPage,
    PageWidth,  // + : the page's width fills the view
    WholePage,  // - : the whole page shows
    ScrollDown,
    ScrollUp,
    Close,
};

// What a key (a virtual-key code) does in the preview: Page Down and Page Up, Home and End,
// + and - on either keyboard, the arrows up and down, and Escape.
PreviewAction previewKeyAction(unsigned key);

// Does the action; scrollStep is what an arrow scrolls. True when what shows changed.
bool applyPreviewAction(PreviewState& state, PreviewAction action, int scrollStep);

// Scrolls by pixels (down when positive) within a page that overflows the view by maxScroll;
// past its end, on to the neighbouring page; a page that fits turns to the next or previous one.
bool scrollPreview(PreviewState& state, int pixels, int maxScroll);

// Where the page stands in a view of that many device pixels, with a margin around it, for
// paper of that many printer pixels: the whole page centred, or the page's width filling the
// view and the page scrolled. The state's scroll is kept within the page.
struct PreviewPlacement {
    int left = 0, top = 0, width = 0, height = 0;  // in the view's pixels
    int maxScroll = 0;
    bool operator==(const PreviewPlacement&) const = default;
};
PreviewPlacement placePreviewPage(PreviewState& state, int viewWidth, int viewHeight, int margin,
                                  int paperWidth, int paperHeight);

// The window's caption, which is its accessible name: the tool's title and "Page N of M".
std::u16string previewCaption(const Shown& shown, const PreviewState& state);

// The preview window's parts in layout units for a client area of width x height: the
// buttons and the note on its band, and the view of the page under it.
struct PreviewLayout {
    LayoutRect print, close, note, view;
};
PreviewLayout layoutPreview(int layoutWidth, int layoutHeight);

inline constexpr int previewMinimumWidth = 480;
inline constexpr int previewMinimumHeight = 360;
inline constexpr int previewMargin = 16;  // around the page, in layout units
