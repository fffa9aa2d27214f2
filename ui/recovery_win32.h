// Work kept when Windows ends the session, and offered back at the next start.
#pragma once

// The session is ending: unsaved work is kept in a recovery copy first. True lets the session
// end; false holds it, with the reason shown by Windows, when no copy could be kept.
bool keepWorkAtSessionEnd();
// The end of the session was cancelled: the copy and the reason go, the user goes on.
void sessionEndCancelled();
// At a plain start: the newest kept copy of this tool is offered, then removed either way, and a
// copy that could not be opened or removed is reported.
void offerRecoveredWork();
