// The refresh of every view from the document state, and the layout of the main window.
#pragma once

#include "ui/shown.h"

extern bool refreshing;  // set only while refreshWindow rebuilds the views

// Every document change ends here: captions, title, lists, selection, states, layout, repaint.
void refreshWindow(int rowToSelect);
// The commands decided again for the lists' selections and the clipboard now, and the buttons
// enabled as decided.
void updateCommandStates();
// What the window alone knows that the commands' states depend on. The clipboard is asked only
// for a menu: under Wine the question may wait on the program that owns the clipboard.
CommandContext commandContext(bool askClipboard = false);
// After a change of the status and title only (a save): what is shown is built again, the
// title set and the window's own painting redone.
void refreshShownTexts();
// Every child moved at once for the current client size, and the lists' columns fitted.
void layoutMainWindow();
// Lays out only when the client size differs from the last layout; true when it did.
bool layoutIfResized();
