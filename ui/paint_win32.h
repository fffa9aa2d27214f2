// Painting of the main window with GDI.
#pragma once

#include <windows.h>

#include <cstdint>

void fillSolid(HDC dc, const RECT& rect, std::uint32_t rgb);
void paintMainWindow(HDC dc);
