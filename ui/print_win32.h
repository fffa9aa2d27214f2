// Printing what is shown: the print dialog, and one print job of the pages asked for.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "ui/shown.h"

struct tagPDEXW;  // PRINTDLGEXW of the common dialogs

// The print dialog's call: the system's, or a test's that watches it.
using PrintDialogCall = std::function<HRESULT(tagPDEXW*)>;

// Pages first to last, counted from 1.
struct PageSpan {
    int first, last;
};

// Asks for the printer, copies and pages (owner: the main window) and prints them; Cancel
// prints nothing. The dialog offers the pages the document has on the default printer's paper;
// when the paper chosen in it gives another number of pages and pages were asked for, the
// dialog asks again with the new number. No printer, paper too narrow for the tables, or a
// printer that fails, is a UserError; the document is never changed.
void printDocument(const Shown& shown, HWND owner);
void printDocument(const Shown& shown, HWND owner, const PrintDialogCall& dialog);

// Prints the spans of the document's pages (all when there are none) as one job on the
// printer's device context. A failing page aborts the job and raises the UserError of
// "printFailed".
void printOnDevice(const Shown& shown, HDC printer, const std::vector<PageSpan>& spans);
