// Print preview: the printed pages in a modal window of their own, drawn from the same steps
// the printer gets, scaled to the window.
#pragma once

#include <windows.h>

#include "ui/print_win32.h"
#include "ui/shown.h"

// Shows the pages of what is shown as the default printer prints them (on A4, with a note
// saying so, when there is no printer) in a modal, resizable window owned by owner, until it
// is closed or prints through the print dialog. Paper that the layout refuses, or a printer that
// reports no paper, raises the UserError that Print… raises, and nothing opens.
void previewDocument(const Shown& shown, HWND owner);

// Draws a laid-out page scaled into the rectangle of the device context that stands for the
// paper's whole sheet; the device context is put back afterwards.
void drawScaledPage(HDC dc, const PrintPage& page, const PrintFonts& fonts,
                    const PaperGeometry& paper, const RECT& sheet);
