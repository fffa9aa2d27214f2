// What the window asks and says about work kept at the end of a Windows session.
#pragma once

#include <string>

#include "files/recovery.h"

// Whether ending the session now would lose work: unsaved changes in a document that can be
// saved (an emptied table 0 cannot be, and is let go as closing lets it go).
bool hasWorkToKeep();

// The question at start: when the changes were kept, the file they belong to, "open them?".
std::u16string recoveryQuestion(const RecoveryCopy& copy);

// Why the session is held when no copy could be kept: the document and that it has unsaved
// changes, then what to do.
std::u16string sessionHoldReason();

// A kept moment as the user reads it: 20.12.2026  15:30.
std::u16string localTimeText(const LocalTime& time);

// Opens the kept copy as its own file with unsaved changes; fails with a UserError and changes
// nothing.
void restoreRecoveryCopy(const RecoveryCopy& copy);
