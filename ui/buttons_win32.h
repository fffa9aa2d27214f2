// The owner-drawn buttons of the main window.
#pragma once

#include <windows.h>

void drawOwnerButton(const DRAWITEMSTRUCT* item);
