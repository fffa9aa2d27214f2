// Print preview: its window, its own modal loop with the keys and the wheel, and the pages drawn
// scaled with the printer's drawing.
#include "ui/preview_win32.h"

#include <memory>
#include <vector>

#include "texts/dictionary.h"
#include "ui/binding_win32.h"
#include "ui/palette.h"
#include "ui/preview.h"
#include "ui/print.h"
#include "ui/scale.h"

namespace {

// Print… and Close answer Enter and Escape as a dialog's OK and Cancel would.
enum PreviewControl { idPreviewPrint = IDOK, idPreviewClose = IDCANCEL, idPreviewNote = 3 };

constexpr wchar_t previewClass[] = L"OrvelPrintPreview";

// The one preview open; the preview is modal, so there is never a second.
struct Preview {
    Preview(const Shown& shownNow, HWND ownerWindow) : shown(shownNow), owner(ownerWindow) {}
    const Shown& shown;
    HWND owner;
    PaperGeometry paper;
    std::vector<PrintPage> pages;
    std::unique_ptr<PrintFonts> fonts;
    bool onPrinter = false;
    PreviewState state;
    HWND window = nullptr, print = nullptr, close = nullptr, note = nullptr;
    bool done = false;
    bool printAsked = false;
};

Preview* open = nullptr;

RECT deviceRect(const LayoutRect& rect) {
    return {toDevice(rect.x), toDevice(rect.y), toDevice(rect.x + rect.width),
            toDevice(rect.y + rect.height)};
}

PreviewLayout layoutNow(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return layoutPreview(toLayout(client.right), toLayout(client.bottom));
}

// Where the sheet stands in the client area now.
RECT sheetRect(Preview& preview, const RECT& view) {
    const PreviewPlacement place = placePreviewPage(
        preview.state, view.right - view.left, view.bottom - view.top, toDevice(previewMargin),
        preview.paper.pageWidth, preview.paper.pageHeight);
    return {view.left + place.left, view.top + place.top, view.left + place.left + place.width,
            view.top + place.top + place.height};
}

int maxScroll(Preview& preview) {
    const RECT view = deviceRect(layoutNow(preview.window).view);
    return placePreviewPage(preview.state, view.right - view.left, view.bottom - view.top,
                            toDevice(previewMargin), preview.paper.pageWidth,
                            preview.paper.pageHeight)
        .maxScroll;
}

// The caption names the page: it is what a screen reader says of the window.
void showState(Preview& preview) {
    SetWindowTextW(preview.window, wide(previewCaption(preview.shown, preview.state)));
    InvalidateRect(preview.window, nullptr, FALSE);
}

void paint(Preview& preview) {
    const PaintScope scope(preview.window);
    RECT client{};
    GetClientRect(preview.window, &client);
    if (client.right <= 0 || client.bottom <= 0) return;
    // Drawn off the screen first, so that turning a page does not flicker.
    HDC memory = CreateCompatibleDC(scope.dc);
    HBITMAP bitmap = CreateCompatibleBitmap(scope.dc, client.right, client.bottom);
    const OnScopeExit release([&] {
        DeleteDC(memory);
        DeleteObject(bitmap);
    });
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    const Palette& colours = activePalette();
    const PreviewLayout layout = layoutNow(preview.window);
    const RECT view = deviceRect(layout.view);
    fillSolid(memory, {0, view.top, client.right, client.bottom}, colours.background);
    const RECT sheet = sheetRect(preview, view);
    fillSolid(memory, {sheet.left - 1, sheet.top - 1, sheet.right + 1, sheet.bottom + 1},
              colours.rule);
    // The sheet is paper: white whatever the screen's colours, as the page's own colours are.
    fillSolid(memory, sheet, 0xFFFFFF);
    if (!preview.pages.empty())
        drawScaledPage(memory, preview.pages[static_cast<std::size_t>(preview.state.page)],
                       *preview.fonts, preview.paper, sheet);
    // The band last: a page scrolled up passes under it.
    fillSolid(memory, {0, 0, client.right, view.top}, colours.toolbar);
    fillSolid(memory, {0, view.top - 1, client.right, view.top}, colours.rule);
    BitBlt(scope.dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
}

void place(Preview& preview) {
    const PreviewLayout layout = layoutNow(preview.window);
    const auto placed = [](HWND control, const LayoutRect& rect) {
        placeChild(control, rect.x, rect.y, rect.width, rect.height);
    };
    placed(preview.print, layout.print);
    placed(preview.close, layout.close);
    placed(preview.note, layout.note);
    InvalidateRect(preview.window, nullptr, FALSE);
}

LRESULT CALLBACK previewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Preview* preview = open != nullptr && open->window == window ? open : nullptr;
    if (preview == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT:
            paint(*preview);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint covers the whole client area
        case WM_SIZE:
            if (preview->print != nullptr) place(*preview);
            return 0;
        case WM_GETMINMAXINFO: {
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMinTrackSize = {toDevice(previewMinimumWidth),
                                      toDevice(previewMinimumHeight)};
            return 0;
        }
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, colourOf(activePalette().labelText));
            SetBkColor(dc, colourOf(activePalette().toolbar));
            SetDCBrushColor(dc, colourOf(activePalette().toolbar));
            return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == idPreviewPrint) preview->printAsked = true;
            if (LOWORD(wParam) == idPreviewClose) preview->done = true;
            return 0;
        case WM_CLOSE:
            preview->done = true;
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

void registerClass() {
    static bool registered = false;
    if (registered) return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = previewProc;
    windowClass.hInstance = ui->appInstance;
    windowClass.hIcon = ui->appIcon;
    windowClass.hIconSm = ui->appSmallIcon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = previewClass;
    require(RegisterClassExW(&windowClass) != 0, "preview class not registered");
    registered = true;
}

// A large part of the work area of the owner's screen, centred on it.
RECT startingPlace(HWND owner) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT work = monitor.rcWork;
    const int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
    const int width = std::max(std::min(toDevice(900), workWidth * 9 / 10),
                               std::min(toDevice(previewMinimumWidth), workWidth));
    const int height =
        std::max(workHeight * 9 / 10, std::min(toDevice(previewMinimumHeight), workHeight));
    const int left = work.left + (workWidth - width) / 2;
    const int top = work.top + (workHeight - height) / 2;
    return {left, top, left + width, top + height};
}

