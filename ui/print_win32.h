// Printing the committed document: the print dialog, and one print job of the pages asked for.
#pragma once

#include <windows.h>

#include <vector>

// Pages first to last, counted from 1.
struct PageSpan {
    int first, last;
};

// Asks for the printer, copies and pages (owner: the main window) and prints them; Cancel
// prints nothing. No printer, or a printer that fails, is a UserError; the document is never
// changed.
void printDocument(HWND owner);

// Prints the spans of the document's pages (all when there are none) as one job on the
// printer's device context. A failing page aborts the job and raises the UserError of
// "printFailed".
void printOnDevice(HDC printer, const std::vector<PageSpan>& spans);
