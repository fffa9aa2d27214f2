// The open and save dialogs, saving, the question before unsaved changes are dropped, and files
// dropped onto the main window.
#pragma once

#include <string>
#include <vector>

#include "files/file_commands.h"
#include "ui/binding_win32.h"

std::u16string chooseFile(bool save, bool csv);  // empty when cancelled
bool saveFile(bool csv);                         // true when a file was written
bool confirmDiscard();                           // true when the document may be dropped

// Files dropped onto the window (or onto one of its controls) come to it; no other window of
// the program takes any.
void acceptDroppedFiles(HWND window);
// The names a drop hands over (the first two: one more than a drop may have), and the drop
// released, whether it is then taken or not.
std::vector<DroppedFile> takeDroppedFiles(HDROP drop);
// Opens the one dropped file as Open TSV does, after the question about unsaved changes; any
// other drop fails with its UserError before that question and changes nothing.
void openDroppedFiles(const std::vector<DroppedFile>& files);
