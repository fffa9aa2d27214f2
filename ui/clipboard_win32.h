// The system clipboard: whether it holds text, a copy put on it, and its text read back.
#pragma once

#include <string>

#include "files/clipboard.h"

bool clipboardHasText();

// Replaces the clipboard's contents with the copy's text and HTML table. A clipboard that
// another program holds open fails with "clipboardBusy" and keeps what it held.
void putOnClipboard(const CopiedRows& copied);

// The clipboard's text, empty when it holds none; fails with "clipboardBusy" the same way.
std::u16string clipboardText();