void createWindow(Preview& preview) {
    registerClass();
    const RECT at = startingPlace(preview.owner);
    preview.window = CreateWindowExW(
        WS_EX_CONTROLPARENT, previewClass, wide(previewCaption(preview.shown, preview.state)),
        WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CLIPCHILDREN, at.left, at.top,
        at.right - at.left, at.bottom - at.top, preview.owner, nullptr, ui->appInstance, nullptr);
    require(preview.window != nullptr, "preview window not created");
    // Creation order is the Tab order.
    preview.print = createChild(preview.window, WC_BUTTONW, idPreviewPrint,
                                WS_TABSTOP | BS_PUSHBUTTON, wide(uiText("print")), 0);
    preview.close = createChild(preview.window, WC_BUTTONW, idPreviewClose,
                                WS_TABSTOP | BS_PUSHBUTTON, wide(uiText("close")), 0);
    preview.note = createChild(preview.window, WC_STATICW, idPreviewNote, SS_LEFT | SS_NOPREFIX,
                               preview.onPrinter ? L"" : wide(uiText("previewOnA4")), 0);
    SendMessageW(preview.note, WM_SETFONT, reinterpret_cast<WPARAM>(ui->fontSmall), TRUE);
    place(preview);
}

// What the preview does with a key, the wheel or the Print button, inside its loop.
bool handled(Preview& preview, const MSG& message) {
    if (message.message == WM_KEYDOWN) {
        const PreviewAction action = previewKeyAction(static_cast<unsigned>(message.wParam));
        if (action == PreviewAction::None) return false;
        if (action == PreviewAction::Close) {
            preview.done = true;
            return true;
        }
        maxScroll(preview);  // the scroll kept within the page as it stands
        if (applyPreviewAction(preview.state, action, toDevice(40))) showState(preview);
        return true;
    }
    if (message.message == WM_MOUSEWHEEL) {
        const int notches = GET_WHEEL_DELTA_WPARAM(message.wParam);
        if (scrollPreview(preview.state, -notches * toDevice(120) / WHEEL_DELTA,
                          maxScroll(preview)))
            showState(preview);
        return true;
    }
    return false;
}

