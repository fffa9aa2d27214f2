// The main window for screen readers: its client object with the painted facts as children,
// the labels of the controls that have no text of their own, and the events of a change.
#pragma once

#include <windows.h>

#include <vector>

#include "ui/accessible.h"
#include "ui/announcement.h"

// WM_GETOBJECT: the client object answered for OBJID_CLIENT, anything else by the system.
LRESULT answerGetObject(HWND window, WPARAM wParam, LPARAM lParam);

// Hidden labels just before the language box and the two lists in Z order, which name them
// for the system's proxies; made right before the control they name.
void createControlLabel(int id);
void updateControlLabels(const Shown& shown);

// The painted facts as they stand now, and the events that tell screen readers what changed
// since before: a new status is announced, a card's new figure is a value change.
std::vector<AccessibleItem> currentAccessibleItems();
void announceChanges(const std::vector<AccessibleItem>& before);

// Tells a screen reader what a committed change did: the live element's new text, and its
// event; a switch of the shown table changes the table buttons' pressed states too.
void announceWindowChange(const Announced& told);

// A table button answers for its client object itself: the system's, pressed for the button of
// the table shown.
void watchTableButton(HWND button);
