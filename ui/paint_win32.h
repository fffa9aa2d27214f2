// Painting of the main window with GDI.
#pragma once

#include <windows.h>

void paintMainWindow(HDC dc);
