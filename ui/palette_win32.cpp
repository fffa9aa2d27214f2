// The display settings: SPI_GETHIGHCONTRAST and GetSysColor.
#include "ui/palette_win32.h"

#include "ui/binding_win32.h"
#include "ui/palette.h"

// COLORREF keeps red in its lowest byte, while the result keeps it in the highest of three, so the
// channels are taken apart and packed again: red 0x00, green 0x78 and blue 0xD7 arrive as 0xD77800
// and leave as 0x0078D7.
static std::uint32_t systemColour(int index) {
    const COLORREF colour = GetSysColor(index);
    return (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

void applyDisplaySettings() {
    HIGHCONTRASTW contrast{};
    // The size must be in the structure before the call that fills it.
    contrast.cbSize = sizeof contrast;
    // A query that fails counts as high contrast off.
    const bool on = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
                    (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
    SystemColours system;
    system.window = systemColour(COLOR_WINDOW);
    system.windowText = systemColour(COLOR_WINDOWTEXT);
    system.buttonFace = systemColour(COLOR_BTNFACE);
    system.buttonText = systemColour(COLOR_BTNTEXT);
    system.highlight = systemColour(COLOR_HIGHLIGHT);
    system.highlightText = systemColour(COLOR_HIGHLIGHTTEXT);
    system.grayText = systemColour(COLOR_GRAYTEXT);
    system.hotLight = systemColour(COLOR_HOTLIGHT);
    setActivePalette(paletteFor(on, system));
}

void displaySettingsChanged(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Done first, so that whatever the messages below and the repaint draw already finds the new
    // palette active.
    applyDisplaySettings();
    // The lists take the new system colours only when their parent passes the message on.
    for (HWND list : {ui->inputList, ui->reportList})
        if (list != nullptr) SendMessageW(list, message, wParam, lParam);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}
