// What the window asks and says about work kept at the end of a Windows session.
#pragma once

#include <optional>
#include <string>

#include "files/recovery.h"

// Whether ending the session now would lose work: unsaved changes in a document that can be
// saved (an emptied table 0 cannot be, and is let go as closing lets it go).
bool hasWorkToKeep();

// The question at start: when the changes were kept, the file they belong to, "open them?", and
// that without them the copy is deleted.
std::u16string recoveryQuestion(const RecoveryCopy& copy);

// Why the session is held when no copy could be kept: the document and that it has unsaved
// changes, then what to do.
std::u16string sessionHoldReason();

// A kept moment as the user reads it: 20.12.2026  15:30.
std::u16string localTimeText(const LocalTime& time);

// The user's answer carried out: the copy read, then removed (or set aside when it cannot be),
// then on Yes opened as its own file with unsaved changes. Returns what the user is told then,
// empty when all went as the question said.
std::u16string answerRecoveryQuestion(const RecoveryCopy& copy, bool open);

// What is said after the answer: why the copy did not open (nothing when it opened or was not to
// be opened; an empty detail when there is none to give), and a copy left where it is.
std::u16string recoveryOutcome(const std::optional<std::u16string>& openFailure,
                               CopyRemoval removal, const std::u16string& copyPath);