// Print… opens the print dialog over the preview; the preview closes once the pages are
// printed. What fails is said over the preview, which stays.
void printFromPreview(Preview& preview) {
    preview.printAsked = false;
    try {
        if (printDocument(preview.shown, preview.window)) preview.done = true;
    } catch (const UserError& error) {
        showWarning(preview.window, error.message);
    } catch (...) {
        showWarning(preview.window, uiText("invalid"));
    }
}

// The preview's own modal loop: the owner is disabled while it runs, as under a dialog. A quit
// that arrives ends it and is posted again for the program's loop.
void runModal(Preview& preview) {
    EnableWindow(preview.owner, FALSE);
    const OnScopeExit enableOwner([&preview] {
        EnableWindow(preview.owner, TRUE);
        SetActiveWindow(preview.owner);
    });
    ShowWindow(preview.window, SW_SHOW);
    SetFocus(preview.print);
    UpdateWindow(preview.window);
    MSG message;
    while (!preview.done && IsWindow(preview.window)) {
        if (preview.printAsked) {
            printFromPreview(preview);
            continue;
        }
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got < 0) break;
        const bool ours = message.hwnd == preview.window || IsChild(preview.window, message.hwnd);
        if (ours && handled(preview, message)) continue;
        if (ours && IsDialogMessageW(preview.window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace

void drawScaledPage(HDC dc, const PrintPage& page, const PrintFonts& fonts,
                    const PaperGeometry& paper, const RECT& sheet) {
    const SavedDc saved(dc);
    IntersectClipRect(dc, sheet.left, sheet.top, sheet.right, sheet.bottom);
    // The printer's pixels mapped onto the sheet; the steps start at the printable area.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, paper.pageWidth, paper.pageHeight, nullptr);
    SetViewportExtEx(dc, sheet.right - sheet.left, sheet.bottom - sheet.top, nullptr);
    SetWindowOrgEx(dc, -paper.printableLeft, -paper.printableTop, nullptr);
    SetViewportOrgEx(dc, sheet.left, sheet.top, nullptr);
    drawPrintPage(dc, page, fonts);
}

void previewDocument(const Shown& shown, HWND owner) {
    Preview preview(shown, owner);
    const std::u16string printedAt = printedNow();
    if (HDC printer = defaultPrinterDc(owner)) {
        // The default printer's paper, measured on the printer itself, as Print… lays it out.
        const OnScopeExit release([printer] { DeleteDC(printer); });
        preview.paper = printerPaper(printer);
        preview.fonts = std::make_unique<PrintFonts>(GetDeviceCaps(printer, LOGPIXELSY));
        preview.pages = pagesOn(shown, printer, *preview.fonts, printedAt);
        preview.onPrinter = true;
    } else {
        preview.paper = paperOf(210, 297, 300);
        preview.fonts = std::make_unique<PrintFonts>(preview.paper.dpiY);
        HDC measuring = CreateCompatibleDC(nullptr);
        require(measuring != nullptr, "no device context");
        const OnScopeExit release([measuring] { DeleteDC(measuring); });
        preview.pages = layoutPages(shown, measuring, *preview.fonts, preview.paper, printedAt);
    }
    preview.state.pages = static_cast<int>(preview.pages.size());

    open = &preview;
    const OnScopeExit closeWindow([&preview] {
        if (preview.window != nullptr) DestroyWindow(preview.window);
        open = nullptr;
    });
    createWindow(preview);
    runModal(preview);
}
